// Componente que só se redesenha quando alguma propriedade muda (comparação rasa). Faz o papel do
// memo de preact/compat sem trazê-lo: o compat pesa uns 6 KB e passa por todo vnode criado.
import { Component, type FunctionComponent } from 'preact';

function mesmas(a: Record<string, unknown>, b: Record<string, unknown>): boolean {
  for (const k in a) if (!(k in b)) return false;
  for (const k in b) if (!(k in a) || a[k] !== b[k]) return false;
  return true;
}

export function memo<P extends object>(desenhar: FunctionComponent<P>) {
  return class extends Component<P> {
    override shouldComponentUpdate(novas: P): boolean {
      return !mesmas(this.props as Record<string, unknown>, novas as Record<string, unknown>);
    }
    override render(props: P) {
      return desenhar(props);
    }
  };
}
