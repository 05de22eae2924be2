/*
 * Previews and confirms the import of statement lines into one account. Both entry points lock the
 * database, run preparar to validate the request and pick the card bill, load a Classificador with
 * the typed lines and then classify them one at a time. The preview turns each result into a
 * LinhaPrevia and suggests a category; the confirmation repeats the classification inside a
 * transaction, writes through GravacaoDoExtrato and remembers the account and columns. carregar
 * has to succeed before the first classificar.
 */
#include "dados/importacao/importar.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "dados/contas/conta_busca.hpp"
#include "dados/importacao/classificacao.hpp"
#include "dados/importacao/gravacao_do_extrato.hpp"
#include "dados/importacao/lembrancas.hpp"
#include "dados/importacao/linha_tipada.hpp"
#include "lib/contrato/json.hpp"
#include "lib/limites.hpp"
#include "lib/sqlite/percorrer.hpp"

namespace {

// Num cartão, a fatura em que o extrato inteiro cai: a pedida ou a da linha mais recente.
Resultado<std::optional<Mes>> fatura_do_extrato(const ContaBuscada& conta,
                                                const PedidoImportacao& i,
                                                const std::vector<LinhaTipada>& linhas) {
    if (conta.tipo != "cartao") return std::nullopt;
    if (i.fatura_ref) return ler_referencia(*i.fatura_ref);
    // ranges::max on an empty range is undefined, so a statement without lines leaves here with no
    // bill.
    if (linhas.empty()) return std::nullopt;
    auto ultima = std::ranges::max(linhas, {}, &LinhaTipada::data).data;
    return atribuir_fatura(ultima, conta.fechamento(), conta.vencimento());
}

// A categoria mais usada pela pessoa para cada descrição do extrato (a da linha e, numa
// parcela, a da compra) e tipo. Sem índice por descrição a leitura passa pela história do
// usuário, mas agrupa só as descrições do extrato.
Resultado<std::map<std::pair<std::string, std::string>, int64_t>> categorias_de_costume(
    const Banco& banco, int64_t usuario, const std::vector<LinhaTipada>& linhas) {
    std::set<std::string> procuradas;
    for (const auto& l : linhas) {
        procuradas.insert(l.linha->descricao);
        procuradas.insert(l.compra);
    }
    // INDEXED BY makes SQLite refuse the query when that index is missing, so renaming
    // ix_lanc_usuario_data breaks the import. The descriptions travel as one JSON array, which
    // keeps the SQL fixed whatever their number.
    Comando c(banco,
              "SELECT descricao, tipo, categoria_id FROM lancamentos INDEXED BY "
              "ix_lanc_usuario_data WHERE usuario_id = ?1 "
              "AND categoria_id IS NOT NULL AND descricao IN (SELECT value FROM json_each(?2)) "
              "GROUP BY descricao, tipo, categoria_id "
              "ORDER BY COUNT(*), categoria_id DESC");
    c.bind(1, usuario).bind(2, Json(procuradas).dump());
    std::map<std::pair<std::string, std::string>, int64_t> r;
    // Rows arrive from least to most used and later ones overwrite earlier ones, so the most used
    // category stays. With category 7 used twice and 3 used five times, 3 wins; on a tie between 4
    // and 9, the lower id, 4, comes last and wins.
    auto ok = percorrer(c, [&](const Comando& l) { r[{l.texto(0), l.texto(1)}] = l.inteiro(2); });
    if (!ok) return std::unexpected(ok.error());
    return r;
}

// Each LinhaTipada points into the request's linhas, so a Preparo must not outlive the
// PedidoImportacao it came from.
struct Preparo {
    ContaBuscada conta;
    std::optional<Mes> fatura;
    std::vector<LinhaTipada> linhas;
};

// Tudo o que se confere antes de ler ou gravar qualquer coisa do extrato.
Resultado<Preparo> preparar(const Banco& banco, int64_t usuario, const PedidoImportacao& i) {
    if (auto t =
            conferir_tamanho(i.conta_externa.value_or(""), limite_descricao, "A conta do extrato");
        !t)
        return std::unexpected(t.error());
    if (i.colunas)
        if (auto c = conferir_colunas(*i.colunas); !c) return std::unexpected(c.error());
    // The account type decides how the lines are typed, and the typed dates can decide the bill,
    // hence the order. Both accounts are looked up with the user's id.
    auto conta = buscar_conta(banco, usuario, i.conta_id);
    if (!conta) return std::unexpected(conta.error());
    auto linhas = tipar_linhas(i.linhas, conta->tipo == "cartao");
    if (!linhas) return std::unexpected(linhas.error());
    if (i.conta_pagamento_id)
        if (auto c = buscar_conta(banco, usuario, *i.conta_pagamento_id); !c)
            return std::unexpected(c.error());
    auto fatura = fatura_do_extrato(*conta, i, *linhas);
    if (!fatura) return std::unexpected(fatura.error());
    return Preparo{*conta, *fatura, std::move(*linhas)};
}

// A new enumerator needs a case here and its text in situacoes_importacao; otherwise it is shown
// as "nova".
const char* nome_da_situacao(Classificacao::Situacao s) {
    switch (s) {
        case Classificacao::Situacao::repetida: return "repetida";
        case Classificacao::Situacao::pagamento: return "pagamento";
        case Classificacao::Situacao::nova: break;
    }
    return "nova";
}

LinhaPrevia linha_previa(const LinhaTipada& t, const Classificacao& c, const Preparo& p,
                         std::optional<Mes> fatura_paga) {
    const auto& l = *t.linha;
    LinhaPrevia v;
    v.data = l.data;
    v.descricao = l.descricao;
    v.valor = l.valor;
    v.id_externo = l.id_externo;
    v.parcela = l.parcela.transform([](const ParcelaExtrato& x) { return x; });
    v.situacao = nome_da_situacao(c.situacao);
    v.lancamento_id = c.lancamento_id;
    v.categoria_id = l.categoria_id;
    // A payment shows the bill it pays, which may be none. Other lines take the bill found by the
    // classifier and fall back on the bill of the whole statement.
    auto fatura = c.situacao == Classificacao::Situacao::pagamento ? fatura_paga
                  : c.fatura                                        ? c.fatura
                                                                    : p.fatura;
    if (fatura) v.fatura_ref = escrever_referencia(*fatura);
    if (c.situacao != Classificacao::Situacao::repetida) v.lancamentos = lancamentos_da_linha(t, c);
    return v;
}

}  // namespace

