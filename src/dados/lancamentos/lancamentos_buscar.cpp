/*
 * Searches a user's entries and returns one page, the totals of the whole search and a position to
 * continue from. lancamentos_buscar checks the input, takes the lock, splits the text into words
 * and computes the totals. The number found then decides whether the page is read through the text
 * index or by walking the dates. Totals and page share acrescentar_filtros, so a filter added
 * there applies to both.
 */
#include "dados/lancamentos/lancamentos_buscar.hpp"

#include "dados/lancamentos/busca_palavras.hpp"
#include "lib/contrato/linha_json.hpp"
#include "lib/limites.hpp"
#include "lib/sqlite/percorrer.hpp"
#include "lib/texto.hpp"

namespace {

// An empty string counts as a filter not given.
bool preenchido(const std::optional<std::string>& t) {
    return t && !t->empty();
}

// As condições dos filtros, iguais na contagem e na página. Só data, categoria e tipo existem
// também em resumo_dia (com o mesmo apelido `l`).
template <class Sql>
void acrescentar_filtros(Sql& sql, const BuscaIn& b) {
    // Dates are compared as text, which follows calendar order in the YYYY-MM-DD form.
    if (preenchido(b.inicio)) sql.acrescentar(" AND l.data >= ?", {*b.inicio});
    if (preenchido(b.fim)) sql.acrescentar(" AND l.data <= ?", {*b.fim});
    // Matches either side of a transfer. The id is passed twice because each ? takes its own
    // value.
    if (b.conta_id)
        sql.acrescentar(" AND (l.conta_id = ? OR l.conta_destino_id = ?)", {*b.conta_id, *b.conta_id});
    if (b.categoria_id) sql.acrescentar(" AND l.categoria_id = ?", {*b.categoria_id});
    if (preenchido(b.tipo)) sql.acrescentar(" AND l.tipo = ?", {*b.tipo});
    // O valor guardado é sempre positivo: a faixa vale para entradas e saídas.
    if (b.valor_min) sql.acrescentar(" AND l.valor >= ?", {*b.valor_min});
    if (b.valor_max) sql.acrescentar(" AND l.valor <= ?", {*b.valor_max});
}

// Cada palavra em algum lugar do texto dobrado da linha; a palavra é só um valor do instr().
template <class Sql>
void acrescentar_palavras(Sql& sql, const std::vector<std::string>& palavras) {
    // The conditions are joined by AND, so a row must contain all the words.
    for (const auto& p : palavras)
        sql.acrescentar(" AND instr((SELECT t.texto FROM busca_texto t WHERE t.id = l.id), ?) > 0", {p});
}

// Transfers count in encontrados but enter neither of the two sums.
struct Somas {
    int64_t encontrados = 0, entradas = 0, saidas = 0;
};

// Sem texto, conta nem faixa de valor, as somas vêm dos resumos por dia; com palavras longas,
// das linhas que o índice de texto acha; senão, das linhas do usuário pela data.
SqlMontado consulta_somas(int64_t usuario, const BuscaIn& b, const PalavrasBusca& p) {
    SqlMontado sql;
    // The summary has no account or single values, so those filters force the row-by-row path.
    // With them absent, acrescentar_filtros adds just conditions that resumo_dia can answer.
    if (p.todas.empty() && !b.conta_id && !b.valor_min && !b.valor_max) {
        sql.acrescentar(
            "SELECT coalesce(sum(l.n), 0), coalesce(sum(CASE l.tipo WHEN 'entrada' THEN l.total END), 0), "
            "coalesce(sum(CASE l.tipo WHEN 'saida' THEN l.total END), 0) FROM resumo_dia l "
            "WHERE l.usuario_id = ?",
            {usuario});
        acrescentar_filtros(sql, b);
        return sql;
    }
    sql.acrescentar(
        "SELECT count(*), coalesce(sum(CASE l.tipo WHEN 'entrada' THEN l.valor END), 0), "
        "coalesce(sum(CASE l.tipo WHEN 'saida' THEN l.valor END), 0) ");
    if (!p.expressao_indice.empty()) {
        // In SQLite, CROSS JOIN fixes the order of the tables: the text index is read first and
        // entries are fetched by id. The other order would walk the entries first.
        sql.acrescentar(
            "FROM busca_lancamentos b CROSS JOIN lancamentos l ON l.id = b.rowid "
            "WHERE b.busca_lancamentos MATCH ? AND l.usuario_id = ?",
            {p.expressao_indice, usuario});
        // The longer words are already covered by MATCH, so just the short ones are tested by
        // instr().
        acrescentar_palavras(sql, p.curtas);
    } else {
        // INDEXED BY makes SQLite refuse the statement if this index is missing or unusable, so
        // renaming it breaks the search.
        sql.acrescentar("FROM lancamentos l INDEXED BY ix_lanc_usuario_data WHERE l.usuario_id = ?",
                        {usuario});
        acrescentar_palavras(sql, p.todas);
    }
    acrescentar_filtros(sql, b);
    return sql;
}

Resultado<Somas> somar(const Banco& banco, int64_t usuario, const BuscaIn& b,
                       const PalavrasBusca& p) {
    auto sql = consulta_somas(usuario, b, p);
    Comando c(banco, sql.texto().c_str());
    sql.ligar(c);
    // An aggregate without GROUP BY gives one row even when nothing matches, and coalesce turns
    // its empty sums into 0.
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    return Somas{c.inteiro(0), c.inteiro(1), c.inteiro(2)};
}

// Poucos achados no meio de muitas linhas: a página sai deles, pelo índice de texto. Muitos:
// andar pelas datas acha a página logo nas primeiras linhas.
Resultado<bool> pelo_indice_de_texto(const Banco& banco, int64_t usuario, int64_t encontrados) {
    Comando c(banco, "SELECT coalesce(sum(n), 0) FROM resumo_dia WHERE usuario_id = ?1");
    c.bind(1, usuario);
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    // Chooses the index below 1% of the user's rows. With 10000 rows, 99 found gives 9900 < 10000
    // and uses it; 100 found gives 10000 and walks the dates.
    return encontrados * 100 < c.inteiro(0);
}

// pelo_indice requires a non-empty expressao_indice, since that is what MATCH receives.
ConsultaLinhas consulta_pagina(int64_t usuario, const BuscaIn& b, const PalavrasBusca& p,
                               bool pelo_indice, const std::optional<Posicao>& apos, int64_t n) {
    ConsultaLinhas consulta(usuario);
    if (pelo_indice)
        consulta.ramo_pelo_id().acrescentar(
            " AND l.id IN (SELECT rowid FROM busca_lancamentos WHERE busca_lancamentos MATCH ?)",
            {p.expressao_indice});
    else
        consulta.ramo("ix_lanc_usuario_data");
    // Continues after the last row shown, in the order date then id, both descending. After
    // 2025-03-10 with id 42 come that day's ids below 42, then earlier days. The first condition
    // follows from the others, but gives the date index a plain upper bound.
    if (apos)
        consulta.acrescentar(" AND l.data <= ? AND (l.data < ? OR l.id < ?)",
                             {apos->data, apos->data, apos->id});
    acrescentar_filtros(consulta, b);
    acrescentar_palavras(consulta, pelo_indice ? p.curtas : p.todas);
    // Uma linha a mais diz se há outra página.
    consulta.acrescentar(" ORDER BY l.data DESC, l.id DESC LIMIT ?", {n + 1});
    return consulta;
}

Resultado<void> ler_pagina(const Banco& banco, const ConsultaLinhas& consulta, int64_t n,
                           ResultadoBusca& r) {
    Comando c(banco, consulta.texto().c_str());
    consulta.ligar(c);
    int64_t lidas = 0;
    Posicao ultima;
    auto feito = percorrer(c, [&](const Comando& l) {
        // With n = 50, a 51st row is not written: it just sets the continuation to the position of
        // the 50th, which ultima still holds. With 50 rows or fewer, proximo stays empty.
        if (++lidas > n) {
            r.proximo = escrever_posicao(ultima);
            return;
        }
        escrever_linha_json<LinhaLancamento>(r.linhas.proximo(), l);
        // Columns 11 and 0 have to remain the date and the id in the SELECT of ConsultaLinhas;
        // moving them would break the continuation.
        ultima = {l.texto(11), l.inteiro(0)};
    });
    return feito;
}

}  // namespace

