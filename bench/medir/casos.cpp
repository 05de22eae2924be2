/*
 * Builds the list of read commands to measure, each with its JSON arguments and the SQL
 * statements, with parameters, that stand beside it as its floor. The recipes are created before
 * any house is open; each one receives a house later and fills in that house's user, card and
 * category ids. Dates come from the fixed today of the house, so runs stay comparable. The
 * arguments and the SQL parameters describe the same request and must be changed together.
 */
#include "medir/casos.hpp"

#include <algorithm>

#include "dados/compromissos/comprometimento.hpp"
#include "dados/contas/conta_busca.hpp"
#include "dados/contas/contas.hpp"
#include "dados/faturas/fatura_itens.hpp"
#include "dados/faturas/somas_faturas.hpp"
#include "dados/lancamentos/lancamentos_listar.hpp"
#include "dados/orcamentos/orcamento_mes.hpp"
#include "dados/orcamentos/orcamento_salvar.hpp"
#include "dados/recorrencias/recorrencias_listar.hpp"
#include "dados/relatorios/rel_categorias.hpp"
#include "dados/relatorios/rel_fluxo_anual.hpp"
#include "dados/relatorios/rel_totais.hpp"
#include "gerador/casa.hpp"
#include "gerador/perfis.hpp"
#include "lib/sqlite/percorrer.hpp"

namespace {

struct Periodo {
    std::string referencia, inicio, fim, inicio_ano, fim_ano;
};

// Takes the month before the fixed today, so the month cases cover a complete month. With a today
// of 2024-05-15 the reference is April, from 2024-04-01 to 2024-04-30, as day 31 is limited to the
// month's length. The year bounds come from today's own year.
Periodo periodo() {
    Mes mes = somar_meses(Mes{hoje_da_casa.ano, hoje_da_casa.mes}, -1);
    std::string ano = std::to_string(hoje_da_casa.ano);
    return {escrever_referencia(mes), escrever_data(dia_limitado(mes, 1)),
            escrever_data(dia_limitado(mes, 31)), ano + "-01-01", ano + "-12-31"};
}

Consulta consulta_de_linhas(const ConsultaLinhas& consulta) {
    return {consulta.texto(), consulta.parametros()};
}

// The same dates and text go into both the filter behind the SQL and the JSON of the command. The
// text key is left out when there is no search, so the plain listing sends no empty search.
CasoLeitura listagem(const CasaMedida& casa, std::optional<std::string> texto) {
    auto p = periodo();
    Filtro f{p.inicio, p.fim, {}, {}, {}, texto};
    Json filtro{{"inicio", p.inicio}, {"fim", p.fim}};
    if (texto) filtro["texto"] = *texto;
    return {"lancamentos_listar",
            Json{{"f", filtro}}.dump(),
            {consulta_de_linhas(consulta_listagem(casa.usuario, f))}};
}

// The index counts from 0 while the case names count from 1; at() throws if the house has fewer
// cards than the profile promised.
CasoLeitura faturas(const CasaMedida& casa, std::size_t i) {
    int64_t cartao = casa.cartoes.at(i);
    return {"faturas_listar",
            Json{{"cartao", cartao}}.dump(),
            {{sql_buscar_conta, {cartao, casa.usuario}}, {sql_somas_das_faturas, {cartao}}}};
}

// A primeira referência contada nos compromissos de um cartão da casa, como o comando a acha.
std::string primeira_contada(const CasaMedida& casa, int64_t cartao) {
    auto db = casa.estado->db.travar();
    Comando c(**db, "SELECT dia_vencimento FROM contas WHERE id = ?1");
    c.bind(1, cartao);
    (void)c.passo();
    // A card with no due day is treated as due on day 10.
    return escrever_referencia(primeira_a_vencer(hoje_da_casa, c.inteiro_opcional(0).value_or(10)));
}

// The floor has one query for the cards and then two per card, so a house with three cards yields
// seven statements.
CasoLeitura compromissos(const CasaMedida& casa) {
    CasoLeitura caso{"compromissos_futuros", "{}", {{sql_cartoes_do_usuario, {casa.usuario}}}};
    for (int64_t cartao : casa.cartoes) {
        caso.piso.push_back({sql_somas_das_faturas, {cartao}});
        caso.piso.push_back({sql_compras_em_andamento, {cartao, primeira_contada(casa, cartao)}});
    }
    return caso;
}

// Simulates ten instalments on the first card, dated on the fixed today. Only that card's invoices
// are summed in the floor, whereas compromissos sums those of every card.
CasoLeitura simulacao(const CasaMedida& casa) {
    int64_t cartao = casa.cartoes.front();
    Json s{{"cartao_id", cartao},
           {"valor", 359990},
           {"parcelas", 10},
           {"data", escrever_data(hoje_da_casa)}};
    return {"simular_compra",
            Json{{"s", s}}.dump(),
            {{sql_buscar_conta, {cartao, casa.usuario}},
             {sql_cartoes_do_usuario, {casa.usuario}},
             {sql_somas_das_faturas, {cartao}}}};
}

// Limites em três categorias de saída (gravados de novo a cada montagem, sempre os mesmos),
// para que o orçamento leia limites e gastos de verdade.
CasoLeitura orcamento(const CasaMedida& casa) {
    {
        // The block frees the lock before the case is returned. The limits have to be written
        // before the command is measured, or it would have none to read for these categories.
        auto db = casa.estado->db.travar();
        Comando c(**db,
                  "SELECT id FROM categorias WHERE usuario_id = ?1 AND tipo = 'saida' "
                  "ORDER BY id LIMIT 3");
        c.bind(1, casa.usuario);
        std::vector<int64_t> categorias;
        (void)percorrer(c, [&](const Comando& l) { categorias.push_back(l.inteiro(0)); });
        for (int64_t id : categorias) (void)gravar_limite(**db, casa.usuario, id, 150000);
    }
    auto p = periodo();
    return {"orcamento_mes",
            Json{{"referencia", p.referencia}}.dump(),
            {{sql_limites_do_usuario, {casa.usuario}},
             {sql_rel_categorias, {casa.usuario, "saida", p.inicio, p.fim}}}};
}

}  // namespace

