/*
 * Prepares the data that tests on lancamentos share, one signed-in user with four accounts, and
 * gives them ways to write and read it. criar goes through the command layer, while conta,
 * categoria, tudo and sql work on the database directly, each taking its lock for the length of
 * the call. SetUp must run first, since usuario is the default owner of an account and the filter
 * for categories.
 */
#include "lancamentos_apoio.hpp"

void TesteLancamentos::SetUp() {
    TesteComandos::SetUp();
    usuario = criar_e_entrar();
    banco = conta("Banco", "banco");
    carteira = conta("Carteira", "carteira");
    cartao_1_10 = conta("Cartão A", "cartao", 1, 10);
    cartao_15_25 = conta("Cartão B", "cartao", 15, 25);
}

int64_t TesteLancamentos::conta(const std::string& nome, const std::string& tipo,
                                std::optional<int64_t> fechamento,
                                std::optional<int64_t> vencimento, std::optional<int64_t> dono) {
    auto db = estado->db.travar();
    Comando c(**db,
              "INSERT INTO contas (usuario_id, nome, tipo, dia_fechamento, dia_vencimento) VALUES "
              "(?1, ?2, ?3, ?4, ?5)");
    // With dono a test can give the account to another user; without it, usuario must already be
    // set.
    c.bind(1, dono.value_or(usuario))
        .bind(2, nome)
        .bind(3, tipo)
        .bind(4, fechamento)
        .bind(5, vencimento);
    EXPECT_TRUE(c.executar());
    // The lock is still held, so no other insert can change the last id before it is read.
    return (*db)->ultimo_id();
}

int64_t TesteLancamentos::categoria(const std::string& nome) {
    auto db = estado->db.travar();
    Comando c(**db, "SELECT id FROM categorias WHERE nome = ?1 AND usuario_id = ?2");
    c.bind(1, nome).bind(2, usuario);
    EXPECT_TRUE(c.uma_linha());
    return c.inteiro(0);
}

void TesteLancamentos::criar(const Json& l) {
    EXPECT_TRUE(ok("lancamento_criar", {{"l", l}}).is_null());
}

Json TesteLancamentos::tudo() {
    auto db = estado->db.travar();
    sqlite3_stmt* st = nullptr;
    // Ordering by id lets two snapshots be compared row by row.
    sqlite3_prepare_v2((*db)->bruto(), "SELECT * FROM lancamentos ORDER BY id", -1, &st, nullptr);
    Json linhas = Json::array();
    while (sqlite3_step(st) == SQLITE_ROW) {
        Json linha = Json::object();
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            Json& v = linha[sqlite3_column_name(st, i)];
            switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                    v = sqlite3_column_int64(st, i);
                    break;
                case SQLITE_NULL:
                    v = nullptr;
                    break;
                default:
                    // Text arrives here, and so does a REAL, which SQLite converts to text.
                    v = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            }
        }
        linhas.push_back(linha);
    }
    sqlite3_finalize(st);
    return linhas;
}

Json TesteLancamentos::coluna(const std::string& nome) {
    Json valores = Json::array();
    // at() throws on a column that does not exist, so a mistyped name cannot pass as null.
    for (const auto& linha : tudo()) valores.push_back(linha.at(nome));
    return valores;
}

void TesteLancamentos::sql(const std::string& comando) {
    auto db = estado->db.travar();
    ASSERT_TRUE((*db)->executar(comando.c_str()));
}
