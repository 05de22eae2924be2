/*
 * Opens database files in a temporary folder and checks what open_database makes of them: a new
 * file, files from older versions, a newer one, and files where a step fails. Old files are shaped
 * by hand through Banco::abrir and the version scripts, closed, and then handed to open_database,
 * which brings them up to versao_esquema. montar_versao_3 builds on montar_versao_2, so a change
 * to the rows of the latter reaches the tests of both versions. The last tests cover rules of the
 * finished schema, the config table and the data given to a new user.
 */
#include "lib/sqlite/esquema.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "apoio/consulta.hpp"
#include "apoio/pasta.hpp"
#include "lib/sqlite/config.hpp"
#include "lib/sqlite/semente.hpp"

namespace {

// Primeira coluna de cada linha, em texto.
std::vector<std::string> primeiras(const Banco& b, const std::string& sql,
                                   const ParametrosSql& parametros = {}) {
    std::vector<std::string> r;
    // Each row is an object in column order, so begin() is the first column. get throws on a null
    // or a number, so the query has to produce text.
    for (const auto& l : linhas(b, sql, parametros)) r.push_back(l.begin()->get<std::string>());
    return r;
}

// Leaves out the names SQLite reserves for itself, such as sqlite_stat1 and the automatic indexes
// behind UNIQUE, which appear without any script naming them.
std::set<std::string> nomes(const Banco& b, const char* tipo) {
    auto r = primeiras(
        b, "SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE 'sqlite_%'", {tipo});
    return std::set<std::string>(r.begin(), r.end());
}

int64_t versao(const Banco& b) {
    // user_version is a number SQLite keeps in the file header, 0 in a new file; valor hands it
    // over as text.
    return std::stoll(valor(b, "PRAGMA user_version"));
}

int64_t contar(const Banco& b, const std::string& sql) {
    return std::stoll(valor(b, sql));
}

std::string esquema_texto(const Banco& b) {
    // Joins the CREATE statements of the whole schema into one text, so comparing two of them
    // reveals a changed table, column, index or trigger, but not changed rows. Automatic indexes
    // have a null sql, which group_concat skips.
    return valor(b, "SELECT group_concat(sql, ';') FROM sqlite_master");
}

class Esquema : public ::testing::Test {
  protected:
    std::string arquivo() const { return (pasta.caminho() / "zeviduzo.db").string(); }
    // A new folder for each test. As a member of the fixture it outlives the databases opened
    // inside the test body, so they are closed before it goes away.
    PastaTemporaria pasta;
};

TEST_F(Esquema, ArquivoNovoChegaNaVersaoAtualSemLinhasEmWal) {
    auto b = open_database(arquivo());
    ASSERT_TRUE(b) << b.error().texto;
    EXPECT_EQ(versao(*b), versao_esquema);
    std::set<std::string> tabelas{
        "usuarios",    "contas",      "categorias", "lancamentos", "config",
        "recorrencias", "sessoes",    "saldo_dia",  "saldo_conta", "fatura_soma",
        "resumo_dia",  "orcamentos",  "importacao_contas", "importacao_colunas",
        "busca_texto"};
    // Mais o índice de texto (uma tabela virtual) e as tabelas internas dele.
    auto todas = tabelas;
    // These are the names FTS5 gives its internal tables. There is no _content table among them,
    // so the index does not keep its own copy of the text.
    for (const char* t : {"busca_lancamentos", "busca_lancamentos_data", "busca_lancamentos_idx",
                          "busca_lancamentos_docsize", "busca_lancamentos_config"})
        todas.insert(t);
    // Whole sets are compared, so an object that was not expected fails as much as a missing one.
    // Anything new in the schema has to be added to these lists.
    EXPECT_EQ(nomes(*b, "table"), todas);
    EXPECT_EQ(nomes(*b, "index"),
              (std::set<std::string>{"ix_lanc_usuario_data", "ix_lanc_conta", "ix_lanc_destino",
                                     "ix_lanc_fatura", "ix_lanc_recorrencia", "ix_lanc_grupo",
                                     "ix_lanc_andamento", "ix_lanc_externo"}));
    EXPECT_EQ(nomes(*b, "trigger"),
              (std::set<std::string>{"tg_lanc_somas_inserir", "tg_lanc_somas_apagar",
                                     "tg_lanc_somas_alterar", "tg_saldo_conta_inserir",
                                     "tg_saldo_conta_alterar", "tg_saldo_conta_apagar",
                                     "tg_orcamento_so_saida", "tg_busca_indice_inserir",
                                     "tg_busca_indice_apagar", "tg_busca_indice_alterar",
                                     "tg_busca_lanc_inserir", "tg_busca_lanc_apagar",
                                     "tg_busca_lanc_alterar", "tg_busca_categoria",
                                     "tg_busca_conta"}));
    // Goes over tabelas and not todas because the internal tables of the text index hold
    // bookkeeping rows even when nothing is indexed.
    for (const auto& t : tabelas) EXPECT_EQ(contar(*b, "SELECT COUNT(*) FROM " + t), 0) << t;
    // SQLite keeps this setting per connection and not in the file, so it has to be turned on at
    // each opening.
    EXPECT_EQ(valor(*b, "PRAGMA foreign_keys"), "1");
    EXPECT_EQ(valor(*b, "PRAGMA journal_mode"), "wal");
    // 2 is FULL.
    EXPECT_EQ(valor(*b, "PRAGMA synchronous"), "2");
}

TEST_F(Esquema, ColunasDeLancamentosNaOrdemCerta) {
    auto b = open_database(arquivo());
    ASSERT_TRUE(b);
    // cid is the position of the column, so this fixes the order and not just the set of names. A
    // column that SQLite adds with ALTER TABLE goes to the end.
    EXPECT_EQ(primeiras(*b, "SELECT name FROM pragma_table_info('lancamentos') ORDER BY cid"),
              (std::vector<std::string>{"id", "usuario_id", "tipo", "conta_id", "conta_destino_id",
                                        "categoria_id", "descricao", "valor", "data", "fatura_ref",
                                        "parcela_num", "parcela_total", "grupo", "criado_em",
                                        "recorrencia_id", "recorrencia_ref", "id_externo"}));
}

TEST_F(Esquema, Versao1MigraMantendoAsLinhasComColunasNovasNulas) {
    {
        // Banco::abrir opens the file without migrating it, which lets the test leave it at
        // version 1. The braces close it before open_database takes over.
        auto b = Banco::abrir(arquivo());
        ASSERT_TRUE(b);
        executar(*b, script_versao_1);
        executar(*b,
                 "PRAGMA user_version = 1;"
                 "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES "
                 "('Ana','ana','h','r');"
                 "INSERT INTO contas (usuario_id, nome, tipo) VALUES (1, 'Banco', 'banco');"
                 "INSERT INTO lancamentos (usuario_id, tipo, conta_id, valor, data) VALUES "
                 "(1,'saida',1,500,'2026-01-02');"
                 "INSERT INTO config VALUES ('ultimo_backup', '2026-01-01');");
    }
    auto b = open_database(arquivo());
    ASSERT_TRUE(b) << b.error().texto;
    EXPECT_EQ(versao(*b), versao_esquema);
    // Exactly one match shows that the old row was neither lost nor doubled, and that the columns
    // it did not have arrive null.
    EXPECT_EQ(
        contar(*b,
               "SELECT COUNT(*) FROM lancamentos WHERE valor = 500 AND recorrencia_id IS NULL "
               "AND recorrencia_ref IS NULL"),
        1);
    EXPECT_EQ(contar(*b, "SELECT COUNT(*) FROM usuarios"), 1);
    // The star removes the layer that carries an error; the optional inside tells whether the key
    // exists.
    EXPECT_EQ(*config_get(*b, "ultimo_backup"), std::optional<std::string>("2026-01-01"));
    EXPECT_TRUE(nomes(*b, "table").contains("sessoes"));
}

TEST_F(Esquema, VersoesIguaisOuMaioresQueAAtualNaoMudam) {
    // A file from a newer version must open as it is, neither refused nor taken back. Its only
    // table is outra, so running any script would show up in the schema text.
    for (int v : {versao_esquema, versao_esquema + 1}) {
        std::string caminho = (pasta.caminho() / ("v" + std::to_string(v) + ".db")).string();
        std::string antes;
        {
            auto b = Banco::abrir(caminho);
            ASSERT_TRUE(b);
            executar(*b, "CREATE TABLE outra (x); PRAGMA user_version = " + std::to_string(v));
            antes = esquema_texto(*b);
        }
        auto b = open_database(caminho);
        ASSERT_TRUE(b) << b.error().texto;
        EXPECT_EQ(versao(*b), v);
        EXPECT_EQ(esquema_texto(*b), antes);
    }
}

TEST_F(Esquema, VersaoNegativaRecebeTodosOsScripts) {
    {
        auto b = Banco::abrir(arquivo());
        // A number below every known version counts as a file that has received nothing, just like
        // 0.
        executar(*b, "PRAGMA user_version = -3");
    }
    auto b = open_database(arquivo());
    ASSERT_TRUE(b) << b.error().texto;
    EXPECT_EQ(versao(*b), versao_esquema);
}

// Um arquivo da versão 2 com linhas, montado pelos próprios scripts.
void montar_versao_2(const std::string& caminho, const std::string& extra = "") {
    auto b = Banco::abrir(caminho);
    ASSERT_TRUE(b);
    executar(*b, script_versao_1);
    executar(*b, script_versao_2);
    // One row of each kind, whose numbers return in the sums checked later: a purchase of 500 on
    // the card (account 2), 900 coming into the bank (account 1) and a transfer of 300 from the
    // bank to the card. extra runs last in the same batch, so it can refer to these rows.
    executar(*b,
             "PRAGMA user_version = 2;"
             "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES "
             "('Ana','ana','h','r');"
             "INSERT INTO contas (usuario_id, nome, tipo) VALUES (1, 'Banco', 'banco'), "
             "(1, 'Cartão', 'cartao');"
             "INSERT INTO lancamentos (usuario_id, tipo, conta_id, conta_destino_id, valor, data, "
             "fatura_ref) VALUES (1,'saida',2,NULL,500,'2026-01-02','2026-02'),"
             "(1,'entrada',1,NULL,900,'2026-01-02',NULL),"
             "(1,'transferencia',1,2,300,'2026-02-10','2026-02');" +
                 extra);
}

TEST_F(Esquema, Versao2GanhaAsSomasDasLinhasQueJaTinha) {
    montar_versao_2(arquivo());
    auto b = open_database(arquivo());
    ASSERT_TRUE(b) << b.error().texto;
    EXPECT_EQ(versao(*b), versao_esquema);
    // A transfer enters twice, as -300 at the origin and +300 at the destination.
    EXPECT_EQ(linhas(*b, "SELECT conta_id, data, soma FROM saldo_dia ORDER BY 1, 2"),
              Json::parse(R"([{"conta_id":1,"data":"2026-01-02","soma":900},
                              {"conta_id":1,"data":"2026-02-10","soma":-300},
                              {"conta_id":2,"data":"2026-01-02","soma":-500},
                              {"conta_id":2,"data":"2026-02-10","soma":300}])"));
    // The totals add up the days above: 900 - 300 = 600 for account 1, and -500 + 300 = -200 for
    // account 2.
    EXPECT_EQ(linhas(*b, "SELECT conta_id, soma FROM saldo_conta ORDER BY 1"),
              Json::parse(R"([{"conta_id":1,"soma":600},{"conta_id":2,"soma":-200}])"));
    // The purchase and the transfer both carry 2026-02, but they are counted apart: 500 in total
    // with n_compras 1, and 300 in pago with n_pagos 1.
    EXPECT_EQ(linhas(*b, "SELECT * FROM fatura_soma WHERE conta_id = 2"),
              Json::parse(R"([{"conta_id":2,"fatura_ref":"2026-02","n_compras":1,"total":500,
                               "n_pagos":1,"pago":300}])"));
    // Com linhas, o planejador já tem estatísticas.
    EXPECT_GT(contar(*b, "SELECT COUNT(*) FROM sqlite_stat1"), 0);
}

