import { formatarDinheiro } from '../../formato/dinheiro';
import type { Compromissos } from '../../ponte/tipos';

// Quanto do limite de cada cartão as compras já prendem, e quantas parceladas seguem em andamento.
export function TabelaLimites({ cartoes }: { cartoes: Compromissos['cartoes'] }) {
  return (
    <div class="rolagem-horizontal">
      <table class="tabela limites">
        <thead>
          <tr>
            <th>Cartão</th>
            <th class="direita">Limite</th>
            <th class="direita">Comprometido</th>
            <th class="direita">Disponível</th>
            <th class="direita">Compras parceladas em andamento</th>
          </tr>
        </thead>
        <tbody>
          {cartoes.map((c) => (
            <tr key={c.cartao_id}>
              <td>{c.nome}</td>
              <td class="direita sem-quebra">{c.limite > 0 ? formatarDinheiro(c.limite) : 'Sem limite'}</td>
              <td class="direita sem-quebra">{formatarDinheiro(c.comprometido)}</td>
              <td class={`direita sem-quebra ${c.disponivel < 0 ? 'neg' : ''}`}>
                {c.limite > 0 ? formatarDinheiro(c.disponivel) : '—'}
              </td>
              <td class="direita">{c.compras_em_andamento}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
