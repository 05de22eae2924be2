/*
 * Opens SQLite files in different starting states through open_database and checks the resulting
 * tables, version and rows with direct SQL. Tests that need an older or damaged file first prepare
 * it with Banco::abrir, which leaves the schema alone, and let that connection go before
 * open_database runs on the same path. The user_version stored in the file decides which scripts
 * are applied. The last tests use a finished database to check the login constraint, the config
 * functions and the data given to a new user.
 */
#include "lib/esquema.hpp"

#include <gtest/gtest.h>

#include <set>

#include "apoio.hpp"
#include "lib/config.hpp"
#include "lib/semente.hpp"

namespace {

// Names starting with sqlite_ are left out because SQLite creates those itself, such as the
// automatic indexes behind UNIQUE. The set makes comparisons independent of creation order.
std::set<std::string> nomes(const Banco& b, const char* tipo) {
    Comando c(b, "SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE 'sqlite_%'");
    c.bind(1, tipo);
    std::set<std::string> r;
    while (*c.passo()) r.insert(c.texto(0));
    return r;
}

// SQLite keeps this number in the file header, and it reads 0 in a file where nobody has set it.
int64_t versao(const Banco& b) {
    Comando c(b, "PRAGMA user_version");
    EXPECT_TRUE(c.uma_linha());
    return c.inteiro(0);
}

// Takes the first column of the first row, so it suits queries that return a single number.
int64_t contar(const Banco& b, const std::string& sql) {
    Comando c(b, sql.c_str());
    EXPECT_TRUE(c.uma_linha());
    return c.inteiro(0);
}

// Joins the text of all schema entries for a before and after comparison. group_concat skips
// nulls, so automatic indexes, which have no SQL text, do not appear.
std::string esquema_texto(const Banco& b) {
    Comando c(b, "SELECT group_concat(sql, ';') FROM sqlite_master");
    EXPECT_TRUE(c.uma_linha());
    return c.texto(0);
}

// GoogleTest builds a new fixture for each test, so each one gets its own folder. Within a test
// arquivo() gives the same path each time, which lets a second open see what the first one left.
class Esquema : public ::testing::Test {
  protected:
    std::string arquivo() const { return (pasta.caminho() / "zeviduzo.db").string(); }
    PastaTemporaria pasta;
};

TEST_F(Esquema, ArquivoNovoChegaNaVersao2ComSeteTabelasCincoIndicesESemLinhas) {
    auto b = open_database(arquivo());
    ASSERT_TRUE(b) << b.error().texto;
    EXPECT_EQ(versao(*b), 2);
    // The comparison is exact, so an extra table fails the test just like a missing one.
    EXPECT_EQ(nomes(*b, "table"),
              (std::set<std::string>{"usuarios", "contas", "categorias", "lancamentos", "config",
                                     "recorrencias", "sessoes"}));
    EXPECT_EQ(nomes(*b, "index"),
              (std::set<std::string>{"ix_lanc_usuario_data", "ix_lanc_conta", "ix_lanc_destino",
                                     "ix_lanc_fatura", "ix_lanc_recorrencia"}));
    for (auto t :
         {"usuarios", "contas", "categorias", "lancamentos", "config", "recorrencias", "sessoes"})
        EXPECT_EQ(contar(*b, std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
    // Foreign key enforcement belongs to the connection and is not saved in the file, so this
    // checks what open_database set on the connection it returned.
    Comando fk(*b, "PRAGMA foreign_keys");
    ASSERT_TRUE(fk.uma_linha());
    EXPECT_EQ(fk.inteiro(0), 1);
}

TEST_F(Esquema, ColunasDeLancamentosNaOrdemCerta) {
    auto b = open_database(arquivo());
    ASSERT_TRUE(b);
    // cid is the position of the column in the table. The recurrence columns stand last, which is
    // where ALTER TABLE ADD COLUMN puts new ones.
    Comando c(*b, "SELECT name FROM pragma_table_info('lancamentos') ORDER BY cid");
    std::vector<std::string> colunas;
    while (*c.passo()) colunas.push_back(c.texto(0));
    EXPECT_EQ(colunas,
              (std::vector<std::string>{"id", "usuario_id", "tipo", "conta_id", "conta_destino_id",
                                        "categoria_id", "descricao", "valor", "data", "fatura_ref",
                                        "parcela_num", "parcela_total", "grupo", "criado_em",
                                        "recorrencia_id", "recorrencia_ref"}));
}

TEST_F(Esquema, Versao1MigraMantendoAsLinhasComColunasNovasNulas) {
    {
        auto b = Banco::abrir(arquivo());
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->executar(script_versao_1));
        // The version is marked by hand so that open_database starts from 1. The literal ids work
        // because the first user and the first account in empty tables both get id 1.
        ASSERT_TRUE(
            b->executar("PRAGMA user_version = 1;"
                        "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES "
                        "('Ana','ana','h','r');"
                        "INSERT INTO contas (usuario_id, nome, tipo) VALUES (1, 'Banco', 'banco');"
                        "INSERT INTO lancamentos (usuario_id, tipo, conta_id, valor, data) VALUES "
                        "(1,'saida',1,500,'2026-01-02');"
                        "INSERT INTO config VALUES ('ultimo_backup', '2026-01-01');"));
    }
    auto b = open_database(arquivo());
    ASSERT_TRUE(b) << b.error().texto;
    EXPECT_EQ(versao(*b), 2);
    // One query checks both points: the entry kept its value of 500, and the new columns are null
    // in it.
    EXPECT_EQ(
        contar(*b,
               "SELECT COUNT(*) FROM lancamentos WHERE valor = 500 AND recorrencia_id IS NULL "
               "AND recorrencia_ref IS NULL"),
        1);
    EXPECT_EQ(contar(*b, "SELECT COUNT(*) FROM usuarios"), 1);
    EXPECT_EQ(*config_get(*b, "ultimo_backup"), std::optional<std::string>("2026-01-01"));
    EXPECT_TRUE(nomes(*b, "table").contains("sessoes"));
}

TEST_F(Esquema, VersoesIguaisOuMaioresQue2NaoMudam) {
    // The file holds just an unrelated table, so any script that ran would change the schema text.
    // Version 3 covers a file newer than this schema, which must still open.
    for (int v : {2, 3}) {
        std::string caminho = (pasta.caminho() / ("v" + std::to_string(v) + ".db")).string();
        std::string antes;
        {
            auto b = Banco::abrir(caminho);
            ASSERT_TRUE(b);
            ASSERT_TRUE(b->executar(
                ("CREATE TABLE outra (x); PRAGMA user_version = " + std::to_string(v)).c_str()));
            antes = esquema_texto(*b);
        }
        auto b = open_database(caminho);
        ASSERT_TRUE(b) << b.error().texto;
        EXPECT_EQ(versao(*b), v);
        EXPECT_EQ(esquema_texto(*b), antes);
    }
}

TEST_F(Esquema, VersaoNegativaRecebeOsDoisScripts) {
    {
        auto b = Banco::abrir(arquivo());
        // The file has no tables, only the negative mark, so reaching version 2 takes both
        // scripts.
        ASSERT_TRUE(b->executar("PRAGMA user_version = -3"));
    }
    auto b = open_database(arquivo());
    ASSERT_TRUE(b) << b.error().texto;
    EXPECT_EQ(versao(*b), 2);
}

TEST_F(Esquema, ScriptQueFalhaDeixaOQueAplicouEAVersaoComoEstava) {
    {
        auto b = Banco::abrir(arquivo());
        // "config" já existe: o script da versão 1 cria quatro tabelas e para na quinta.
        ASSERT_TRUE(b->executar("CREATE TABLE config (x)"));
    }
    auto r = open_database(arquivo());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().texto, "table config already exists");
    // Banco::abrir runs no scripts, so this sees the file as the failure left it: tables from
    // before the stop are present, yet the version is still 0.
    auto b = Banco::abrir(arquivo());
    EXPECT_EQ(versao(*b), 0);
    EXPECT_TRUE(nomes(*b, "table").contains("lancamentos"));
    // The table config is still in the way, so trying again fails too.
    EXPECT_FALSE(open_database(arquivo()));
}

TEST_F(Esquema, LoginUnicoSemDiferencaDeMaiusculas) {
    auto b = open_database(arquivo());
    ASSERT_TRUE(
        b->executar("INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES "
                    "('A','maria','h','r')"));
    // This login differs from the first only in letter case, and the expected message names the
    // column that refused it.
    auto r = b->executar(
        "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES "
        "('B','MaRiA','h','r')");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().texto, "UNIQUE constraint failed: usuarios.login");
}