Resultado<ResultadoBusca> lancamentos_buscar(AppState& estado, int64_t usuario, BuscaIn b,
                                             std::optional<int64_t> limite,
                                             std::optional<std::string> apos) {
    int64_t n = limite.value_or(limite_busca_padrao);
    if (n < 1 || n > limite_busca_maximo)
        return falha("O limite da busca deve estar entre 1 e " + std::to_string(limite_busca_maximo) + ".");
    std::optional<Posicao> posicao;
    // An absent position starts from the first page, while one that cannot be read is an error.
    if (apos && !(posicao = ler_posicao(*apos))) return falha("Continuação da busca inválida.");
    std::string texto = aparar(b.texto.value_or(""));
    if (auto r = conferir_tamanho(texto, limite_descricao, "O texto da busca"); !r)
        return std::unexpected(r.error());

    // Taken after the checks that need no database, and held until the page is read, so totals and
    // rows come from the same state.
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto palavras = palavras_da_busca(**db, texto);
    if (!palavras) return std::unexpected(palavras.error());
    // The position is not passed here, so the totals cover the whole search and not just what
    // remains after apos.
    auto somas = somar(**db, usuario, b, *palavras);
    if (!somas) return std::unexpected(somas.error());
    bool pelo_indice = false;
    // Without an index expression there is nothing to MATCH, so the page walks the dates and no
    // comparison is made.
    if (!palavras->expressao_indice.empty()) {
        auto esparsa = pelo_indice_de_texto(**db, usuario, somas->encontrados);
        if (!esparsa) return std::unexpected(esparsa.error());
        pelo_indice = *esparsa;
    }
    ResultadoBusca r{{}, somas->encontrados, somas->entradas, somas->saidas, std::nullopt};
    auto consulta = consulta_pagina(usuario, b, *palavras, pelo_indice, posicao, n);
    if (auto lida = ler_pagina(**db, consulta, n, r); !lida) return std::unexpected(lida.error());
    return r;
}
