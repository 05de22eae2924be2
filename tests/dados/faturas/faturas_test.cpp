/*
 * Checks how card statements are listed, itemised and paid. Entries are usually written straight
 * to the state with a chosen statement reference, so grouping can be tested apart from the rules
 * that pick the reference; the last test goes through the real creation command instead. Each
 * listed statement is flattened to one line of text, which lets a whole list be compared at once.
 * Status depends on the state's fixed date, so a test that moves hoje_fixo must list again
 * afterwards to see the effect.
 */
#include <vector>

#include "apoio/lancamentos.hpp"

namespace {

// "referência total/pago fechamento..vencimento status", uma por fatura, na ordem listada.
std::vector<std::string> resumo(const Json& faturas) {
    // Amounts are dumped as bare numbers, while text fields are extracted first because dumping
    // them would add quotation marks.
    std::vector<std::string> linhas;
    for (const auto& f : faturas)
        linhas.push_back(f["referencia"].get<std::string>() + " " + f["total"].dump() + "/" +
                         f["pago"].dump() + " " + f["fechamento"].get<std::string>() + ".." +
                         f["vencimento"].get<std::string>() + " " + f["status"].get<std::string>());
    return linhas;
}

// Both writing helpers use one fixed date, so the reference they are given, not the date, decides
// which statement a row lands in.
class Faturas : public TesteLancamentos {
  protected:
    std::vector<std::string> listar(int64_t cartao) {
        return resumo(ok("faturas_listar", {{"cartao", cartao}}));
    }
    // Passing "entrada" as the type records a refund, which lowers the statement's total.
    void compra(int64_t cartao, int64_t valor, const char* ref, const char* tipo = "saida") {
        gravar_lancamento(*estado, usuario,
                          {.tipo = tipo,
                           .conta = cartao,
                           .valor = valor,
                           .data = "2026-03-01",
                           .fatura_ref = ref});
    }
    // A payment is a transfer from the bank account into the card; it adds to the paid amount and
    // leaves the total alone.
    void pagamento(int64_t cartao, int64_t valor, const char* ref) {
        gravar_lancamento(*estado, usuario,
                          {.tipo = "transferencia",
                           .conta = banco,
                           .valor = valor,
                           .data = "2026-03-01",
                           .destino = cartao,
                           .fatura_ref = ref});
    }
};

TEST_F(Faturas, CartaoSemLancamentosListaSoAFaturaAtual) {
    // Sem dias gravados, o cartão fecha no dia 1 e vence no dia 10.
    int64_t sem_dias = conta("Cartão", "cartao");
    int64_t dias_1_10 = conta("Cartão", "cartao", 1, 10);
    std::vector<std::string> esperado{"2026-04 0/0 2026-04-01..2026-04-10 aberta"};
    EXPECT_EQ(listar(sem_dias), esperado);
    EXPECT_EQ(listar(dias_1_10), esperado);

    // No último dia de um mês mais curto que o dia de fechamento, a fatura vazia já fechou hoje.
    estado->hoje_fixo = "2026-04-30";
    // Due day 10 is before closing day 31, so the 2026-05 statement closes in April, where 31 is
    // cut to 30. It is closed with nothing owed, which reads as paid.
    EXPECT_EQ(listar(conta("Cartão", "cartao", 31, 10)),
              std::vector<std::string>{"2026-05 0/0 2026-04-30..2026-05-10 paga"});
}

TEST_F(Faturas, ContaQueNaoECartaoOuDeOutroUsuario) {
    int64_t de_bia = conta("Cartão", "cartao", 5, 15, criar_usuario("bia"));
    EXPECT_EQ(erro("faturas_listar", {{"cartao", banco}}), "Esta conta não é um cartão.");
    // Another user's card and an id that does not exist share one message, while the user's own
    // account of the wrong type gets a different one.
    EXPECT_EQ(erro("faturas_listar", {{"cartao", de_bia}}), "Conta não encontrada.");
    EXPECT_EQ(erro("faturas_listar", {{"cartao", 9999}}), "Conta não encontrada.");
}

TEST_F(Faturas, ParcelasFuturasVemPrimeiroESomasPorReferencia) {
    int64_t cartao = conta("Cartão", "cartao", 1, 10);
    for (const char* ref : {"2026-05", "2026-06", "2026-07"}) compra(cartao, 10000, ref);
    compra(cartao, 2500, "2026-02");
    compra(cartao, 500, "2026-02", "entrada");
    // Transferência saindo do cartão não entra no total.
    gravar_lancamento(*estado, usuario,
                      {.tipo = "transferencia",
                       .conta = cartao,
                       .valor = 700,
                       .data = "2026-03-01",
                       .destino = banco,
                       .fatura_ref = "2026-02"});
    pagamento(cartao, 1000, "2026-02");
    // Newest first. 2026-04 is the current statement and appears even when empty, but 2026-03 has
    // no entries and is skipped. February totals 2500 - 500 = 2000 with 1000 paid, and it is
    // overdue because its due date has passed.
    EXPECT_EQ(listar(cartao), (std::vector<std::string>{
                                  "2026-07 10000/0 2026-07-01..2026-07-10 aberta",
                                  "2026-06 10000/0 2026-06-01..2026-06-10 aberta",
                                  "2026-05 10000/0 2026-05-01..2026-05-10 aberta",
                                  "2026-04 0/0 2026-04-01..2026-04-10 aberta",
                                  "2026-02 2000/1000 2026-02-01..2026-02-10 vencida",
                              }));
}

TEST_F(Faturas, PagamentoSemComprasExcessoEEstorno) {
    int64_t cartao = conta("Cartão", "cartao", 1, 10);
    pagamento(cartao, 5000, "2026-05");  // só pagamento
    compra(cartao, 10000, "2026-04");    // paga a mais
    pagamento(cartao, 15000, "2026-04");
    compra(cartao, 3000, "2026-03", "entrada");  // só estorno
    // Covering a positive total makes April paid before it closes. May has a payment but no
    // purchases, so it stays open until closing. The credit balance in March owes nothing and
    // counts as paid once closed.
    EXPECT_EQ(listar(cartao), (std::vector<std::string>{
                                  "2026-05 0/5000 2026-05-01..2026-05-10 aberta",
                                  "2026-04 10000/15000 2026-04-01..2026-04-10 paga",
                                  "2026-03 -3000/0 2026-03-01..2026-03-10 paga",
                              }));
    estado->hoje_fixo = "2026-05-01";
    // May closes on this very day, so 2026-06 becomes the current statement, takes index 0 and
    // pushes May to index 1.
    EXPECT_EQ(listar(cartao)[1], "2026-05 0/5000 2026-05-01..2026-05-10 paga");
}

TEST_F(Faturas, DatasDeFechamentoEVencimento) {
    // The reference is the month of the due date. A due day after the closing day keeps both in
    // one month; otherwise closing falls in the month before, even with equal days: 10/10 for
    // 2026-05 closes on 2026-04-10. Days beyond the end of a month are cut to its last day, so 31
    // becomes 28 February, or 29 in 2024, and January's closing can fall in the previous year.
    struct Caso {
        int64_t fechamento, vencimento;
        const char* ref;
        const char* datas;
    } casos[] = {
        {10, 10, "2026-05", "2026-04-10..2026-05-10"},
        {25, 5, "2026-04", "2026-03-25..2026-04-05"},
        {5, 15, "2026-04", "2026-04-05..2026-04-15"},
        {31, 10, "2026-03", "2026-02-28..2026-03-10"},
        {31, 31, "2024-03", "2024-02-29..2024-03-31"},
        {15, 31, "2026-04", "2026-04-15..2026-04-30"},
        {20, 5, "2026-01", "2025-12-20..2026-01-05"},
    };
    for (const auto& c : casos) {
        int64_t cartao = conta("Cartão", "cartao", c.fechamento, c.vencimento);
        // A statement that is not the current one is listed only if it has entries, so each case
        // needs one purchase in its reference.
        compra(cartao, 100, c.ref);
        auto faturas = ok("faturas_listar", {{"cartao", cartao}});
        // The current statement may be listed as well, so the wanted one is found by reference,
        // and the flag catches the case where it is absent.
        bool achou = false;
        for (const auto& f : faturas)
            if (f["referencia"] == c.ref) {
                achou = true;
                EXPECT_EQ(
                    f["fechamento"].get<std::string>() + ".." + f["vencimento"].get<std::string>(),
                    c.datas)
                    << c.fechamento << "/" << c.vencimento << " " << c.ref;
            }
        EXPECT_TRUE(achou) << c.ref;
    }
}

TEST_F(Faturas, StatusNasFronteirasDoFechamentoEDoVencimento) {
    // Fatura 2026-04 fecha em 10/04 e vence em 20/04.
    int64_t cartao = conta("Cartão", "cartao", 10, 20);
    int64_t quitado = conta("Cartão", "cartao", 10, 20);
    int64_t parcial = conta("Cartão", "cartao", 10, 20);
    for (int64_t c : {cartao, quitado, parcial}) compra(c, 10000, "2026-04");
    pagamento(quitado, 10000, "2026-04");
    pagamento(parcial, 9999, "2026-04");
    // The closing day itself already counts as closed, the due day is still in time, and the day
    // after it is overdue. Paying 9999 of 10000 changes nothing, while full payment reads as paid
    // on all four dates, even before closing.
    struct Caso {
        const char* hoje;
        const char* sem_pagamento;
        const char* parcial;
    } casos[] = {
        {"2026-04-09", "aberta", "aberta"},
        {"2026-04-10", "fechada", "fechada"},
        {"2026-04-20", "fechada", "fechada"},
        {"2026-04-21", "vencida", "vencida"},
    };
    // Returns a marker text if the statement is not listed, so the comparison fails with a
    // readable value.
    auto status = [&](int64_t c) {
        for (const auto& f : ok("faturas_listar", {{"cartao", c}}))
            if (f["referencia"] == "2026-04") return f["status"].get<std::string>();
        return std::string("ausente");
    };
    for (const auto& c : casos) {
        estado->hoje_fixo = c.hoje;
        EXPECT_EQ(status(cartao), c.sem_pagamento) << c.hoje;
        EXPECT_EQ(status(parcial), c.parcial) << c.hoje;
        EXPECT_EQ(status(quitado), "paga") << c.hoje;
    }
}

TEST_F(Faturas, ReferenciaGravadaIlegivelRecusaALista) {
    int64_t cartao = conta("Cartão", "cartao", 1, 10);
    // Written directly, this month 13 reaches storage. One such row makes the whole listing fail
    // instead of being left out.
    compra(cartao, 100, "2026-13");
    EXPECT_EQ(erro("faturas_listar", {{"cartao", cartao}}), "Referência de fatura inválida.");
}

TEST_F(Faturas, ItensDaFaturaDoMaisAntigoComPagamentos) {
    int64_t cartao = conta("Cartão", "cartao", 1, 10);
    int64_t outro = conta("Cartão", "cartao", 1, 10);
    auto lanc = [&](const char* tipo, int64_t conta, const char* data, const char* ref,
                    std::optional<int64_t> destino = std::nullopt) {
        return gravar_lancamento(*estado, usuario,
                                 {.tipo = tipo,
                                  .conta = conta,
                                  .valor = 100,
                                  .data = data,
                                  .destino = destino,
                                  .fatura_ref = ref});
    };
    // Written before the older purchase on purpose: a list in order of creation would put this one
    // first.
    int64_t tardia = lanc("saida", cartao, "2026-03-10", "2026-04");
    int64_t cedo = lanc("saida", cartao, "2026-03-02", "2026-04");
    int64_t pagamento = lanc("transferencia", banco, "2026-03-05", "2026-04", cartao);
    int64_t estorno = lanc("entrada", cartao, "2026-03-10", "2026-04");
    // These three must stay out of the result: another statement of the same card, a purchase on
    // another card, and a transfer that leaves another card.
    lanc("saida", cartao, "2026-03-03", "2026-05");
    lanc("saida", outro, "2026-03-03", "2026-04");
    lanc("transferencia", outro, "2026-03-03", "2026-04", banco);

    auto itens = ok("fatura_itens", {{"cartao", cartao}, {"referencia", "2026-04"}});
    std::vector<int64_t> ids;
    for (const auto& i : itens) ids.push_back(i["id"]);
    // Sorted by date, and by creation where dates are equal: tardia and estorno are both from 10
    // March, and tardia was written first.
    EXPECT_EQ(ids, (std::vector<int64_t>{cedo, pagamento, tardia, estorno}));
    EXPECT_EQ(itens[1]["conta_destino_id"], cartao);
    EXPECT_EQ(itens[1]["conta_nome"], "Banco");
    // A reference without entries gives an empty list, not an error.
    EXPECT_TRUE(ok("fatura_itens", {{"cartao", cartao}, {"referencia", "2026-09"}}).empty());
}

TEST_F(Faturas, PagarLeAReferenciaAntesDeTudoEGravaAAAAMM) {
    int64_t cartao = conta("Cartão", "cartao", 1, 10);
    auto pagar = [&](const char* referencia, int64_t valor = 5000) {
        return Json{{"p",
                     {{"cartao_id", cartao},
                      {"conta_id", banco},
                      {"referencia", referencia},
                      {"valor", valor},
                      {"data", "2026-03-20"}}}};
    };
    struct Caso {
        Json args;
        const char* mensagem;
    } recusas[] = {
        {pagar("2026-13"), "Referência de fatura inválida."},
        {pagar("marco"), "Referência de fatura inválida."},
        {pagar("2026-03", 0), "Informe um valor maior que zero."},
    };
    for (const auto& c : recusas) EXPECT_EQ(erro("fatura_pagar", c.args), c.mensagem);
    // With no user logged in, the unreadable reference is still what gets reported, while a
    // readable one reaches the session check. That fixes the order: reference first, then session.
    ASSERT_TRUE(definir_usuario(*estado, std::nullopt));
    EXPECT_EQ(erro("fatura_pagar", pagar("marco")), "Referência de fatura inválida.");
    EXPECT_EQ(erro("fatura_pagar", pagar("2026-3")), "Sessão expirada. Entre novamente.");
    entrar(usuario);
    // None of the refused payments above may have left an entry.
    EXPECT_TRUE(tudo().empty());

    // The month is sent without its leading zero but stored with it, as the search for "2026-03"
    // and the "03/2026" in the description show.
    EXPECT_TRUE(ok("fatura_pagar", pagar("2026-3")).is_null());
    auto itens = ok("fatura_itens", {{"cartao", cartao}, {"referencia", "2026-03"}});
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0]["descricao"], "Pagamento da fatura 03/2026");
    EXPECT_EQ(itens[0]["tipo"], "transferencia");
    EXPECT_EQ(itens[0]["conta_id"], banco);
    EXPECT_EQ(itens[0]["valor"], 5000);
    EXPECT_EQ(itens[0]["data"], "2026-03-20");
    // The list runs from newest to oldest, so the March statement is the last one. It closed on 1
    // March with no purchases, hence paid.
    EXPECT_EQ(listar(cartao).back(), "2026-03 0/5000 2026-03-01..2026-03-10 paga");
}

