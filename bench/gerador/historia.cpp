/*
 * Writes the history of one user, month by month, within a budget of rows. For each month, mes
 * gathers events in memory, sorts them by date and passes them to gravar, and then pagamentos
 * settles the card bills due. gravar counts the rows written and adds card amounts to the open
 * bills, which pagamentos later takes out, so months must run from oldest to newest. The draws
 * share one generator, so an added or moved draw changes everything after it.
 */
#include "gerador/historia.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dados/faturas/fatura_regras.hpp"
#include "dados/lancamentos/lancamento_criar.hpp"
#include "dados/lancamentos/lancamento_preparar.hpp"
#include "dados/lancamentos/parcelas.hpp"

namespace {

// Os valores dos modelos são os de hoje; os anos anteriores custavam menos.
constexpr double inflacao_anual = 1.045;

LancamentoIn lancamento(const char* tipo, int64_t conta, std::optional<int64_t> categoria,
                        std::string descricao, int64_t valor, Data data) {
    LancamentoIn l;
    l.tipo = tipo;
    l.conta_id = conta;
    l.categoria_id = categoria;
    l.descricao = std::move(descricao);
    // Correction for inflation truncates and could bring a small amount to zero; 1 centavo is the
    // minimum.
    l.valor = std::max<int64_t>(valor, 1);
    l.data = escrever_data(data);
    return l;
}

LancamentoIn transferencia(int64_t origem, int64_t destino, const char* descricao, int64_t valor,
                           Data data) {
    auto l = lancamento("transferencia", origem, std::nullopt, descricao, valor, data);
    l.conta_destino_id = destino;
    return l;
}

// O lançamento que o comando `fatura_pagar` grava: transferência da conta para o cartão, com a
// referência da fatura e a mesma descrição.
LancamentoIn pagamento(int64_t conta, int64_t cartao, Mes referencia, int64_t valor, Data data) {
    char mes_ano[48];
    // March 2026 becomes "03/2026".
    std::snprintf(mes_ano, sizeof mes_ano, "%02d/%lld", referencia.mes,
                  static_cast<long long>(referencia.ano));
    LancamentoIn l;
    l.tipo = "transferencia";
    l.conta_id = conta;
    l.conta_destino_id = cartao;
    l.descricao = std::string("Pagamento da fatura ") + mes_ano;
    l.valor = valor;
    l.data = escrever_data(data);
    l.fatura_ref = escrever_referencia(referencia);
    return l;
}

// The budget is counted in rows, not events: a purchase in 12 parcelas uses 12 of them.
int64_t linhas_de(const LancamentoIn& l) {
    return contar_parcelas(l.parcelas);
}

// Holds the state of a single generation. It keeps references to what it receives, so it must not
// outlive the call that creates it.
class Historia {
  public:
    Historia(const Banco& banco, Acaso& acaso, const UsuarioGerado& u, Data hoje, int64_t orcamento)
        : banco_(banco), acaso_(acaso), u_(u), hoje_(hoje), orcamento_(orcamento) {}

    // Goes through the months and then uses up leftover rows with expenses in the current month,
    // at present prices and dated between day 1 and hoje_.dia. Passing restante() as the limit
    // keeps the last purchase from having more parcelas than rows left.
    Resultado<FaixaGerada> gerar() {
        int meses = u_.perfil->meses;
        // The current month counts as one of them: 12 months ending in December 2026 start in
        // January 2026.
        Mes inicio = somar_meses(Mes{hoje_.ano, hoje_.mes}, -(meses - 1));
        for (int i = 0; i < meses; ++i)
            if (auto r = mes(i, somar_meses(inicio, i)); !r) return std::unexpected(r.error());
        // O que sobrou do orçamento (pagamentos que não couberam) vira gastos de hoje.
        while (restante() > 0)
            if (auto r = gravar(gasto(Mes{hoje_.ano, hoje_.mes}, hoje_.dia, restante(), 1.0)); !r)
                return std::unexpected(r.error());
        return faixa_;
    }

  private:
    // Knows only the rows already written, so mes has to subtract by itself the events it still
    // holds in memory.
    int64_t restante() const { return orcamento_ - faixa_.linhas; }

