import { useEffect, useState } from 'preact/hooks';
import { gravarChave, lerChave } from '../armazenamento';
import { invocar } from '../ponte/comandos';
import type { Usuario } from '../ponte/tipos';
import { TelaEntrada } from '../telas/entrada/TelaEntrada';
import { Moldura } from './Moldura';

// Portão de partida: tenta o token lembrado; depois mostra a moldura ou a tela de entrada.
export function Portao() {
  const [usuario, setUsuario] = useState<Usuario | null>(null);
  const [verificando, setVerificando] = useState(() => lerChave('marvu-sessao') !== null);

  useEffect(() => {
    const token = lerChave('marvu-sessao');
    if (token === null) return;
    invocar('auth_entrar_token', { token })
      .then(
        (u) => (u ? setUsuario(u) : gravarChave('marvu-sessao', null)),
        () => gravarChave('marvu-sessao', null),
      )
      .finally(() => setVerificando(false));
  }, []);

  if (verificando) return null;
  if (usuario) return <Moldura usuario={usuario} aoSair={() => setUsuario(null)} />;
  return <TelaEntrada aoEntrar={setUsuario} />;
}
