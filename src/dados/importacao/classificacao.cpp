/*
 * Decides whether each statement line is already recorded, is a card payment not yet recorded, or
 * is neither. carregar must run first: it loads entries near the lines' dates and, for a card, its
 * instalments and the payments of the previous invoice. classificar then tries the external id,
 * the instalment, the nearest entry of equal value and the recorded payment, in that order.
 * Matches by value and by instalment are remembered, so the result for a line can depend on the
 * lines before it.
 */
#include "dados/importacao/classificacao.hpp"

#include <algorithm>
#include <cstdlib>

#include "lib/sqlite/percorrer.hpp"

namespace {

// Um lançamento digitado à mão (ou uma transferência) conta como a mesma linha do extrato até 3
// dias de distância. Cada leitura nomeia o índice: o plano não depende das estatísticas.
constexpr int64_t dias_de_folga = 3;

}  // namespace

Classificador::Classificador(const Banco& banco, int64_t conta_id, bool cartao,
                             std::optional<Mes> fatura)
    : banco_(banco),
      conta_id_(conta_id),
      cartao_(cartao),
      fatura_(fatura),
      pelo_id_(banco,
               "SELECT id FROM lancamentos INDEXED BY ix_lanc_externo "
               "WHERE conta_id = ?1 AND id_externo = ?2 LIMIT 1") {}

std::optional<Mes> Classificador::fatura_paga() const {
    // A payment shown on one invoice settles the one before: an April invoice gives March. Without
    // an invoice month the result is empty.
    return fatura_.transform([](Mes m) { return somar_meses(m, -1); });
}

Resultado<void> Classificador::carregar(int64_t usuario, const std::vector<LinhaTipada>& linhas) {
    // minmax below needs at least one line.
    if (linhas.empty()) return {};
    auto [menor, maior] = std::ranges::minmax(linhas, {}, &LinhaTipada::data);
    // Values are signed as this account sees them: an expense of 50 is -50, while income or a
    // transfer received is +50, ready to compare with the line's value. The account's own entries
    // with an external id are left to pelo_id, and grouped ones stay out. The last column tells an
    // entry of this account from a transfer that arrives from another.
    Comando c(banco_,
              "SELECT id, CASE WHEN tipo = 'entrada' OR conta_destino_id = ?2 THEN valor "
              "ELSE -valor END, data, conta_id = ?2 "
              "FROM lancamentos INDEXED BY ix_lanc_usuario_data "
              "WHERE usuario_id = ?1 AND data BETWEEN ?3 AND ?4 AND grupo IS NULL "
              "AND ((conta_id = ?2 AND id_externo IS NULL) "
              "OR (conta_destino_id = ?2 AND tipo = 'transferencia')) "
              "ORDER BY data, id");
    // Lines from 10 to 20 March load entries from 7 to 23 March, so lines at either end keep their
    // full margin.
    c.bind(1, usuario)
        .bind(2, conta_id_)
        .bind(3, escrever_data(somar_dias(menor.data, -dias_de_folga)))
        .bind(4, escrever_data(somar_dias(maior.data, dias_de_folga)));
    auto ok = percorrer(c, [this](const Comando& l) {
        // Rows come ordered by date, so each list per value is sorted, as the binary search in
        // mais_perto requires.
        if (auto data = ler_data(l.texto(2)))
            candidatos_[l.inteiro(1)].push_back(Candidato{l.inteiro(0), *data, l.inteiro(3) != 0});
    });
    if (!ok) return ok;
    if (!cartao_) return {};
    // Instalments are read only when some line carries one, which spares the query for other
    // files.
    if (std::ranges::any_of(linhas, [](const LinhaTipada& l) { return l.parcela.has_value(); })) {
        auto p = ParcelasDoCartao::ler(banco_, conta_id_);
        if (!p) return std::unexpected(p.error());
        parcelas_ = std::move(*p);
    }
    auto paga = fatura_paga();
    if (!paga) return {};
    // Found by invoice reference instead of date, so a payment made well before the first line can
    // still be matched.
    Comando g(banco_,
              "SELECT id, valor FROM lancamentos INDEXED BY ix_lanc_destino "
              "WHERE conta_destino_id = ?1 AND tipo = 'transferencia' AND fatura_ref = ?2 "
              "ORDER BY data, id");
    g.bind(1, conta_id_).bind(2, escrever_referencia(*paga));
    return percorrer(g, [this](const Comando& l) { pagamentos_.emplace(l.inteiro(1), l.inteiro(0)); });
}

