// As somas que os gatilhos do arquivo mantêm (saldo_dia, fatura_soma, resumo_dia) contra as
// mesmas somas refeitas de `lancamentos`, depois de sequências sorteadas de gravações,
// restaurações e migrações.
#include <random>
#include <vector>

#include "apoio/lancamentos.hpp"
#include "lib/sqlite/esquema.hpp"

namespace {

// Somas refeitas direto das linhas, escritas à parte das do esquema.
#define MOVIMENTOS                                                                                \
    "(SELECT conta_id AS conta, data, CASE WHEN tipo = 'entrada' THEN valor ELSE -valor END AS v" \
    " FROM lancamentos UNION ALL"                                                                 \
    " SELECT conta_destino_id, data, valor FROM lancamentos WHERE tipo = 'transferencia')"
// Money in counts as plus, any other type as minus on conta_id, and a transfer adds a second row
// with plus for its destination. A transfer of 500 from account 1 to account 2 gives -500 on 1 and
// +500 on 2. Sums of zero are dropped here and in the stored query, so a stored row that came back
// to zero equals no row at all.
constexpr const char* saldos_refeitos = "SELECT conta, data, SUM(v) AS soma FROM " MOVIMENTOS
                                        " GROUP BY 1, 2 HAVING SUM(v) <> 0 ORDER BY 1, 2";
constexpr const char* saldos_guardados =
    "SELECT conta_id AS conta, data, soma FROM saldo_dia WHERE soma <> 0 ORDER BY 1, 2";

// The same movements without the date, so that saldo_conta is checked against the rows themselves
// and not against saldo_dia.
constexpr const char* contas_refeitas =
    "SELECT conta, SUM(v) AS soma FROM " MOVIMENTOS " GROUP BY 1 HAVING SUM(v) <> 0 ORDER BY 1";
constexpr const char* contas_guardadas =
    "SELECT conta_id AS conta, soma FROM saldo_conta WHERE soma <> 0 ORDER BY 1";

// On one invoice, a saida of 300 and an entrada of 100 give nc 2 and t 200. A transfer of 150 with
// fatura_ref gives np 1 and p 150 on the destination, and also nc 1 with t 0 on the source,
// because the first SELECT does not filter by type. Zeros are not dropped, so a stored row must
// disappear together with its last entry.
constexpr const char* faturas_refeitas =
    "SELECT conta, ref, SUM(nc) AS nc, SUM(t) AS t, SUM(np) AS np, SUM(p) AS p FROM ("
    " SELECT conta_id AS conta, fatura_ref AS ref, 1 AS nc,"
    "  CASE tipo WHEN 'saida' THEN valor WHEN 'entrada' THEN -valor ELSE 0 END AS t,"
    "  0 AS np, 0 AS p FROM lancamentos WHERE fatura_ref IS NOT NULL UNION ALL"
    " SELECT conta_destino_id, fatura_ref, 0, 0, 1, valor FROM lancamentos"
    "  WHERE tipo = 'transferencia' AND fatura_ref IS NOT NULL)"
    " GROUP BY 1, 2 ORDER BY 1, 2";
constexpr const char* faturas_guardadas =
    "SELECT conta_id AS conta, fatura_ref AS ref, n_compras AS nc, total AS t, n_pagos AS np,"
    " pago AS p FROM fatura_soma ORDER BY 1, 2";

// Entries without a category are grouped under 0, which is how resumo_dia must hold them. A stored
// row left with n at 0 would show up as a difference.
constexpr const char* resumos_refeitos =
    "SELECT usuario_id AS u, tipo, data, IFNULL(categoria_id, 0) AS cat, SUM(valor) AS total,"
    " COUNT(*) AS n FROM lancamentos GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4";
constexpr const char* resumos_guardados =
    "SELECT usuario_id AS u, tipo, data, categoria_id AS cat, total, n FROM resumo_dia"
    " ORDER BY 1, 2, 3, 4";

class Somas : public TesteLancamentos {
  protected:
    // The base SetUp goes first because the accounts listed here belong to it.
    void SetUp() override {
        TesteLancamentos::SetUp();
        contas = {banco, carteira, cartao_1_10, cartao_15_25};
        for (const char* nome : {"Compras", "Lazer", "Salário"})
            categorias.push_back(categoria(nome));
    }

    // Uses EXPECT so that one wrong sum does not hide the other three, and the trace adds the
    // seed, step and operation to each failure.
    void conferir(const std::string& depois_de) {
        SCOPED_TRACE(depois_de);
        EXPECT_EQ(linhas(*estado, saldos_guardados), linhas(*estado, saldos_refeitos));
        EXPECT_EQ(linhas(*estado, contas_guardadas), linhas(*estado, contas_refeitas));
        EXPECT_EQ(linhas(*estado, faturas_guardadas), linhas(*estado, faturas_refeitas));
        EXPECT_EQ(linhas(*estado, resumos_guardados), linhas(*estado, resumos_refeitos));
    }

