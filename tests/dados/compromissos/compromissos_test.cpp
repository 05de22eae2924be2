#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "apoio/lancamentos.hpp"
#include "dados/meses.hpp"

namespace {

// "referência cartão:valor ... =total", um por mês.
std::vector<std::string> resumo_meses(const Json& meses) {
    std::vector<std::string> linhas;
    for (const auto& m : meses) {
        std::string linha = m["referencia"].get<std::string>();
        for (const auto& c : m["cartoes"]) {
            linha += " " + c["nome"].get<std::string>() + ":" + c["valor"].dump();
            if (c["vencido"] != 0) linha += "(vencido " + c["vencido"].dump() + ")";
        }
        linhas.push_back(linha + " =" + m["total"].dump());
    }
    return linhas;
}

// "nome limite comprometido disponível andamento", um por cartão.
std::vector<std::string> resumo_cartoes(const Json& cartoes) {
    std::vector<std::string> linhas;
    for (const auto& c : cartoes)
        linhas.push_back(c["nome"].get<std::string>() + " " + c["limite"].dump() + " " +
                         c["comprometido"].dump() + " " + c["disponivel"].dump() + " " +
                         c["compras_em_andamento"].dump());
    return linhas;
}

class Compromissos : public TesteLancamentos {
  protected:
    void direto(int64_t cartao, int64_t valor, const char* ref, const char* tipo = "saida") {
        gravar_lancamento(*estado, usuario,
                          {.tipo = tipo, .conta = cartao, .valor = valor, .data = "2026-03-01",
                           .fatura_ref = ref});
    }
    void limite(int64_t cartao, int64_t valor) {
        executar(*estado, "UPDATE contas SET limite = ?1 WHERE id = ?2", {valor, cartao});
    }
    Json simular(int64_t cartao, int64_t valor, Json parcelas, const char* data) {
        return ok("simular_compra", {{"s",
                                      {{"cartao_id", cartao},
                                       {"valor", valor},
                                       {"parcelas", parcelas},
                                       {"data", data}}}});
    }
};

// Hoje é 2026-03-15: a fatura de março do cartão A (vence dia 10) já venceu; a de março do B
// (vence dia 25) fechou hoje e ainda não venceu. O que venceu sem ser pago fica no mês atual,
// marcado, e conta no limite como todo o resto; o crédito de uma fatura abate a dívida mais
// velha. O comprometido é o que o saldo previsto do cartão diz que ele deve: um número só.
TEST_F(Compromissos, MesAMesOQueFaltaPagarComOVencidoNoMesAtual) {
    limite(cartao_1_10, 200000);
    criar_compra_parcelada();                   // A: 100,00 em 2026-04, 05 e 06
    direto(cartao_1_10, 7000, "2026-03");       // A: vencida
    direto(cartao_1_10, 800, "2026-01");        // A: vencida há dois meses
    direto(cartao_1_10, 500, "2026-02");        // A: vencida e paga
    gravar_lancamento(*estado, usuario,
                      {.tipo = "transferencia", .conta = banco, .valor = 500,
                       .data = "2026-02-10", .destino = cartao_1_10, .fatura_ref = "2026-02"});
    direto(cartao_15_25, 5000, "2026-03");      // B: fechada, por vencer
    direto(cartao_15_25, 3000, "2026-02");      // B: vencida, soma com a de março
    direto(cartao_15_25, 2000, "2026-08", "entrada");  // B: só estorno, abate o vencido
    gravar_lancamento(*estado, usuario,
                      {.tipo = "transferencia", .conta = banco, .valor = 4000,
                       .data = "2026-03-12", .destino = cartao_1_10, .fatura_ref = "2026-05"});
    int64_t inativo = conta("Cartão C", "cartao", 5, 12);
    executar(*estado, "UPDATE contas SET ativa = 0 WHERE id = ?1", {inativo});
    direto(inativo, 900, "2026-08");            // inativo: ainda deve e ainda toma o limite
    int64_t de_bia = conta("Cartão Bia", "cartao", 1, 10, criar_usuario("bia"));
    direto(de_bia, 12345, "2026-04");

    Json r = ok("compromissos_futuros");
    EXPECT_EQ(resumo_meses(r["meses"]),
              (std::vector<std::string>{
                  "2026-03 Cartão A:7800(vencido 7800) Cartão B:6000(vencido 1000) =13800",
                  "2026-04 Cartão A:10000 =10000", "2026-05 Cartão A:6000 =6000",
                  "2026-06 Cartão A:10000 =10000", "2026-07 =0", "2026-08 Cartão C:900 =900"}));
    EXPECT_EQ(r["meses"][0]["cartoes"][0]["cor"], "#2563eb");
    EXPECT_EQ(resumo_cartoes(r["cartoes"]),
              (std::vector<std::string>{"Cartão A 200000 33800 166200 1",
                                        "Cartão B 0 6000 -6000 0", "Cartão C 0 900 -900 0"}));
    for (const auto& c : ok("contas_listar", {{"todas", true}})) {
        if (c["tipo"] != "cartao") continue;
        auto limite = std::ranges::find(r["cartoes"], c["id"], [](const Json& l) { return l["cartao_id"]; });
        ASSERT_NE(limite, r["cartoes"].end());
        EXPECT_EQ((*limite)["comprometido"], -c["saldo_previsto"].get<int64_t>()) << c["nome"];
    }
}

// Placas, gráfico e tabelas na ordem da lista de contas: pelo nome, não pela criação.
TEST_F(Compromissos, CartoesNaOrdemDaListaDeContas) {
    int64_t primeiro = conta("Amarelo", "cartao", 5, 12);
    direto(primeiro, 100, "2026-04");
    direto(cartao_15_25, 200, "2026-04");
    Json r = ok("compromissos_futuros");
    std::vector<std::string> contas_listadas, limites, do_mes;
    for (const auto& c : ok("contas_listar", {{"todas", true}}))
        if (c["tipo"] == "cartao") contas_listadas.push_back(c["nome"]);
    for (const auto& c : r["cartoes"]) limites.push_back(c["nome"]);
    for (const auto& c : r["meses"][1]["cartoes"]) do_mes.push_back(c["nome"]);
    EXPECT_EQ(limites, contas_listadas);
    EXPECT_EQ(do_mes, (std::vector<std::string>{"Amarelo", "Cartão B"}));
}

TEST_F(Compromissos, SemNadaAPagarNaoHaMeses) {
    direto(cartao_1_10, 7000, "2026-02");  // vencida, mas paga
    gravar_lancamento(*estado, usuario,
                      {.tipo = "transferencia", .conta = banco, .valor = 7000,
                       .data = "2026-02-10", .destino = cartao_1_10, .fatura_ref = "2026-02"});
    Json r = ok("compromissos_futuros");
    EXPECT_TRUE(r["meses"].empty());
    EXPECT_EQ(resumo_cartoes(r["cartoes"]),
              (std::vector<std::string>{"Cartão A 0 0 0 0", "Cartão B 0 0 0 0"}));
}

// Uma referência estragada gravada por fora dos comandos é recusada com a mensagem, sem cair.
TEST_F(Compromissos, ReferenciaEstragadaNoArquivoRecusaSemCair) {
    direto(cartao_1_10, 1000, "zz-99");
    EXPECT_EQ(erro("compromissos_futuros"), "Referência de fatura inválida.");
}

TEST_F(Compromissos, SimulacaoDaCompraParcelada) {
    int64_t cartao = conta("Cartão 25/5", "cartao", 25, 5);
    limite(cartao, 500000);
    direto(cartao, 1000, "2026-05");
    direto(cartao, 2500, "2026-04");

    Json r = simular(cartao, 30001, 2, "2026-03-25");
    EXPECT_EQ(r["parcelas"], Json::parse(R"([
        {"numero": 1, "valor": 15001, "fatura_ref": "2026-05", "vencimento": "2026-05-05"},
        {"numero": 2, "valor": 15000, "fatura_ref": "2026-06", "vencimento": "2026-06-05"}])"));
    EXPECT_EQ(r["faturas"], Json::parse(R"([
        {"referencia": "2026-05", "atual": 1000, "nova": 16001},
        {"referencia": "2026-06", "atual": 0, "nova": 15000}])"));
    EXPECT_EQ(r["disponivel_depois"], 500000 - 2500 - 1000 - 30001);
}

TEST_F(Compromissos, MelhorDiaDeCompraAPartirDaData) {
    struct Caso {
        int64_t fechamento, vencimento;
        const char* data;
        int64_t dia, prazo;
    } casos[] = {
        {25, 5, "2026-03-10", 25, 41},   // compra no dia do fechamento já vai para a seguinte
        {25, 5, "2026-03-25", 25, 41},
        {1, 10, "2026-03-15", 1, 39},    // 1º de abril: fatura de maio, vence 10/05
        {31, 10, "2026-02-10", 1, 40},   // fevereiro não chega ao dia 31
        {10, 10, "2026-12-20", 10, 59},  // fechamento = vencimento: paga no mês seguinte
    };
    for (const auto& c : casos) {
        int64_t cartao = conta("Cartão", "cartao", c.fechamento, c.vencimento);
        Json r = simular(cartao, 1000, 1, c.data);
        EXPECT_EQ(r["melhor_dia"], c.dia) << c.fechamento << "/" << c.vencimento << " " << c.data;
        EXPECT_EQ(r["dias_ate_vencimento"], c.prazo)
            << c.fechamento << "/" << c.vencimento << " " << c.data;
    }
}

// As recusas são as da criação de uma compra; nada é gravado, nem quando a simulação dá certo.
TEST_F(Compromissos, RecusasIguaisAsDaCriacaoENadaGravado) {
    int64_t de_bia = conta("Cartão Bia", "cartao", 1, 10, criar_usuario("bia"));
    criar_compra_parcelada();
    std::ifstream arquivo(pasta.caminho() / "dados" / "zeviduzo.db", std::ios::binary);
    auto ler = [&] {
        arquivo.clear();
        arquivo.seekg(0);
        return std::string(std::istreambuf_iterator<char>(arquivo), {});
    };
    const std::string antes = ler();
    ASSERT_FALSE(antes.empty());

    struct Caso {
        int64_t cartao;
        int64_t valor;
        const char* data;
        const char* mensagem;
    } casos[] = {
        {de_bia, 1000, "2026-03-10", "Conta não encontrada."},
        {9999, 1000, "2026-03-10", "Conta não encontrada."},
        {cartao_1_10, 0, "2026-03-10", nullptr},
        {cartao_1_10, -5, "2026-03-10", nullptr},
        {cartao_1_10, 1000, "2026-02-30", nullptr},
        {cartao_1_10, 1000, "", nullptr},
        {banco, 1000, "2026-03-10", "Esta conta não é um cartão."},
    };
    for (const auto& c : casos) {
        Json s = {{"cartao_id", c.cartao}, {"valor", c.valor}, {"parcelas", 3}, {"data", c.data}};
        std::string simulada = erro("simular_compra", {{"s", s}});
        if (c.mensagem) {
            EXPECT_EQ(simulada, c.mensagem);
        }
        // Uma compra no banco é uma despesa comum: só ali a criação aceita o que a simulação recusa.
        if (c.cartao == banco) continue;
        Json compra = {{"tipo", "saida"}, {"conta_id", c.cartao}, {"valor", c.valor},
                       {"data", c.data}, {"parcelas", 3}, {"descricao", "x"}};
        EXPECT_EQ(simulada, erro("lancamento_criar", {{"l", compra}}))
            << c.cartao << " " << c.valor << " " << c.data;
    }
    simular(cartao_1_10, 50000, 12, "2026-03-31");
    EXPECT_TRUE(ler() == antes) << "a simulação mexeu no arquivo";
}

// A simulação e a compra de verdade têm de dar as mesmas parcelas, faturas e limite, em
// cartões, datas e parcelas sorteados (fins de mês, fevereiro, dias 29 a 31, fechamento igual
// ao vencimento).
TEST_F(Compromissos, SimulacaoIgualACompraDeVerdade) {
    std::mt19937 sorteio(20261215);
    auto entre = [&](int64_t a, int64_t b) {
        return std::uniform_int_distribution<int64_t>(a, b)(sorteio);
    };
    const int64_t dias_marcados[] = {1, 28, 29, 30, 31};
    for (int rodada = 0; rodada < 100; ++rodada) {
        int64_t fechamento = entre(0, 3) == 0 ? dias_marcados[entre(0, 4)] : entre(1, 31);
        int64_t vencimento = entre(0, 4) == 0 ? fechamento : entre(1, 31);
        int64_t cartao = conta("Cartão", "cartao", fechamento, vencimento);
        limite(cartao, entre(0, 1) * entre(0, 10000000));
        if (entre(0, 1)) direto(cartao, entre(1, 90000), "2026-05");

        int64_t ano = entre(2025, 2028), mes = entre(1, 12);
        int64_t dia = std::min<int64_t>(entre(0, 1) ? dias_marcados[entre(0, 4)] : entre(1, 31),
                                        dias_no_mes(ano, static_cast<int>(mes)));
        std::string data = escrever_data(Data{ano, static_cast<int>(mes), static_cast<int>(dia)});
        int64_t parcelas = entre(0, 2) == 0 ? entre(1, 3) : entre(1, 120);
        int64_t quanto = entre(1, 100000000);
        std::string caso = std::to_string(fechamento) + "/" + std::to_string(vencimento) + " " +
                           data + " " + std::to_string(quanto) + " em " + std::to_string(parcelas);

        Json s = simular(cartao, quanto, parcelas, data.c_str());
        int64_t ultimo =
            std::stoll(valor(*estado, "SELECT COALESCE(MAX(id), 0) FROM lancamentos"));
        criar({{"tipo", "saida"}, {"conta_id", cartao}, {"valor", quanto}, {"data", data},
               {"parcelas", parcelas}, {"descricao", "Compra"}});
        Json gravadas = linhas(*estado,
                               "SELECT parcela_num AS numero, valor, fatura_ref FROM lancamentos "
                               "WHERE id > ?1 ORDER BY parcela_num",
                               {ultimo});
        ASSERT_EQ(gravadas.size(), s["parcelas"].size()) << caso;
        Json faturas = ok("faturas_listar", {{"cartao", cartao}});
        for (std::size_t j = 0; j < gravadas.size(); ++j) {
            const Json& p = s["parcelas"][j];
            EXPECT_EQ(p["numero"], gravadas[j]["numero"]) << caso;
            EXPECT_EQ(p["valor"], gravadas[j]["valor"]) << caso;
            EXPECT_EQ(p["fatura_ref"], gravadas[j]["fatura_ref"]) << caso;
            const Json& f = s["faturas"][j];
            auto listada = std::ranges::find_if(
                faturas, [&](const Json& x) { return x["referencia"] == f["referencia"]; });
            ASSERT_NE(listada, faturas.end()) << caso;
            EXPECT_EQ(f["nova"], (*listada)["total"]) << caso;
            EXPECT_EQ(p["vencimento"], (*listada)["vencimento"]) << caso;
        }
        Json cartoes = ok("compromissos_futuros")["cartoes"];
        auto depois = std::ranges::find_if(
            cartoes, [&](const Json& c) { return c["cartao_id"] == cartao; });
        ASSERT_NE(depois, cartoes.end()) << caso;
        EXPECT_EQ(s["disponivel_depois"], (*depois)["disponivel"]) << caso;
    }
}

}  // namespace