    Resultado<void> mes(int indice, Mes m) {
        int meses = u_.perfil->meses;
        // The current month stops at hoje_, so that no event is dated in the future.
        int ultimo_dia = m == Mes{hoje_.ano, hoje_.mes} ? hoje_.dia : dias_no_mes(m.ano, m.mes);
        // Prices fall going back from the last month, where the factor is 1. Twelve months earlier
        // it is 1/1.045, about 0.957.
        fator_ = std::pow(inflacao_anual, -static_cast<double>(meses - 1 - indice) / 12.0);
        // Inactive recurring entries appear only in the first 70% of the history: with 60 months,
        // they stop from index 42 on.
        pausadas_ = indice >= meses * 7 / 10;

        std::vector<LancamentoIn> eventos;
        // These events come first and do not look at the budget; the expenses below fill what is
        // left of the month's target.
        fixas(eventos, m, ultimo_dia);
        rendas_e_transferencias(eventos, m, ultimo_dia);
        int64_t previstas = 0;
        for (const auto& e : eventos) previstas += linhas_de(e);
        // One row per card is set aside for the bill payments, which are written after the events.
        auto reserva = static_cast<int64_t>(u_.cartoes.size());
        // Recomputed from what is really left, so each month makes up for the excess of the
        // previous ones. With 12000 rows and 12 months the target is 1000; if the first month
        // writes 1010, the next aims at 10990 / 11 = 999.
        int64_t alvo = restante() / (meses - indice);
        while (previstas + reserva < alvo) {
            // alvo never exceeds restante(), so inside the loop the limit passed is at least 1. A
            // purchase in parcelas may go over the month's target, but not over the remaining
            // budget.
            eventos.push_back(gasto(m, ultimo_dia, restante() - previstas - reserva, fator_));
            previstas += linhas_de(eventos.back());
        }
        // Gravados na ordem das datas, como quem lança no dia: ids crescem com o tempo.
        std::ranges::stable_sort(eventos, {}, &LancamentoIn::data);
        for (const auto& e : eventos)
            if (auto r = gravar(e); !r) return r;
        // Comes after the writes so that this month's purchases are already in the open bills.
        return pagamentos(m);
    }

    Data dia(Mes m, int ultimo_dia) {
        return Data{m.ano, m.mes, static_cast<int>(acaso_.entre(1, ultimo_dia))};
    }

    int64_t corrigido(int64_t valor) const {
        // Truncates to whole centavos: 10000 with the factor of twelve months back gives 9569.
        return static_cast<int64_t>(static_cast<double>(valor) * fator_);
    }

    void fixas(std::vector<LancamentoIn>& eventos, Mes m, int ultimo_dia) {
        for (const auto& f : u_.fixas) {
            const FixaModelo& modelo = *f.modelo;
            // Skipped before any draw, so a paused entry uses no random numbers.
            if (!modelo.ativa && pausadas_) continue;
            // Leaves gaps as in real records: about 2% of the income months and 10% of the others
            // are missing. The string_view makes the comparison look at the text instead of the
            // address.
            if (!acaso_.chance(modelo.tipo == std::string_view("entrada") ? 0.98 : 0.9)) continue;
            Data vencimento = dia_limitado(m, modelo.dia);
            // In the current month, what falls due after hoje_ has not happened yet: with hoje_ on
            // the 15th, an entry for day 20 is left out.
            if (vencimento.dia > ultimo_dia) continue;
            int64_t valor = corrigido(modelo.valor);
            // The percentage is drawn in whole points: 10000 with a draw of -7 becomes 9300.
            valor += valor * acaso_.entre(-modelo.variacao_pct, modelo.variacao_pct) / 100;
            int64_t conta = modelo.papel == Papel::cartao
                                ? u_.cartoes.at(static_cast<std::size_t>(modelo.cartao)).id
                                : u_.contas.at(modelo.papel);
            auto l = lancamento(modelo.tipo, conta, u_.categorias.at(modelo.categoria),
                                modelo.descricao, valor, vencimento);
            // Ties the row to its recurring entry and, through the reference below, to the month
            // it stands for.
            l.recorrencia_id = f.id;
            l.recorrencia_ref = escrever_referencia(m);
            eventos.push_back(std::move(l));
        }
    }

