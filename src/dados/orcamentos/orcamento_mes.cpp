/*
 * Combines two reads made under one database lock, the limits per category and the month's
 * spending per category, into a list with totals. The month is validated before the lock is taken,
 * and spending is read only when there is at least one limit. The percentage is computed in
 * integer tenths, so the displayed figure and the colour band come from the same value.
 */
#include "dados/orcamentos/orcamento_mes.hpp"

#include <algorithm>
#include <map>

#include "dados/meses.hpp"
#include "dados/orcamentos/percentual.hpp"
#include "dados/relatorios/rel_categorias.hpp"
#include "lib/sqlite/percorrer.hpp"

namespace {

// Gasto do mês por categoria, pelo relatório "Por categoria".
Resultado<std::map<int64_t, int64_t>> gastos_do_mes(const Banco& banco, int64_t usuario,
                                                    Mes mes) {
    // Day 31 is clamped to the month's end, so February 2026 runs from 2026-02-01 to 2026-02-28.
    auto totais = totais_por_categoria(banco, usuario, escrever_data(dia_limitado(mes, 1)),
                                       escrever_data(dia_limitado(mes, 31)), "saida");
    if (!totais) return std::unexpected(totais.error());
    std::map<int64_t, int64_t> gastos;
    for (const auto& t : *totais)
        if (t.categoria_id) gastos[*t.categoria_id] = t.total;
    return gastos;
}

}  // namespace

Resultado<OrcamentoMes> orcamento_mes(AppState& estado, int64_t usuario, std::string referencia) {
    auto mes = ler_mes(referencia);
    if (!mes) return std::unexpected(mes.error());
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());

    Comando c(**db, sql_limites_do_usuario);
    c.bind(1, usuario);
    auto limites = juntar_linhas(c, [](const Comando& l) {
        OrcamentoCategoria o;
        o.categoria_id = l.inteiro(0);
        o.nome = l.texto(1);
        o.cor = l.texto(2);
        o.limite = l.inteiro(3);
        return o;
    });
    if (!limites) return std::unexpected(limites.error());
    OrcamentoMes r;
    if (limites->empty()) return r;

    auto gastos = gastos_do_mes(**db, usuario, *mes);
    if (!gastos) return std::unexpected(gastos.error());
    for (auto& o : *limites) {
        auto g = gastos->find(o.categoria_id);
        // A category with no spending is absent from the map and counts as 0.
        o.gasto = g == gastos->end() ? 0 : g->second;
        o.restante = o.limite - o.gasto;
        int64_t decimos = decimos_percentual(o.gasto, o.limite);
        // 853 tenths become 85.3.
        o.percentual = static_cast<double>(decimos) / 10;
        o.faixa = faixa_orcamento(decimos);
        r.limite_total += o.limite;
        r.gasto_total += o.gasto;
    }
    // A plain sort could shuffle equal percentages and lose the order the SQL gave them.
    std::ranges::stable_sort(*limites, std::ranges::greater{}, &OrcamentoCategoria::percentual);
    r.categorias = std::move(*limites);
    return r;
}