    // The distribution includes both ends, hence size() - 1. The vector must not be empty: the
    // subtraction would wrap around to the largest size_t. The returned reference is good only
    // while the vector lives.
    template <class T>
    const T& um(const std::vector<T>& v) {
        return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(acaso)];
    }
    int64_t entre(int64_t a, int64_t b) {
        return std::uniform_int_distribution<int64_t>(a, b)(acaso);
    }
    // Days stop at 28 so that any month drawn gives a real date. The text takes 10 characters, and
    // the eleventh holds the terminator.
    std::string data() {
        char t[11];
        std::snprintf(t, sizeof t, "%04d-%02d-%02d", static_cast<int>(entre(2025, 2027)),
                      static_cast<int>(entre(1, 12)), static_cast<int>(entre(1, 28)));
        return t;
    }
    // Gives null for one of the three equally likely draws, so about a third of the time.
    Json talvez(Json v) { return entre(0, 2) == 0 ? Json(nullptr) : v; }
    // The ids are read again on each call because earlier steps may have deleted or replaced rows.
    // ORDER BY makes the pick depend on the draw and not on the order in which SQLite returns the
    // rows.
    std::optional<int64_t> um_lancamento() {
        auto ids = linhas(*estado, "SELECT id FROM lancamentos ORDER BY id");
        if (ids.empty()) return std::nullopt;
        return ids[static_cast<std::size_t>(entre(0, static_cast<int64_t>(ids.size()) - 1))]["id"]
            .get<int64_t>();
    }

  public:
    // As operações sorteadas.
    void criar_um() {
        // With saida listed twice, it takes half of the draws and the other two types a quarter
        // each. The pointer is copied out before the temporary vector dies at the end of the
        // statement.
        const char* tipo =
            um(std::vector<const char*>{"entrada", "saida", "saida", "transferencia"});
        Json l{{"tipo", tipo},
               {"conta_id", um(contas)},
               {"categoria_id", talvez(um(categorias))},
               {"descricao", "x"},
               {"valor", entre(1, 90000)},
               {"data", data()},
               {"parcelas", entre(1, 4)}};
        // Source and destination are drawn separately, so they can be the same account. The
        // outcome of the command is not looked at here: accepted or refused, the sums must still
        // match afterwards.
        if (std::string(tipo) == "transferencia") l["conta_destino_id"] = um(contas);
        chamar("lancamento_criar", {{"l", l}});
    }

    // Troca de valor, data, categoria, fatura ou contas; as contas levam o grupo junto.
    void editar_um() {
        auto id = um_lancamento();
        if (!id) return;
        auto atual = linhas(*estado, "SELECT * FROM lancamentos WHERE id = ?1", {*id})[0];
        // The value and the date each change in one edit out of four and otherwise go back as they
        // were. The category and both accounts are drawn anew each time, with null a third of the
        // time.
        Json l{{"descricao", "y"},
               {"valor", entre(0, 3) == 0 ? Json(entre(1, 90000)) : atual["valor"]},
               {"data", entre(0, 3) == 0 ? Json(data()) : atual["data"]},
               {"categoria_id", talvez(um(categorias))},
               {"fatura_ref", atual["fatura_ref"]},
               {"conta_id", talvez(um(contas))},
               {"conta_destino_id", talvez(um(contas))}};
        // The month is a single digit after the fixed zero, so references run from 2026-01 to
        // 2026-09. A new reference is tried in a quarter of the edits, and a third of those send
        // null: one in twelve overall.
        if (entre(0, 3) == 0) l["fatura_ref"] = talvez("2026-0" + std::to_string(entre(1, 9)));
        chamar("lancamento_atualizar", {{"id", *id}, {"l", l}});
    }

    void apagar_um() {
        if (auto id = um_lancamento())
            chamar("lancamento_excluir", {{"id", *id}, {"todas", entre(0, 1) == 1}});
    }

    void pagar_fatura() {
        Json p{{"cartao_id", um(std::vector<int64_t>{cartao_1_10, cartao_15_25})},
               {"conta_id", um(std::vector<int64_t>{banco, carteira})},
               {"referencia", "2026-0" + std::to_string(entre(1, 9))},
               {"valor", entre(1, 50000)},
               {"data", data()}};
        chamar("fatura_pagar", {{"p", p}});
    }

    // Gravações que não passam pelos comandos, como as de um programa que só conhece a
    // versão 2: os gatilhos moram no arquivo.
    void gravar_por_fora() {
        auto id = um_lancamento();
        if (!id) return;
        switch (entre(0, 2)) {
            case 0:
                // Nenhuma versão grava transferência para a própria conta: a restauração a
                // recusaria.
                executar(*estado,
                         "UPDATE lancamentos SET tipo = ?2, conta_destino_id = ?3 WHERE id = ?1 "
                         "AND conta_id <> ?3",
                         {*id, "transferencia", um(contas)});
                break;
            case 1:
                // Undoing a transfer has to correct both accounts. If 500 went from A to B, A goes
                // from -500 to +500 and B loses its 500.
                executar(*estado,
                         "UPDATE lancamentos SET conta_destino_id = NULL, tipo = 'entrada' WHERE "
                         "id = ?1",
                         {*id});
                break;
            default:
                // usuario_id is assigned its own value, so the update names the column without
                // moving the entry to another user, while the amount really changes.
                executar(*estado,
                         "UPDATE lancamentos SET usuario_id = usuario_id, valor = valor + 1 WHERE "
                         "id = ?1",
                         {*id});
        }
    }