// Pairs each case name with a function that builds the case once a house is available. Names must
// stay distinct, since several cases run the same command with different arguments.
std::vector<ReceitaCaso> receitas_de_leitura() {
    std::vector<ReceitaCaso> r;
    r.push_back({"contas_listar", [](const CasaMedida& casa) -> CasoLeitura {
                     // The false in the arguments and the one that selects the SQL text are the
                     // same choice and have to change together.
                     return {"contas_listar",
                             Json{{"todas", false}}.dump(),
                             {{sql_contas_listar(false), {casa.usuario, casa.estado->hoje()}}}};
                 }});
    r.push_back({"lancamentos_listar_mes",
                 [](const CasaMedida& casa) { return listagem(casa, std::nullopt); }, true});
    // Searches the same month as the case above, so the two differ only by the text filter.
    r.push_back({"lancamentos_listar_busca",
                 [](const CasaMedida& casa) { return listagem(casa, "mercado"); }, true});
    const auto& contas = perfis_da_casa().front().contas;
    // No house is open yet, so the number of cards comes from the first profile, the same user
    // abrir_casa logs in.
    auto cartoes = std::ranges::count(contas, Papel::cartao, &ContaModelo::papel);
    // Three cards give faturas_listar_cartao_1 to _3. The index is captured by value because the
    // function runs after this loop has ended.
    for (std::size_t i = 0; i < static_cast<std::size_t>(cartoes); ++i)
        r.push_back({"faturas_listar_cartao_" + std::to_string(i + 1),
                     [i](const CasaMedida& casa) { return faturas(casa, i); }});
    r.push_back({"fatura_itens",
                 [](const CasaMedida& casa) -> CasoLeitura {
                     auto ref = periodo().referencia;
                     // Uses the first card by id and the previous month's invoice, so the same
                     // invoice is read for a given house.
                     int64_t cartao = casa.cartoes.front();
                     return {
                         "fatura_itens",
                         Json{{"cartao", cartao}, {"referencia", ref}}.dump(),
                         {consulta_de_linhas(consulta_fatura_itens(casa.usuario, cartao, ref))}};
                 },
                 true});
    r.push_back({"recorrencias_listar", [](const CasaMedida& casa) -> CasoLeitura {
                     auto ref = periodo().referencia;
                     return {"recorrencias_listar",
                             Json{{"referencia", ref}}.dump(),
                             {{sql_recorrencias_listar, {casa.usuario, ref}}}};
                 }});
    r.push_back({"rel_totais", [](const CasaMedida& casa) -> CasoLeitura {
                     auto p = periodo();
                     return {"rel_totais",
                             Json{{"inicio", p.inicio}, {"fim", p.fim}}.dump(),
                             {{sql_rel_totais, {casa.usuario, p.inicio, p.fim}}}};
                 }});
    // Covers the whole year, unlike rel_totais above, which stays within one month.
    r.push_back(
        {"rel_categorias", [](const CasaMedida& casa) -> CasoLeitura {
             auto p = periodo();
             return {"rel_categorias",
                     Json{{"inicio", p.inicio_ano}, {"fim", p.fim_ano}, {"tipo", "saida"}}.dump(),
                     {{sql_rel_categorias, {casa.usuario, "saida", p.inicio_ano, p.fim_ano}}}};
         }});
    // The command takes just the year number, while the SQL takes its first and last day; both
    // derive from the same date.
    r.push_back({"rel_fluxo_anual", [](const CasaMedida& casa) -> CasoLeitura {
                     auto p = periodo();
                     return {"rel_fluxo_anual",
                             Json{{"ano", hoje_da_casa.ano}}.dump(),
                             {{sql_rel_fluxo_anual, {casa.usuario, p.inicio_ano, p.fim_ano}}}};
                 }});
    r.push_back({"orcamento_mes", orcamento});
    r.push_back({"compromissos_futuros", compromissos, false, 50});
    r.push_back({"simular_compra", simulacao});
    return r;
}

// Arguments for a purchase in 12 instalments on the first card, in the category abrir_casa looked
// up. The value does not divide evenly: 12 times 49991 is 599892, leaving 8 over, so the split has
// a remainder to deal with.
std::string compra_parcelada(const CasaMedida& casa) {
    return Json{{"l",
                 {{"tipo", "saida"},
                  {"conta_id", casa.cartoes.front()},
                  {"categoria_id", casa.categoria_compras},
                  {"descricao", "Notebook"},
                  {"valor", 599900},
                  {"data", escrever_data(hoje_da_casa)},
                  {"parcelas", 12}}}}
        .dump();
}