Resultado<std::vector<LinhaPrevia>> importar_previa(AppState& estado, int64_t usuario,
                                                    const PedidoImportacao& i) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto p = preparar(**db, usuario, i);
    if (!p) return std::unexpected(p.error());
    Classificador classificador(**db, i.conta_id, p->conta.tipo == "cartao", p->fatura);
    if (auto c = classificador.carregar(usuario, p->linhas); !c) return std::unexpected(c.error());
    auto costume = categorias_de_costume(**db, usuario, p->linhas);
    if (!costume) return std::unexpected(costume.error());
    std::vector<LinhaPrevia> previa;
    previa.reserve(p->linhas.size());
    for (const auto& t : p->linhas) {
        auto v = linha_previa(t, classificador.classificar(t), *p, classificador.fatura_paga());
        const char* tipo = t.linha->valor > 0 ? "entrada" : "saida";
        // A category sent with the line wins, then the habit for the full description, then the
        // one for the purchase without its marker.
        for (const auto& d : {t.linha->descricao, t.compra})
            if (auto it = costume->find({d, tipo}); !v.categoria_id && it != costume->end())
                v.categoria_id = it->second;
        previa.push_back(std::move(v));
    }
    return previa;
}

Resultado<ResultadoImportacao> importar_confirmar(AppState& estado, int64_t usuario,
                                                  const PedidoImportacao& i) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    const Banco& banco = **db;
    CacheDaGravacao cache(banco);
    // Started before preparar so the checks, the classification and the writes share one
    // transaction. Each error return below leaves before confirmar, and the remembered account and
    // columns are confirmed only along with the entries.
    auto tx = Transacao::iniciar(banco);
    if (!tx) return std::unexpected(tx.error());
    auto p = preparar(banco, usuario, i);
    if (!p) return std::unexpected(p.error());
    Classificador classificador(banco, i.conta_id, p->conta.tipo == "cartao", p->fatura);
    if (auto c = classificador.carregar(usuario, p->linhas); !c) return std::unexpected(c.error());
    GravacaoDoExtrato gravacao(banco, usuario, i, p->conta, p->fatura, classificador);
    for (const auto& t : p->linhas)
        if (auto g = gravacao.gravar(t, classificador.classificar(t)); !g)
            return std::unexpected(g.error());
    if (auto m = lembrar(banco, usuario, i.conta_id, i.conta_externa, i.colunas); !m)
        return std::unexpected(m.error());
    if (auto c = tx->confirmar(); !c) return std::unexpected(c.error());
    auto r = gravacao.resultado();
    if (!p->linhas.empty()) {
        // This is the calendar month of the newest line, even on a card whose bill falls in
        // another month: a newest date of 5 March 2024 gives 2024-03.
        auto d = std::ranges::max(p->linhas, {}, &LinhaTipada::data).data;
        r.mes = escrever_referencia(Mes{d.ano, d.mes});
    }
    return r;
}