TEST_F(Esquema, ConfigGravaTrocaEApaga) {
    auto b = open_database(arquivo());
    // The outer dereference opens the result of the call; the optional inside tells a missing key
    // from a stored value.
    EXPECT_EQ(*config_get(*b, "backup_pasta"), std::nullopt);
    EXPECT_TRUE(config_set(*b, "backup_pasta", std::nullopt));  // apagar o que não existe
    EXPECT_TRUE(config_set(*b, "backup_pasta", "/a"));
    EXPECT_TRUE(config_set(*b, "backup_pasta", "/b"));
    EXPECT_EQ(*config_get(*b, "backup_pasta"), std::optional<std::string>("/b"));
    // A single row shows that the second write replaced the value instead of adding another entry.
    EXPECT_EQ(contar(*b, "SELECT COUNT(*) FROM config"), 1);
    EXPECT_TRUE(config_set(*b, "backup_pasta", std::nullopt));
    EXPECT_EQ(*config_get(*b, "backup_pasta"), std::nullopt);
}

TEST_F(Esquema, SementeDeUsuarioNovo) {
    auto b = open_database(arquivo());
    ASSERT_TRUE(
        b->executar("INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES "
                    "('A','a','h','r')"));
    ASSERT_TRUE(seed_new_user(*b, 1));
    // Ordering by id follows insertion, so the list below also fixes the order: 11 saida
    // categories, then 5 entrada ones.
    Comando c(*b, "SELECT nome, tipo, cor FROM categorias WHERE usuario_id = 1 ORDER BY id");
    std::vector<std::string> linhas;
    while (*c.passo()) linhas.push_back(c.texto(0) + "|" + c.texto(1) + "|" + c.texto(2));
    EXPECT_EQ(
        linhas,
        (std::vector<std::string>{
            "Alimentação|saida|#ef4444", "Moradia|saida|#f97316", "Transporte|saida|#eab308",
            "Saúde|saida|#22c55e", "Educação|saida|#06b6d4", "Lazer|saida|#8b5cf6",
            "Compras|saida|#ec4899", "Contas e serviços|saida|#64748b", "Assinaturas|saida|#a855f7",
            "Impostos e taxas|saida|#78716c", "Outros gastos|saida|#94a3b8",
            "Salário|entrada|#16a34a", "Renda extra|entrada|#0d9488", "Vendas|entrada|#2563eb",
            "Rendimentos|entrada|#4f46e5", "Outras entradas|entrada|#94a3b8"}));
    // SQLite evaluates IS NULL to 1 or 0, so the sixth column reads 1 when the closing day is not
    // set.
    Comando conta(
        *b,
        "SELECT nome, tipo, cor, saldo_inicial, limite, dia_fechamento IS NULL, ativa FROM contas");
    ASSERT_TRUE(conta.uma_linha());
    EXPECT_EQ(conta.texto(0) + "|" + conta.texto(1) + "|" + conta.texto(2),
              "Carteira|carteira|#16a34a");
    EXPECT_EQ(conta.inteiro(3) + conta.inteiro(4), 0);
    EXPECT_EQ(conta.inteiro(5), 1);
    EXPECT_EQ(conta.inteiro(6), 1);
    // A further step must find no row: the new user starts with exactly one account.
    EXPECT_FALSE(*conta.passo());
}

}  // namespace