// Um arquivo que cresceu sem nunca fechar direito (ou o backup dele) chega sem as estatísticas
// do planejador: a abertura as colhe.
TEST_F(Esquema, ArquivoComLinhasESemEstatisticasAsGanhaAoAbrir) {
    // Two ways of having no statistics, a table that is there but empty and no table at all; the
    // opening has to cope with both.
    for (const char* tirar : {"DELETE FROM sqlite_stat1", "DROP TABLE sqlite_stat1"}) {
        // The first four letters of the command, DELE or DROP, give each case its own file.
        std::string caminho = (pasta.caminho() / (std::string(tirar, 4) + ".db")).string();
        montar_versao_2(caminho);
        // This opening migrates the file and gathers the statistics that the next block removes.
        // Its result is a temporary, so the database is closed again at the end of the statement.
        ASSERT_TRUE(open_database(caminho));
        {
            auto b = Banco::abrir(caminho);  // sem o "PRAGMA optimize" ao fechar
            ASSERT_TRUE(b);
            executar(*b, tirar);
        }
        auto b = open_database(caminho);
        ASSERT_TRUE(b) << b.error().texto;
        EXPECT_GT(contar(*b, "SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'lancamentos'"), 0)
            << tirar;
    }
}

// Um arquivo da versão 3 com linhas em todas as tabelas que ela conhece.
void montar_versao_3(const std::string& caminho, const std::string& extra = "") {
    // These rows go in before script 3 runs, so the sums it creates already find them. They also
    // fill categorias, recorrencias, sessoes and config, because the migration test requires at
    // least one row in every table it compares.
    montar_versao_2(caminho,
                    "INSERT INTO categorias (usuario_id, nome, tipo, cor) VALUES "
                    "(1, 'Mercado', 'saida', '#ef4444');"
                    "UPDATE lancamentos SET categoria_id = 1 WHERE tipo = 'saida';"
                    "INSERT INTO recorrencias (usuario_id, tipo, conta_id, descricao, valor, dia) "
                    "VALUES (1, 'saida', 1, 'Aluguel', 150000, 5);"
                    "INSERT INTO sessoes (usuario_id, segredo_hash) VALUES (1, 'h');"
                    "INSERT INTO config VALUES ('ultimo_backup', '2026-01-01');");
    auto b = Banco::abrir(caminho);
    ASSERT_TRUE(b);
    // The version number is written only after the script, and extra comes last, on a finished
    // version 3. A table created through extra is therefore in the way of version 4 and not of
    // version 3.
    executar(*b, script_versao_3 + "PRAGMA user_version = 3;" + extra);
}