TEST_F(Faturas, CompraParceladaPelaCriacaoEPagamentoDeUmaFatura) {
    int64_t cartao = conta("Cartão", "cartao", 10, 20);
    // 30001 does not divide by 3, and the extra cent goes to the first instalment: 10001, 10000,
    // 10000. The purchase on 12 March comes after the closing on the 10th, so the first instalment
    // falls in 2026-04.
    ok("lancamento_criar", {{"l",
                             {{"tipo", "saida"},
                              {"conta_id", cartao},
                              {"descricao", "Geladeira"},
                              {"valor", 30001},
                              {"data", "2026-03-12"},
                              {"parcelas", 3}}}});
    // Lies between April's closing on the 10th and its due date on the 20th, so that statement is
    // closed but not overdue.
    estado->hoje_fixo = "2026-04-15";
    EXPECT_EQ(listar(cartao), (std::vector<std::string>{
                                  "2026-06 10000/0 2026-06-10..2026-06-20 aberta",
                                  "2026-05 10000/0 2026-05-10..2026-05-20 aberta",
                                  "2026-04 10001/0 2026-04-10..2026-04-20 fechada",
                              }));
    ok("fatura_pagar", {{"p",
                         {{"cartao_id", cartao},
                          {"conta_id", banco},
                          {"referencia", "2026-4"},
                          {"valor", 10001},
                          {"data", "2026-04-15"}}}});
    EXPECT_EQ(listar(cartao)[2], "2026-04 10001/10001 2026-04-10..2026-04-20 paga");
    // The two items are the first instalment and the payment itself.
    EXPECT_EQ(ok("fatura_itens", {{"cartao", cartao}, {"referencia", "2026-04"}}).size(), 2u);
}

}  // namespace