    void rendas_e_transferencias(std::vector<LancamentoIn>& eventos, Mes m, int ultimo_dia) {
        int64_t principal = u_.contas.at(Papel::principal);
        int64_t carteira = u_.contas.at(Papel::carteira);
        // Every user gets one to three withdrawals a month, which needs both principal and
        // carteira in the profile.
        for (auto n = acaso_.entre(1, 3); n > 0; --n)
            eventos.push_back(transferencia(principal, carteira, "Saque",
                                            corrigido(acaso_.centavos(5000, 40000)),
                                            dia(m, ultimo_dia)));
        // Profiles without extras stop here. The others must have a secundaria, a poupanca and at
        // least one card, because at throws for a missing key and front needs an element.
        if (!u_.perfil->extras) return;
        int64_t secundaria = u_.contas.at(Papel::secundaria);
        int64_t poupanca = u_.contas.at(Papel::poupanca);
        auto categoria = [&](const char* nome) { return u_.categorias.at(nome); };
        if (acaso_.chance(0.4))
            eventos.push_back(lancamento("entrada", principal, categoria("Renda extra"),
                                         "Freelance", corrigido(acaso_.centavos(50000, 400000)),
                                         dia(m, ultimo_dia)));
        if (acaso_.chance(0.2))
            eventos.push_back(lancamento("entrada", secundaria, categoria("Vendas"),
                                         "Venda de usados", corrigido(acaso_.centavos(3000, 80000)),
                                         dia(m, ultimo_dia)));
        // Depends on day 20 having been reached: if hoje_ is 15 December, that last December has
        // no 13º salário.
        if (m.mes == 12 && ultimo_dia >= 20)
            eventos.push_back(lancamento("entrada", principal, categoria("Salário"), "13º salário",
                                         corrigido(850000), Data{m.ano, 12, 20}));
        if (acaso_.chance(0.7))
            eventos.push_back(transferencia(principal, poupanca, "Aplicação na poupança",
                                            corrigido(acaso_.centavos(50000, 200000)),
                                            dia(m, ultimo_dia)));
        if (acaso_.chance(0.15))
            eventos.push_back(transferencia(poupanca, principal, "Resgate da poupança",
                                            corrigido(acaso_.centavos(50000, 300000)),
                                            dia(m, ultimo_dia)));
        if (acaso_.chance(0.5))
            eventos.push_back(transferencia(secundaria, principal, "Transferência entre contas",
                                            corrigido(acaso_.centavos(20000, 150000)),
                                            dia(m, ultimo_dia)));
        if (acaso_.chance(0.5))
            eventos.push_back(lancamento(
                "entrada", u_.cartoes.front().id, categoria("Compras"), "Estorno de compra",
                corrigido(acaso_.centavos(2000, 30000)), dia(m, ultimo_dia)));
    }

    // Um gasto de uma categoria semeada; no cartão pode vir em até 12 parcelas (no máximo
    // `limite` linhas, para fechar o orçamento).
    LancamentoIn gasto(Mes m, int ultimo_dia, int64_t limite, double fator) {
        auto modelos = gastos_da_casa();
        int peso_total = 0;
        for (const auto& g : modelos) peso_total += g.peso;
        // Weighted draw: each model is chosen in proportion to its peso. With weights 5, 3 and 2,
        // a draw of 6 leaves 1 after the first and -2 after the second, so the second is chosen.
        auto sorteio = acaso_.entre(1, peso_total);
        const GastoModelo* g = &modelos.front();
        for (const auto& candidato : modelos) {
            g = &candidato;
            if ((sorteio -= candidato.peso) <= 0) break;
        }
        auto valor = static_cast<int64_t>(
            static_cast<double>(acaso_.centavos(g->minimo, g->maximo)) * fator);
        const char* descricao = acaso_.escolher(g->descricoes);
        int64_t categoria = u_.categorias.at(g->categoria);
        Data data = dia(m, ultimo_dia);

        if (!u_.cartoes.empty() && acaso_.chance(u_.perfil->gasto_no_cartao)) {
            double r = acaso_.real();
            // Half of the purchases go to the first card, 30% to the second and 20% to the third.
            // With fewer cards the index is clamped to the last one, so with two cards each gets
            // half.
            auto qual = std::min<std::size_t>(r < 0.5 ? 0 : r < 0.8 ? 1 : 2, u_.cartoes.size() - 1);
            auto l = lancamento("saida", u_.cartoes[qual].id, categoria, descricao, valor, data);
            // Only purchases above 50.00 can be split. The number drawn is cut to limite, so with
            // 3 rows left a draw of 10 becomes 3.
            if (valor > 5000 && acaso_.chance(0.7))
                l.parcelas =
                    Uint32{static_cast<uint32_t>(std::min<int64_t>(acaso_.entre(2, 12), limite))};
            return l;
        }
        // principal is the default. Below 150.00, carteira takes 35%, and secundaria, if there is
        // one, takes 20% of the rest: 35%, 13% and 52% for principal.
        int64_t conta = u_.contas.at(Papel::principal);
        if (valor < 15000 && acaso_.chance(0.35))
            conta = u_.contas.at(Papel::carteira);
        else if (u_.tem(Papel::secundaria) && acaso_.chance(0.2))
            conta = u_.contas.at(Papel::secundaria);
        return lancamento("saida", conta, categoria, descricao, valor, data);
    }