std::optional<int64_t> Classificador::pelo_id(const LinhaTipada& l) {
    // One prepared statement serves all lines, so it is reset before the new values are bound.
    pelo_id_.reiniciar().bind(1, conta_id_).bind(2, l.linha->id_externo);
    auto r = pelo_id_.passo();
    if (!r || !*r) return std::nullopt;
    return pelo_id_.inteiro(0);
}

// O candidato ainda não achado de mesmo valor mais perto da data (o primeiro, no empate).
const Classificador::Candidato* Classificador::mais_perto(const LinhaTipada& l) const {
    auto achados = candidatos_.find(l.linha->valor);
    if (achados == candidatos_.end()) return nullptr;
    const auto& lista = achados->second;
    // Jumps to the first entry no more than three days before the line; the loop ends at the first
    // one more than three days after.
    auto c = std::ranges::lower_bound(lista, somar_dias(l.data, -dias_de_folga), {},
                                      &Candidato::data);
    const Candidato* melhor = nullptr;
    // For a line on the 10th, free entries on the 8th and 11th give the 11th. The 9th and 11th
    // tie, and the strict comparison keeps the 9th.
    for (; c != lista.end() && c->data <= somar_dias(l.data, dias_de_folga); ++c)
        if (!achados_.contains(c->id) &&
            (!melhor ||
             std::abs(dias_entre(c->data, l.data)) < std::abs(dias_entre(melhor->data, l.data))))
            melhor = &*c;
    return melhor;
}

std::optional<int64_t> Classificador::pagamento_gravado(const LinhaTipada& l) const {
    // Several payments may share a value; the first one not yet matched to a line is taken.
    auto [de, ate] = pagamentos_.equal_range(l.linha->valor);
    for (auto it = de; it != ate; ++it)
        if (!achados_.contains(it->second)) return it->second;
    return std::nullopt;
}

Classificacao Classificador::parcela(const LinhaTipada& l) {
    Classificacao r;
    const auto& p = *l.parcela;
    if (auto* achada = parcelas_.achar(l.compra, p.numero, p.total, l.centavos)) {
        r.situacao = Classificacao::Situacao::repetida;
        r.lancamento_id = achada->id;
        r.reclamado = true;
        // Set only when the recorded amount differs from the line's, so its presence signals a
        // changed value.
        if (achada->valor != l.centavos) r.valor_antes = achada->valor;
        r.grupo = achada->grupo;
        // Records on the loaded instalment that a line has already taken it.
        achada->marcada = true;
        return r;
    }
    // This instalment is not recorded, but a later one of the purchase is, so the line joins its
    // group. The invoice is counted back from it: if instalment 3 is on May, instalment 1 gets 1 -
    // 3 = -2 months, which is March. situacao keeps its default.
    if (auto* depois = parcelas_.comeco_depois(l.compra, p.numero, p.total, l.centavos)) {
        r.grupo = depois->grupo;
        r.primeira_lancada = depois->numero;
        r.fatura = depois->fatura.transform(
            [&](Mes m) { return somar_meses(m, p.numero - depois->numero); });
    }
    return r;
}

Classificacao Classificador::classificar(const LinhaTipada& l) {
    Classificacao r;
    // An equal external id settles the matter before any comparison by value or date.
    if (auto id = pelo_id(l)) {
        r.situacao = Classificacao::Situacao::repetida;
        r.lancamento_id = id;
        return r;
    }
    // Instalments end here and never fall through to matching by value.
    if (l.parcela) return parcela(l);
    std::optional<int64_t> achado;
    if (auto* c = mais_perto(l)) {
        achado = c->id;
        // True only for an entry of this account itself, not for a transfer coming from another
        // one.
        r.reclamado = c->marcavel;
    } else if (l.pagamento) {
        // Reached only when no free entry of this value lies within the three days.
        achado = pagamento_gravado(l);
    }
    if (achado) {
        // A transfer near the line's date can be in both candidatos_ and pagamentos_; one shared
        // set of ids keeps it from answering for two lines.
        achados_.insert(*achado);
        r.situacao = Classificacao::Situacao::repetida;
        r.lancamento_id = achado;
    } else if (l.pagamento) {
        r.situacao = Classificacao::Situacao::pagamento;
    }
    return r;
}