    // A categoria some e as linhas dela ficam sem categoria (ON DELETE SET NULL).
    void apagar_categoria() {
        // Keeps at least one category, since the other operations call um(categorias) and it needs
        // a non-empty vector.
        if (categorias.size() < 2) return;
        chamar("categoria_excluir", {{"id", categorias.back()}});
        categorias.pop_back();
    }

    // Exports the data and imports it straight back, so the entries should survive and the stored
    // sums must still agree with them. With como_versao_2 the sum tables are missing from the
    // file, and the import has to rebuild them from the entries.
    void restaurar(bool como_versao_2) {
        auto backup = pasta.caminho() / "b.db";
        ok("backup_exportar", {{"caminho", backup.string()}});
        if (como_versao_2) {
            // O mesmo arquivo como a versão 2 o teria: sem nada do que a 3, a 4 e a 5 acrescentam.
            auto b = Banco::abrir(backup.string());
            ASSERT_TRUE(b);
            // Order matters: SQLite refuses to drop a column that is still indexed, so
            // ix_lanc_externo goes before id_externo. The version mark comes last, once the
            // contents match it.
            executar(
                *b,
                "DROP TRIGGER tg_lanc_somas_inserir; DROP TRIGGER tg_lanc_somas_apagar;"
                "DROP TRIGGER tg_lanc_somas_alterar; DROP TABLE saldo_dia; DROP TABLE saldo_conta;"
                "DROP TABLE fatura_soma; DROP TABLE resumo_dia; DROP INDEX ix_lanc_grupo;"
                "DROP INDEX ix_lanc_andamento; DROP TRIGGER tg_orcamento_so_saida;"
                "DROP TABLE orcamentos; DROP TABLE importacao_contas;"
                "DROP TABLE importacao_colunas; DROP INDEX ix_lanc_externo;"
                "DROP TRIGGER tg_busca_lanc_inserir; DROP TRIGGER tg_busca_lanc_apagar;"
                "DROP TRIGGER tg_busca_lanc_alterar; DROP TRIGGER tg_busca_categoria;"
                "DROP TRIGGER tg_busca_conta; DROP TABLE busca_lancamentos; DROP TABLE busca_texto;"
                "ALTER TABLE lancamentos DROP COLUMN id_externo;"
                "DROP TABLE sqlite_stat1; PRAGMA user_version = 2;");
        }
        ok("backup_importar", {{"caminho", backup.string()}});
        entrar(usuario);
        EXPECT_EQ(valor(*estado, "PRAGMA user_version"), std::to_string(versao_esquema));
    }

  protected:
    // Every draw comes from this one generator, including the choice of operation, so adding or
    // removing a draw changes the rest of the sequence.
    std::mt19937_64 acaso;
    std::vector<int64_t> contas, categorias;
};

// Runs 3 seeds of 60 steps, 180 operations in all, and compares after each one, so the first
// failure names the operation that broke a sum.
TEST_F(Somas, SempreIguaisAsSomasRefeitasDasLinhas) {
    // Cada operação com o seu peso no sorteio.
    struct Operacao {
        // The weights add up to 100 and read as percentages: 40 means about 72 creations in 180
        // steps. Keeping that sum is a convenience, as the distribution only uses proportions.
        int peso;
        const char* nome;
        void (*fazer)(Somas&);
    } operacoes[] = {
        {40, "criação", [](Somas& t) { t.criar_um(); }},
        {20, "edição", [](Somas& t) { t.editar_um(); }},
        {12, "exclusão", [](Somas& t) { t.apagar_um(); }},
        {10, "pagamento", [](Somas& t) { t.pagar_fatura(); }},
        {10, "gravação por fora", [](Somas& t) { t.gravar_por_fora(); }},
        {2, "categoria apagada", [](Somas& t) { t.apagar_categoria(); }},
        {3, "restauração", [](Somas& t) { t.restaurar(false); }},
        {3, "restauração de backup da versão 2", [](Somas& t) { t.restaurar(true); }},
    };
    std::vector<int> pesos;
    for (const auto& o : operacoes) pesos.push_back(o.peso);
    for (unsigned semente : {1u, 2u, 3u}) {
        // Only the generator starts over. The database and the category list carry on from the
        // previous seed, so a failure under seed 2 needs seed 1 to run first.
        acaso.seed(semente);
        for (int passo = 0; passo < 60; ++passo) {
            const auto& o =
                operacoes[std::discrete_distribution<>(pesos.begin(), pesos.end())(acaso)];
            o.fazer(*this);
            conferir("semente " + std::to_string(semente) + ", passo " + std::to_string(passo) +
                     ": " + o.nome);
        }
    }
    // A sequência tem de ter mexido de verdade nas três somas.
    EXPECT_NE(valor(*estado, "SELECT COUNT(*) FROM fatura_soma WHERE n_pagos > 0"), "0");
}

}  // namespace