    // A fatura que vence neste mês é paga no vencimento pelo que a casa gastou nela.
    Resultado<void> pagamentos(Mes m) {
        for (const auto& cartao : u_.cartoes) {
            // The key is the card and the month of its bill. Parcelas with later bills stay in the
            // map until their month comes.
            auto it = em_aberto_.find({cartao.id, m});
            if (it == em_aberto_.end()) continue;
            int64_t total = it->second;
            // Removed before the checks below, so a bill that is not paid now is not taken up
            // again.
            em_aberto_.erase(it);
            auto datas = datas_fatura(m, cartao.modelo->fechamento, cartao.modelo->vencimento);
            // A total of zero or less means refunds covered the purchases; a due date after hoje_
            // is still in the future. Neither gets a payment.
            if (total <= 0 || datas.vencimento > hoje_) continue;
            int64_t conta = u_.tem(Papel::secundaria) && acaso_.chance(0.1)
                                ? u_.contas.at(Papel::secundaria)
                                : u_.contas.at(Papel::principal);
            // About 3% of the bills are paid in part: 20000 becomes 17000, and the difference is
            // not carried to the next bill.
            int64_t valor = acaso_.chance(0.03) ? total * 85 / 100 : total;
            if (auto r = gravar(pagamento(conta, cartao.id, m, valor, datas.vencimento)); !r)
                return r;
        }
        return {};
    }

    // The single point where rows are written, so the budget, the id range and the open bills stay
    // in step with the table.
    Resultado<void> gravar(const LancamentoIn& l) {
        auto novo = preparar_lancamento(banco_, u_.id, l);
        if (!novo) return std::unexpected(novo.error());
        std::optional<std::string> grupo;
        // The parcelas of one purchase share a group of 16 hexadecimal digits; a single row has
        // none and uses no draw.
        if (novo->valores.size() > 1) grupo = acaso_.hex(8);
        if (auto r = inserir_parcelas(banco_, *novo, grupo); !r) return r;
        auto n = static_cast<int64_t>(novo->valores.size());
        faixa_.ultimo_id = banco_.ultimo_id();
        // Works back from the last id, counting on consecutive ids within one purchase: 3 rows
        // ending at 103 start at 101.
        if (faixa_.linhas == 0) faixa_.primeiro_id = faixa_.ultimo_id - n + 1;
        faixa_.linhas += n;
        // Transfers are left out, otherwise paying a bill would add to the open bills again.
        if (novo->fatura && novo->tipo != "transferencia") {
            // Expenses raise the bill and refunds lower it. Parcela j falls j months after the
            // first, so three parcelas starting in March count in March, April and May.
            int64_t sinal = novo->tipo == "saida" ? 1 : -1;
            for (int64_t j = 0; j < n; ++j)
                em_aberto_[{novo->conta_id, somar_meses(*novo->fatura, j)}] +=
                    sinal * novo->valores[static_cast<std::size_t>(j)];
        }
        return {};
    }

    const Banco& banco_;
    Acaso& acaso_;
    const UsuarioGerado& u_;
    Data hoje_;
    int64_t orcamento_;
    FaixaGerada faixa_;
    // Set again by mes at the start of each month; corrigido and fixas depend on the current
    // values.
    double fator_ = 1.0;
    bool pausadas_ = false;
    // Total de cada fatura ainda não paga, por cartão e mês.
    std::map<std::pair<int64_t, Mes>, int64_t> em_aberto_;
};

}  // namespace

Resultado<FaixaGerada> gerar_historia(const Banco& banco, Acaso& acaso, const UsuarioGerado& u,
                                      Data hoje, int64_t orcamento) {
    // The object lasts only for this call. No transaction is opened here; that is left to the
    // caller.
    return Historia(banco, acaso, u, hoje, orcamento).gerar();
}
