import { useState } from 'preact/hooks';
import { Campo } from '../../componentes/Campo';
import { DialogoFormulario, useEnvio } from '../../componentes/DialogoFormulario';
import { EntradaDinheiro } from '../../componentes/EntradaDinheiro';
import { SeletorCor } from '../../componentes/SeletorCor';
import { centavosParaTexto, lerDinheiro } from '../../formato/dinheiro';
import { PALETA } from '../../formato/tabelas';
import { LIMITE_NOME } from '../../limites';
import { invocar } from '../../ponte/comandos';
import type { CategoriaIn, TipoCategoria } from '../../ponte/tipos';

interface Props {
  cat: CategoriaIn;
  // Limite mensal atual em centavos (0: sem limite).
  limite: number;
  aoFechar: () => void;
  aoSalvar: () => void;
}

// Categoria nova ou editada, com o limite mensal nas de saída (vazio: sem limite); quem confere
// nome, tipo e limite é o lado nativo, que grava a categoria e o limite juntos.
export function DialogoCategoria({ cat, limite, aoFechar, aoSalvar }: Props) {
  const [c, setC] = useState(cat);
  const [textoLimite, setTextoLimite] = useState(limite > 0 ? centavosParaTexto(limite) : '');
  const { erro, setErro, ocupado, enviar } = useEnvio(aoSalvar);
  const mudar = (parte: Partial<CategoriaIn>) => setC((atual) => ({ ...atual, ...parte }));
  const saida = c.tipo === 'saida';

  function salvar() {
    const centavos = textoLimite === '' ? 0 : lerDinheiro(textoLimite);
    if (saida && centavos === null) return setErro('Valor inválido.');
    void enviar(async () => {
      await invocar('categoria_salvar', { c: saida ? { ...c, limite: centavos } : c });
    });
  }

  return (
    <DialogoFormulario
      titulo={c.id !== null && c.id !== undefined ? 'Editar categoria' : 'Nova categoria'}
      form="form-cat"
      aoFechar={aoFechar}
      aoEnviar={salvar}
      erro={erro}
      ocupado={ocupado}
    >
      <Campo rotulo="Nome">
        <input
          type="text"
          value={c.nome}
          maxLength={LIMITE_NOME}
          autoFocus
          onInput={(e) => mudar({ nome: e.currentTarget.value })}
        />
      </Campo>
      <Campo rotulo="Tipo">
        <select value={c.tipo} onChange={(e) => mudar({ tipo: e.currentTarget.value as TipoCategoria })}>
          <option value="saida">Saída</option>
          <option value="entrada">Entrada</option>
        </select>
      </Campo>
      {saida && (
        <Campo rotulo="Limite mensal (R$)">
          <EntradaDinheiro valor={textoLimite} mudar={setTextoLimite} placeholder="Sem limite" />
        </Campo>
      )}
      <Campo rotulo="Cor">
        <SeletorCor valor={c.cor} mudar={(cor) => mudar({ cor })} cores={PALETA} />
      </Campo>
    </DialogoFormulario>
  );
}
