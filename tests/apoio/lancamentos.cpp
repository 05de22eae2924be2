/*
 * Test fixture that builds one signed-in user with four accounts before each test, then creates
 * entries and reads them back. Account rows are written straight to the database, while entries go
 * through the lancamento_criar command, so its rules apply to them.
 */
#include "apoio/lancamentos.hpp"

void TesteLancamentos::SetUp() {
    // The base runs first because the calls below need its state. usuario is set before the
    // accounts because conta falls back to it when no owner is given.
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
    return gravar_conta(*estado, dono.value_or(usuario), nome, tipo, fechamento, vencimento);
}

int64_t TesteLancamentos::categoria(const std::string& nome, std::optional<int64_t> dono) {
    // The id arrives as text; stoll throws if it does not start with a number.
    return std::stoll(valor(*estado,
                            "SELECT id FROM categorias WHERE nome = ?1 AND usuario_id = ?2",
                            {nome, dono.value_or(usuario)}));
}

void TesteLancamentos::criar(const Json& l) {
    EXPECT_TRUE(ok("lancamento_criar", {{"l", l}}).is_null());
}

void TesteLancamentos::criar_compra_parcelada() {
    criar({{"tipo", "saida"},
           {"conta_id", cartao_1_10},
           {"descricao", "TV"},
           {"valor", 30000},
           {"data", "2026-03-10"},
           {"parcelas", 3},
           {"categoria_id", categoria("Compras")}});
}

Json TesteLancamentos::tudo() {
    return linhas(*estado, "SELECT * FROM lancamentos ORDER BY id");
}

Json TesteLancamentos::coluna(const std::string& nome) {
    Json valores = Json::array();
    // at throws on an unknown column name, so a typo cannot pass as a null value.
    for (const auto& linha : tudo()) valores.push_back(linha.at(nome));
    return valores;
}
