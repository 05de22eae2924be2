import { useState } from 'preact/hooks';
import { Campo } from '../../componentes/Campo';
import { DialogoFormulario, useEnvio } from '../../componentes/DialogoFormulario';
import { SeletorCor } from '../../componentes/SeletorCor';
import { PALETA } from '../../formato/tabelas';
import { LIMITE_NOME } from '../../limites';
import { invocar } from '../../ponte/comandos';
import type { CategoriaIn, TipoCategoria } from '../../ponte/tipos';

interface Props {
  cat: CategoriaIn;
  aoFechar: () => void;
  aoSalvar: () => void;
}

// Categoria nova ou editada; quem confere nome e tipo é o lado nativo.
export function DialogoCategoria({ cat, aoFechar, aoSalvar }: Props) {
  const [c, setC] = useState(cat);
  const { erro, ocupado, enviar } = useEnvio(aoSalvar);
  const mudar = (parte: Partial<CategoriaIn>) => setC((atual) => ({ ...atual, ...parte }));

  return (
    <DialogoFormulario
      titulo={c.id !== null && c.id !== undefined ? 'Editar categoria' : 'Nova categoria'}
      form="form-cat"
      aoFechar={aoFechar}
      aoEnviar={() =>
        void enviar(async () => {
          await invocar('categoria_salvar', { c });
        })
      }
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
      <Campo rotulo="Cor">
        <SeletorCor valor={c.cor} mudar={(cor) => mudar({ cor })} cores={PALETA} />
      </Campo>
    </DialogoFormulario>
  );
}
