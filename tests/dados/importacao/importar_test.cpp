// Prévia e confirmação de extratos num arquivo SQLite de verdade: nada entra duas vezes, as
// parcelas de cartão caem nas faturas certas e a categoria vem do costume da pessoa.
#include <gtest/gtest.h>

#include <random>

#include "importacao_apoio.hpp"

namespace {

class Importar : public TesteImportacao {
  protected:
    Json pedido(int64_t conta, const Json& linhas) {
        return {{"i", {{"conta_id", conta}, {"linhas", linhas}}}};
    }
    Json previa(int64_t conta, const Json& linhas) {
        return ok("importar_previa", pedido(conta, linhas));
    }
    // Só as contagens das linhas do arquivo: o resto da resposta tem os seus próprios casos.
    Json confirmar(int64_t conta, const Json& linhas) {
        auto r = ok("importar_confirmar", pedido(conta, linhas));
        return {{"criados", r["criados"]}, {"repetidos", r["repetidos"]}};
    }
    std::string contar() { return valor(*estado, "SELECT COUNT(*) FROM lancamentos"); }
};

TEST_F(Importar, OMesmoExtratoDuasVezesNaoLancaNada) {
    Json linhas = {linha("2026-03-01", "SALARIO", 500000, "A1"),
                   linha("2026-03-02", "MERCADO", -12345, "A2"),
                   linha("2026-03-02", "MERCADO", -12345, "A2")};
    EXPECT_EQ(confirmar(banco, linhas).dump(), R"({"criados":2,"repetidos":1})");
    EXPECT_EQ(valor(*estado,
                    "SELECT group_concat(tipo || ' ' || valor || ' ' || id_externo, '; ') "
                    "FROM lancamentos ORDER BY id"),
              "entrada 500000 A1; saida 12345 A2");
    auto p = previa(banco, linhas);
    for (const auto& l : p) {
        EXPECT_EQ(l["situacao"], "repetida");
        EXPECT_TRUE(l["lancamento_id"].is_number_integer());
    }
    EXPECT_EQ(confirmar(banco, linhas).dump(), R"({"criados":0,"repetidos":3})");
    EXPECT_EQ(contar(), "2");
}

// O que a pessoa já tinha digitado à mão: mesmo valor até 3 dias de distância, e cada
// lançamento digitado só vale para uma linha do extrato.
TEST_F(Importar, DigitadoAMaoContaComoLancado) {
    gravar_lancamento(*estado, ana, {"saida", banco, 5000, "2026-03-10"});
    gravar_lancamento(*estado, ana, {"saida", banco, 7000, "2026-03-01"});
    Json linhas = {linha("2026-03-12", "PIX", -5000, "p1"), linha("2026-03-12", "PIX", -5000, "p2"),
                   linha("2026-03-05", "LUZ", -7000, "p3")};
    auto p = previa(banco, linhas);
    EXPECT_EQ(p[0]["situacao"], "repetida");
    EXPECT_EQ(p[1]["situacao"], "nova");
    EXPECT_EQ(p[2]["situacao"], "nova");  // 4 dias: longe demais
    EXPECT_EQ(confirmar(banco, linhas).dump(), R"({"criados":2,"repetidos":1})");
    EXPECT_EQ(confirmar(banco, linhas).dump(), R"({"criados":0,"repetidos":3})");
    EXPECT_EQ(contar(), "4");
}

// O pagamento da fatura é uma transferência: no extrato do cartão é a entrada do pagamento, no
// do banco a saída. Nenhum dos dois lados vira lançamento novo quando a transferência já está
// lá (mesmo valor com sinal, até 3 dias), e o lado do banco ter sido marcado não a esconde do
// extrato do cartão.
TEST_F(Importar, TransferenciaJaLancadaNosDoisLados) {
    int64_t poupanca = gravar_conta(*estado, ana, "Poupança", "banco");
    ok("fatura_pagar", {{"p",
                         {{"cartao_id", cartao},
                          {"conta_id", banco},
                          {"referencia", "2026-03"},
                          {"valor", 80000},
                          {"data", "2026-03-10"}}}});
    auto pagamento = std::stoll(valor(*estado, "SELECT MAX(id) FROM lancamentos"));
    auto a_mao =
        gravar_lancamento(*estado, ana, {"transferencia", banco, 30000, "2026-03-20", cartao});
    auto guardado =
        gravar_lancamento(*estado, ana, {"transferencia", banco, 20000, "2026-03-15", poupanca});
    struct {
        const char* caso;
        int64_t conta;
        std::string data;
        int64_t valor;
        std::optional<int64_t> lancado;
    } casos[] = {
        {"pagamento da fatura no cartão", cartao, "2026-03-12", 80000, pagamento},
        {"transferência digitada para o cartão", cartao, "2026-03-23", 30000, a_mao},
        {"4 dias: longe demais", cartao, "2026-03-24", 30000, std::nullopt},
        {"outro valor", cartao, "2026-03-10", 80001, std::nullopt},
        {"compra do mesmo valor não é o pagamento", cartao, "2026-03-10", -80000, std::nullopt},
        {"pagamento da fatura no banco", banco, "2026-03-09", -80000, pagamento},
        {"transferência que sai do banco", banco, "2026-03-15", -20000, guardado},
        {"entrada no banco não é a transferência que saiu", banco, "2026-03-15", 20000,
         std::nullopt},
        {"transferência que entra na poupança", poupanca, "2026-03-16", 20000, guardado},
        {"saída da poupança não é a transferência que entrou", poupanca, "2026-03-15", -20000,
         std::nullopt},
    };
    for (const auto& c : casos) {
        auto p = previa(c.conta, Json::array({linha(c.data, "TRANSFERENCIA", c.valor, "t1")}));
        EXPECT_EQ(p[0]["situacao"], c.lancado ? "repetida" : "nova") << c.caso;
        EXPECT_EQ(p[0]["lancamento_id"], c.lancado ? Json(*c.lancado) : Json()) << c.caso;
    }
    Json do_banco = Json::array({linha("2026-03-09", "PAGTO FATURA", -80000, "b1")});
    Json do_cartao = {linha("2026-03-11", "TED RECEBIDA", 80000, "c1"),
                      linha("2026-03-11", "TED RECEBIDA", 80000, "c2")};
    EXPECT_EQ(confirmar(banco, do_banco).dump(), R"({"criados":0,"repetidos":1})");
    // Um lançamento vale para uma linha só: a segunda linha igual é nova.
    EXPECT_EQ(confirmar(cartao, do_cartao).dump(), R"({"criados":1,"repetidos":1})");
    EXPECT_EQ(confirmar(banco, do_banco).dump(), R"({"criados":0,"repetidos":1})");
    EXPECT_EQ(confirmar(cartao, do_cartao).dump(), R"({"criados":0,"repetidos":2})");
    EXPECT_EQ(contar(), "4");
}

// "LOJA X 03/10" no primeiro extrato do cartão (março) vira a compra da 3ª parcela em diante,
// com a 3ª na fatura do extrato: as de antes são de faturas que o banco já recebeu. A 4ª no
// extrato de abril é a mesma compra; a 2ª, no de fevereiro importado depois, completa a compra
// para trás.
TEST_F(Importar, ParcelasDoCartaoNasFaturasCertas) {
    Json parcela3 =
        linha("2026-03-20", "LOJA X 03/10", -10000, "m3", {{"numero", 3}, {"total", 10}});
    Json marco = Json::array({parcela3});
    auto p = previa(cartao, marco);
    EXPECT_EQ(p[0]["situacao"], "nova");
    EXPECT_EQ(p[0]["fatura_ref"], "2026-04");
    EXPECT_EQ(p[0]["lancamentos"], 8);
    EXPECT_EQ(confirmar(cartao, marco).dump(), R"({"criados":1,"repetidos":0})");
    auto parcelas = [&] {
        return valor(*estado,
                     "SELECT group_concat(parcela_num || ':' || fatura_ref || ':' || valor || ':' "
                     "|| descricao || ':' || coalesce(id_externo, '-'), ' ') FROM "
                     "(SELECT * FROM lancamentos ORDER BY parcela_num) "
                     "WHERE parcela_num IN (1, 2, 3, 10)");
    };
    EXPECT_EQ(parcelas(), "3:2026-04:10000:LOJA X:m3 10:2026-11:10000:LOJA X:-");
    Json outras = {
        linha("2026-04-20", "LOJA X 04/10", -10000, "a4", {{"numero", 4}, {"total", 10}}),
        linha("2026-02-20", "PARC 2/10 LOJA X", -10000, "f2", {{"numero", 2}, {"total", 10}})};
    auto po = previa(cartao, outras);
    EXPECT_EQ(po[0]["situacao"], "repetida");
    EXPECT_EQ(po[1]["situacao"], "nova");
    EXPECT_EQ(po[1]["lancamentos"], 1);
    EXPECT_EQ(confirmar(cartao, outras).dump(), R"({"criados":1,"repetidos":1})");
    EXPECT_EQ(contar(), "9");
    EXPECT_EQ(valor(*estado, "SELECT COUNT(DISTINCT grupo) FROM lancamentos"), "1");
    EXPECT_EQ(confirmar(cartao, marco).dump(), R"({"criados":0,"repetidos":1})");
    EXPECT_EQ(confirmar(cartao, outras).dump(), R"({"criados":0,"repetidos":2})");
    EXPECT_EQ(contar(), "9");
}

TEST_F(Importar, CategoriaDoCostume) {
    auto alimentacao =
        std::stoll(valor(*estado, "SELECT id FROM categorias WHERE tipo = 'saida' LIMIT 1"));
    auto lazer = std::stoll(
        valor(*estado, "SELECT id FROM categorias WHERE tipo = 'saida' LIMIT 1 OFFSET 1"));
    for (auto c : {alimentacao, alimentacao, lazer})
        gravar_lancamento(*estado, ana,
                          {"saida", banco, 100, "2025-01-01", std::nullopt, c, std::nullopt,
                           std::nullopt, std::nullopt, "PADARIA"});
    auto p = previa(banco, {linha("2026-03-01", "PADARIA", -900, "x"),
                            linha("2026-03-01", "NOVIDADE", -900, "y")});
    EXPECT_EQ(p[0]["categoria_id"], alimentacao);
    EXPECT_TRUE(p[1]["categoria_id"].is_null());
}

TEST_F(Importar, PedidoRuimNaoGravaNada) {
    int64_t bia = criar_usuario("bia");
    int64_t conta_bia = gravar_conta(*estado, bia, "Banco da Bia", "banco");
    Json boa = linha("2026-03-01", "OK", -100, "b1");
    struct {
        Json pedido;
        const char* mensagem;
    } casos[] = {
        {pedido(conta_bia, Json::array({boa})), "Conta não encontrada."},
        {pedido(banco, {boa, linha("2026-03-01", "CARO", -1'000'000'000'001, "b2")}),
         "O valor máximo é R$ 10.000.000.000,00."},
        {pedido(banco, {boa, linha("2026-02-31", "DATA", -100, "b3")}),
         "Data inválida: 31/02/2026"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(erro("importar_confirmar", c.pedido), c.mensagem);
        EXPECT_EQ(contar(), "0") << c.pedido;
    }
}

// Qualquer extrato importado duas vezes não cria nada na segunda.
TEST_F(Importar, SegundaImportacaoNuncaCriaNada) {
    std::mt19937 sorte{27};
    for (int rodada = 0; rodada < 20; ++rodada) {
        Json linhas = Json::array();
        int n = std::uniform_int_distribution(1, 12)(sorte);
        for (int k = 0; k < n; ++k) {
            int dia = std::uniform_int_distribution(1, 28)(sorte);
            int64_t centavos = std::uniform_int_distribution(1, 5)(sorte) * 1000;
            bool parcela = std::uniform_int_distribution(0, 3)(sorte) == 0;
            int total = std::uniform_int_distribution(2, 6)(sorte);
            int numero = std::uniform_int_distribution(1, total)(sorte);
            std::string id = std::uniform_int_distribution(0, 4)(sorte) == 0
                                 ? "repetido"
                                 : "r" + std::to_string(rodada) + "-" + std::to_string(k);
            char data[11];
            std::snprintf(data, sizeof data, "2026-%02d-%02d", 1 + rodada % 12, dia);
            linhas.push_back(parcela ? linha(data, "COMPRA " + std::to_string(total), -centavos, id,
                                             {{"numero", numero}, {"total", total}})
                                     : linha(data, "GASTO", (k % 3 ? -1 : 1) * centavos, id));
        }
        int64_t conta = rodada % 2 ? cartao : banco;
        confirmar(conta, linhas);
        auto antes = contar();
        EXPECT_EQ(confirmar(conta, linhas)["criados"], 0) << linhas;
        EXPECT_EQ(contar(), antes);
    }
}

}  // namespace
