import { useState } from 'preact/hooks';
import { Campo } from '../../componentes/Campo';
import { LinhaErro } from '../../componentes/LinhaErro';
import { Modal, RodapeFormulario } from '../../componentes/Modal';
import { SeletorCor } from '../../componentes/SeletorCor';
import { PALETA } from '../../formato/tabelas';
import { invocar } from '../../ponte/comandos';
import { textoErro } from '../../ponte/erro';
import type { CategoriaIn, TipoCategoria } from '../../ponte/tipos';

interface Props {
  cat: CategoriaIn;
  aoFechar: () => void;
  aoSalvar: () => void;
}

// Categoria nova ou editada; quem confere nome e tipo é o lado nativo.
export function DialogoCategoria({ cat, aoFechar, aoSalvar }: Props) {
  const [c, setC] = useState(cat);
  const [erro, setErro] = useState('');
  const [ocupado, setOcupado] = useState(false);
  const mudar = (parte: Partial<CategoriaIn>) => setC((atual) => ({ ...atual, ...parte }));

  async function salvar(e: Event) {
    e.preventDefault();
    setErro('');
    setOcupado(true);
    try {
      await invocar('categoria_salvar', { c });
      aoSalvar();
    } catch (falha) {
      setErro(textoErro(falha));
      setOcupado(false);
    }
  }

  return (
    <Modal
      titulo={c.id !== null && c.id !== undefined ? 'Editar categoria' : 'Nova categoria'}
      aoFechar={aoFechar}
      rodape={<RodapeFormulario form="form-cat" rotulo="Salvar" aoCancelar={aoFechar} desativado={ocupado} />}
    >
      <form id="form-cat" onSubmit={salvar}>
        <LinhaErro msg={erro} />
        <Campo rotulo="Nome">
          <input type="text" value={c.nome} autoFocus onInput={(e) => mudar({ nome: e.currentTarget.value })} />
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
      </form>
    </Modal>
  );
}
