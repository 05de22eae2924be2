/*
 * Works out what a card purchase would do to the invoices, without writing it. Under the database
 * lock, the purchase is prepared as an ordinary expense, its instalments are added to a copy of
 * the invoice sums, and the remaining limit comes from that copy. The best day is then searched
 * from the purchase date.
 */
#include "dados/compromissos/simular_compra.hpp"

#include <algorithm>

#include "dados/compromissos/comprometimento.hpp"
#include "dados/faturas/fatura_regras.hpp"
#include "dados/lancamentos/lancamento_preparar.hpp"

namespace {

struct MelhorDia {
    Data dia;
    int64_t prazo;
};

// Entre a data e os 30 dias seguintes (um ciclo inteiro de fatura), a primeira com mais dias
// até o vencimento da sua fatura: o dia em que a fatura seguinte começa.
MelhorDia melhor_dia(Data desde, const CartaoLido& cartao) {
    // Starting at -1 lets the first day win even with a term of 0; the strict > below keeps the
    // earliest day on a tie.
    MelhorDia melhor{desde, -1};
    for (int64_t n = 0; n < 31; ++n) {
        Data d = somar_dias(desde, n);
        // Keeps the year within the four digits of a written date.
        if (d.ano > 9999) break;
        Data vence = dia_limitado(atribuir_fatura(d, cartao.fechamento, cartao.vencimento),
                                  cartao.vencimento);
        if (int64_t prazo = dias_entre(d, vence); prazo > melhor.prazo) melhor = {d, prazo};
    }
    return melhor;
}

}  // namespace

Resultado<Simulacao> simular_compra(AppState& estado, int64_t usuario, SimulacaoIn s) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    const Banco& banco = **db;

    LancamentoIn compra;
    compra.tipo = "saida";
    compra.conta_id = s.cartao_id;
    compra.valor = s.valor;
    compra.data = std::move(s.data);
    compra.parcelas = s.parcelas;
    auto novo = preparar_lancamento(banco, usuario, compra);
    if (!novo) return std::unexpected(novo.error());

    auto cartoes = ler_cartoes(banco, usuario);
    if (!cartoes) return std::unexpected(cartoes.error());
    auto cartao = std::ranges::find(*cartoes, s.cartao_id, &CartaoLido::id);
    // Refused before the invoice month is dereferenced below.
    if (cartao == cartoes->end()) return falha(mensagem_nao_e_cartao);

    auto somas = somas_das_faturas(banco, cartao->id);
    if (!somas) return std::unexpected(somas.error());
    Simulacao r;
    SomasPorReferencia depois = *somas;
    for (std::size_t j = 0; j < novo->valores.size(); ++j) {
        int64_t valor = novo->valores[j];
        // Three instalments starting in 2026-11 fall in 2026-11, 2026-12 and 2027-01.
        Mes mes = somar_meses(*novo->fatura, static_cast<int64_t>(j));
        std::string referencia = escrever_referencia(mes);
        Data vencimento = datas_fatura(mes, cartao->fechamento, cartao->vencimento).vencimento;
        r.parcelas.push_back(
            {static_cast<int64_t>(j) + 1, valor, referencia, escrever_data(vencimento)});
        // Read before adding; a month without an invoice gets a new entry in the copy.
        int64_t atual = depois[referencia].total;
        depois[referencia].total += valor;
        r.faturas.push_back({std::move(referencia), atual, atual + valor});
    }
    // Goes negative when the purchase exceeds what is left of the limit.
    r.disponivel_depois = cartao->limite - comprometido(depois);
    MelhorDia melhor = melhor_dia(novo->data, *cartao);
    r.melhor_dia = melhor.dia.dia;
    r.dias_ate_vencimento = melhor.prazo;
    return r;
}