// A table added to this list needs a row from montar_versao_3, or the check for empty snapshots
// fails.
const char* const tabelas_da_versao_3[] = {
    "usuarios",     "contas",  "categorias", "lancamentos", "config",     "recorrencias",
    "sessoes",      "saldo_dia", "saldo_conta", "fatura_soma", "resumo_dia"};

TEST_F(Esquema, Versao3ChegaNa4ComTodasAsLinhas) {
    montar_versao_3(arquivo());
    std::map<std::string, Json> antes;
    {
        auto b = Banco::abrir(arquivo());
        // Sorting by the first two columns gives both snapshots the same order, also in tables
        // such as saldo_dia, where one account has several days.
        for (const char* t : tabelas_da_versao_3)
            antes[t] = linhas(*b, std::string("SELECT * FROM ") + t + " ORDER BY 1, 2");
    }
    auto b = open_database(arquivo());
    ASSERT_TRUE(b) << b.error().texto;
    EXPECT_EQ(versao(*b), versao_esquema);
    for (const char* t : tabelas_da_versao_3) {
        auto depois = linhas(*b, std::string("SELECT * FROM ") + t + " ORDER BY 1, 2");
        // A coluna nova dos lançamentos chega nula em cada linha antiga.
        if (std::string(t) == "lancamentos")
            for (auto& l : depois) {
                EXPECT_TRUE(l["id_externo"].is_null());
                // The key is removed so that the rest of the row can be compared whole with the
                // snapshot, which never had it.
                l.erase("id_externo");
            }
        EXPECT_EQ(depois, antes[t]) << t;
        // Two empty tables would compare equal and prove nothing, so the snapshot must have had
        // rows.
        EXPECT_FALSE(antes[t].empty()) << t;
    }
    // The tables new to this version start empty: the migration does not derive rows for them from
    // the old data.
    for (const char* t : {"orcamentos", "importacao_contas", "importacao_colunas"})
        EXPECT_EQ(contar(*b, std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

// Da versão 3 em diante cada passo é tudo ou nada: uma falha no meio deixa o arquivo como
// estava (nem tabela, nem gatilho, nem coluna pela metade), e a abertura seguinte tenta de novo
// do começo.
TEST_F(Esquema, PassoQueFalhaNoMeioNaoDeixaNada) {
    struct Caso {
        int64_t versao;
        // The table is created beforehand, so the step's own CREATE fails on it. A version 2 file
        // stumbles on resumo_dia in the step to 3, and a version 3 file on importacao_colunas in
        // the step to 4.
        std::string conflito;  // uma tabela que o passo seguinte cria
    } casos[] = {{2, "resumo_dia"}, {3, "importacao_colunas"}};
    for (const auto& c : casos) {
        auto caminho = (pasta.caminho() / ("v" + std::to_string(c.versao) + ".db")).string();
        auto criar = "CREATE TABLE " + c.conflito + " (x);";
        if (c.versao == 2)
            montar_versao_2(caminho, criar);
        else
            montar_versao_3(caminho, criar);
        // The temporary database lives only until the end of this statement, so it is closed
        // before open_database runs. The snapshot includes the conflicting table, which must
        // survive too.
        auto antes = esquema_texto(*Banco::abrir(caminho));
        auto r = open_database(caminho);
        ASSERT_FALSE(r) << c.conflito;
        // The message from SQLite reaches the caller unchanged.
        EXPECT_EQ(r.error().texto, "table " + c.conflito + " already exists");
        auto b = Banco::abrir(caminho);
        EXPECT_EQ(versao(*b), c.versao);
        EXPECT_EQ(esquema_texto(*b), antes) << c.conflito;
        // With the obstacle gone the same file opens, which shows that the failed attempt left
        // nothing to collide with on the second run.
        executar(*b, "DROP TABLE " + c.conflito);
        EXPECT_TRUE(open_database(caminho)) << c.conflito;
    }
}

TEST_F(Esquema, ScriptQueFalhaDeixaOQueAplicouEAVersaoComoEstava) {
    {
        auto b = Banco::abrir(arquivo());
        // "config" já existe: o script da versão 1 cria quatro tabelas e para na quinta.
        executar(*b, "CREATE TABLE config (x)");
    }
    auto r = open_database(arquivo());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().texto, "table config already exists");
    auto b = Banco::abrir(arquivo());
    // The number moves only when a script succeeds, so the file still counts as version 0 although
    // some tables exist.
    EXPECT_EQ(versao(*b), 0);
    // Unlike the steps from version 3 on, what the first script created before stopping stays in
    // the file.
    EXPECT_TRUE(nomes(*b, "table").contains("lancamentos"));
    // A second opening starts from version 0 again and fails as well, since the file still holds
    // tables that the script wants to create.
    EXPECT_FALSE(open_database(arquivo()));
}

TEST_F(Esquema, LoginUnicoSemDiferencaDeMaiusculas) {
    auto b = open_database(arquivo());
    executar(*b,
             "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES "
             "('A','maria','h','r')");
    // The member function is called here because the test needs the Resultado, to look at the
    // failure itself.
    auto r = b->executar(
        "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES "
        "('B','MaRiA','h','r')");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().texto, "UNIQUE constraint failed: usuarios.login");
}

TEST_F(Esquema, ConfigGravaTrocaEApaga) {
    auto b = open_database(arquivo());
    EXPECT_EQ(*config_get(*b, "backup_pasta"), std::nullopt);
    // Passing nullopt means removing the key, and a key that is not there is no error.
    EXPECT_TRUE(config_set(*b, "backup_pasta", std::nullopt));  // apagar o que não existe
    EXPECT_TRUE(config_set(*b, "backup_pasta", "/a"));
    EXPECT_TRUE(config_set(*b, "backup_pasta", "/b"));
    EXPECT_EQ(*config_get(*b, "backup_pasta"), std::optional<std::string>("/b"));
    // Writing the same key twice replaced the value and left a single row.
    EXPECT_EQ(contar(*b, "SELECT COUNT(*) FROM config"), 1);
    EXPECT_TRUE(config_set(*b, "backup_pasta", std::nullopt));
    EXPECT_EQ(*config_get(*b, "backup_pasta"), std::nullopt);
}

TEST_F(Esquema, SementeDeUsuarioNovo) {
    auto b = open_database(arquivo());
    executar(*b,
             "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES "
             "('A','a','h','r')");
    // The table was empty, so the user inserted above has id 1.
    ASSERT_TRUE(seed_new_user(*b, 1));
    // primeiras returns one column, so the three are joined into one text. Ordering by id also
    // fixes the order of creation: eleven categories for spending, then five for income.
    EXPECT_EQ(
        primeiras(*b,
                  "SELECT nome || '|' || tipo || '|' || cor FROM categorias WHERE usuario_id = 1 "
                  "ORDER BY id"),
        (std::vector<std::string>{
            "Alimentação|saida|#ef4444", "Moradia|saida|#f97316", "Transporte|saida|#eab308",
            "Saúde|saida|#22c55e", "Educação|saida|#06b6d4", "Lazer|saida|#8b5cf6",
            "Compras|saida|#ec4899", "Contas e serviços|saida|#64748b", "Assinaturas|saida|#a855f7",
            "Impostos e taxas|saida|#78716c", "Outros gastos|saida|#94a3b8",
            "Salário|entrada|#16a34a", "Renda extra|entrada|#0d9488", "Vendas|entrada|#2563eb",
            "Rendimentos|entrada|#4f46e5", "Outras entradas|entrada|#94a3b8"}));
    // Uma conta só.
    EXPECT_EQ(linhas(*b,
                     "SELECT nome || '|' || tipo || '|' || cor AS conta, saldo_inicial + limite AS "
                     "valores, dia_fechamento IS NULL AS sem_dias, ativa FROM contas"),
              Json::array({{{"conta", "Carteira|carteira|#16a34a"},
                            {"valores", 0},
                            {"sem_dias", 1},
                            {"ativa", 1}}}));
}

}  // namespace
