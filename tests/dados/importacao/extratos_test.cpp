// Extratos brasileiros de verdade, cada um num arquivo pequeno, do arquivo à fatura: a leitura
// pela superfície (importar_ler), a prévia e a confirmação num arquivo SQLite de verdade.
#include <gtest/gtest.h>

#include "importacao_apoio.hpp"

namespace fs = std::filesystem;

namespace {

// Drives the import commands from the raw bytes of a bank statement to the resulting card
// invoices. Reading cases go through ler, which writes a file and calls importar_ler, and resumo,
// which flattens the answer into one string to compare. Row cases skip the file: pedido wraps rows
// built by linha, and previa and confirmar send them to the preview or to the write. What was
// stored is then checked through faturas or direct SQL on the test database.
class Extratos : public TesteImportacao {
  protected:
    // The extra fields in mais go to the command beside the path, so a case can add inverter or
    // conta_id. The path is set last and replaces a caminho the caller might have put there.
    Json ler(const std::string& bytes, Json mais = Json::object()) {
        auto arquivo = pasta.caminho() / ("extrato" + std::to_string(++arquivos) + ".txt");
        gravar_arquivo(arquivo, bytes);
        mais["caminho"] = arquivo.string();
        return ok("importar_ler", mais);
    }

    // As linhas lidas como "data valor descrição [n/m]", e os avisos.
    static std::string resumo(const Json& lida) {
        // Amounts are signed cents, so -12,50 prints as -1250. Every row ends in "; " and every
        // warning in a space, which is why the expected strings end with trailing blanks.
        std::string r;
        for (const auto& e : lida["extratos"])
            for (const auto& l : e["linhas"]) {
                r += l["data"].get<std::string>() + " " + std::to_string(l["valor"].get<int64_t>()) +
                     " " + l["descricao"].get<std::string>();
                // Rows without an installment carry a null here; indexing into it for numero would
                // fail, so the suffix is added only when there is one.
                if (!l["parcela"].is_null())
                    r += " [" + std::to_string(l["parcela"]["numero"].get<int>()) + "/" +
                         std::to_string(l["parcela"]["total"].get<int>()) + "]";
                r += "; ";
            }
        for (const auto& a : lida["avisos"]) r += "aviso: " + a.get<std::string>() + " ";
        return r;
    }

    Json pedido(int64_t conta, const Json& linhas, Json mais = Json::object()) {
        // The account and the rows are written after the caller's extras and replace fields of the
        // same name. The command expects everything under the single key "i".
        mais["conta_id"] = conta;
        mais["linhas"] = linhas;
        return {{"i", mais}};
    }
    Json previa(int64_t conta, const Json& linhas) {
        return ok("importar_previa", pedido(conta, linhas));
    }
    Json confirmar(int64_t conta, const Json& linhas, Json mais = Json::object()) {
        return ok("importar_confirmar", pedido(conta, linhas, mais));
    }
    // Cada fatura do cartão como "ref total status".
    std::string faturas(int64_t conta) {
        // The text keeps the order in which faturas_listar answers, so the expected strings check
        // that order too, with the latest invoice first.
        std::string r;
        for (const auto& f : ok("faturas_listar", {{"cartao", conta}}))
            r += f["referencia"].get<std::string>() + " " +
                 std::to_string(f["total"].get<int64_t>()) + " " + f["status"].get<std::string>() +
                 "; ";
        return r;
    }

    // Raised before each file name is built, so two reads in one test get extrato1.txt and
    // extrato2.txt and do not overwrite each other.
    int arquivos = 0;
};

TEST_F(Extratos, PlanilhasEArquivosComoOsBancosPublicam) {
    // An amount of 5000 nines cannot fit in int64_t. The row has to become a warning that quotes
    // just the first 40 digits and an ellipsis, not the whole value.
    std::string digitos(5000, '9');
    // compras_positivas defaults to false, so the cases that leave it out also check that the
    // file's signs were kept. Where it is true the signs are flipped: a purchase of 12.50 becomes
    // -1250 and the payment of -500.00 becomes 50000.
    struct {
        const char* caso;
        std::string bytes;
        std::string linhas;
        bool compras_positivas = false;
    } casos[] = {
        {"fatura com compras positivas e o pagamento negativo",
         "date,category,title,amount\n2026-03-02,restaurante,Padaria,12.50\n"
         "2026-03-03,transporte,Uber,23.90\n2026-03-05,,Pagamento recebido,-500.00\n"
         "2026-03-06,casa,Loja X - Parcela 3/10,99.00\n",
         "2026-03-02 -1250 Padaria; 2026-03-03 -2390 Uber; 2026-03-05 50000 Pagamento recebido; "
         "2026-03-06 -9900 Loja X - Parcela 3/10 [3/10]; ",
         true},
        {"valor em reais ganha do em dólar; coluna de parcela",
         "Data;Estabelecimento;Portador;Valor (em US$);Valor (em R$);Parcela\n"
         "02/03/2026;AMAZON;ANA;10,00;52,00;Única\n03/03/2026;LOJA Y;ANA;0,00;100,00;3/10\n"
         "04/03/2026;PAGAMENTO EFETUADO;ANA;0,00;-300,00;\n",
         "2026-03-02 -5200 AMAZON; 2026-03-03 -10000 LOJA Y [3/10]; "
         "2026-03-04 30000 PAGAMENTO EFETUADO; ",
         true},
        {"linhas de saldo não são movimento",
         "Data;Histórico;Valor\n01/03/2026;Saldo Anterior;1.000,00\n02/03/2026;MERCADO;-50,00\n"
         "02/03/2026;S A L D O;950,00\n03/03/2026;Saldo do dia;950,00\n",
         "2026-03-02 -5000 MERCADO; aviso: Linha 2 ignorada: saldo, não é movimento (\"Saldo "
         "Anterior\"). aviso: Linha 4 ignorada: saldo, não é movimento (\"S A L D O\"). aviso: "
         "Linha 5 ignorada: saldo, não é movimento (\"Saldo do dia\"). "},
        {"resumo da conta antes do título",
         "Extrato de conta corrente\nAgência: 0001;Conta: 12345-6\nPeríodo: 01/03/2026 a "
         "31/03/2026\nSaldo em 31/03/2026;1.234,56\n\nData;Lançamento;Valor (R$)\n"
         "01/03/2026;PIX RECEBIDO;100,00\n02/03/2026;PADARIA;-7,50\n",
         "2026-03-01 10000 PIX RECEBIDO; 2026-03-02 -750 PADARIA; "},
        {"marcadores de parcela e valores com D, C e parênteses",
         "Data;Descrição;Valor\n05/10/2026;UBER 05/10;10,00 D\n20/03/2026;LOJA Z 05/10;-(20,00)\n"
         "21/03/2026;MOVEIS Parcela 3 de 10;30,00D\n22/03/2026;TV Parc. 4 de 12;40,00 D\n"
         "23/03/2026;ESTORNO;5,00 C\n",
         "2026-10-05 -1000 UBER 05/10; 2026-03-20 -2000 LOJA Z 05/10 [5/10]; 2026-03-21 -3000 "
         "MOVEIS Parcela 3 de 10 [3/10]; 2026-03-22 -4000 TV Parc. 4 de 12 [4/12]; 2026-03-23 500 "
         "ESTORNO; "},
        {"OFX com CDATA, MEMO que é código, saldo e um valor de milhares de dígitos",
         "<OFX><CREDITCARDMSGSRSV1><CCSTMTRS><CURDEF>BRL<CCACCTFROM><ACCTID>77</CCACCTFROM>"
         "<BANKTRANLIST><STMTTRN><DTPOSTED>20260301<TRNAMT>-10.00<FITID>a<NAME><![CDATA[LOJA "
         "<A&B>]]></NAME><MEMO><![CDATA[]]></MEMO></STMTTRN><STMTTRN><DTPOSTED>20260302<TRNAMT>"
         "-20.00<FITID>b<NAME>FARMACIA<MEMO>000123456</STMTTRN><STMTTRN><DTPOSTED>20260303"
         "<TRNAMT>500.00<FITID>c<MEMO>SALDO ANTERIOR</STMTTRN><STMTTRN><DTPOSTED>20260304"
         "<TRNAMT>" + digitos + "<FITID>d<MEMO>X</STMTTRN></BANKTRANLIST></CCSTMTRS>"
         "</CREDITCARDMSGSRSV1></OFX>",
         "2026-03-01 -1000 LOJA <A&B>; 2026-03-02 -2000 FARMACIA; aviso: Transação c ignorada: "
         "saldo, não é movimento (\"SALDO ANTERIOR\"). aviso: Transação d ignorada: valor "
         "ilegível (\"" + std::string(40, '9') + "…\"). "},
        {"OFX em outra moeda",
         "<OFX><STMTRS><CURDEF>USD<BANKACCTFROM><ACCTID>88</BANKACCTFROM><STMTTRN><DTPOSTED>"
         "20260301<TRNAMT>-3.50<FITID>u<MEMO>COFFEE</STMTTRN></STMTRS></OFX>",
         "2026-03-01 -350 COFFEE; aviso: O extrato da conta \"88\" está em \"USD\", não em "
         "reais: os valores entram como estão no arquivo. "},
    };
    for (const auto& c : casos) {
        // Only the path is sent, with no account and no chosen columns, so the columns and the
        // sign convention have to be worked out from the file itself.
        auto lida = ler(c.bytes);
        EXPECT_EQ(resumo(lida), c.linhas) << c.caso;
        EXPECT_EQ(lida["compras_positivas"], c.compras_positivas) << c.caso;
    }
    // A pessoa discorda da leitura: "Inverter sinais" lê de novo com os sinais do arquivo.
    auto como_esta = ler(casos[0].bytes, {{"inverter", false}});
    EXPECT_EQ(como_esta["compras_positivas"], false);
    // The same first row came out as -1250 when the sign was guessed; with inverter set to false
    // the 12.50 of the file stays 1250.
    EXPECT_EQ(como_esta["extratos"][0]["linhas"][0]["valor"], 1250);
}

// No navegador a página manda os bytes; sem colunas reconhecidas, a leitura volta com a
// amostra para a pessoa escolher, e a escolha vale.
TEST_F(Extratos, BytesEnviadosEColunasDesconhecidas) {
    // "quando;o que;quanto\n01/03/2026;CAFE;-3,00\n" em base64.
    std::string base64 = "cXVhbmRvO28gcXVlO3F1YW50bwowMS8wMy8yMDI2O0NBRkU7LTMsMDAK";
    // The test creates no planilha.csv: the rows come from conteudo, and caminho is just a name
    // beside it.
    auto lida = ok("importar_ler", {{"caminho", "planilha.csv"}, {"conteudo", base64}});
    EXPECT_TRUE(lida["colunas"].is_null());
    EXPECT_EQ(lida["extratos"], Json::array());
    // The sample holds the raw cells as text, first line included, because nothing has yet decided
    // whether that line is a title or a movement.
    EXPECT_EQ(lida["amostra"].dump(), R"([["quando","o que","quanto"],["01/03/2026","CAFE","-3,00"]])");
    // Column numbers count from zero, so data 0, descricao 1 and valor 2 point at "quando", "o
    // que" and "quanto". The same bytes are sent again with the choice.
    auto escolhida = ok("importar_ler", {{"caminho", "planilha.csv"},
                                        {"conteudo", base64},
                                        {"colunas", {{"data", 0}, {"descricao", 1}, {"valor", 2}}}});
    EXPECT_EQ(resumo(escolhida), "2026-03-01 -300 CAFE; ");
    EXPECT_EQ(erro("importar_ler", {{"caminho", "x"}, {"conteudo", "não é base64"}}),
              "Não foi possível ler o arquivo do extrato.");
}

// Colunas feitas à mão não ficam lembradas para quebrar as leituras seguintes; um mapa
// estragado já gravado é esquecido.
TEST_F(Extratos, ColunasLembradasSempreConferidas) {
    auto planilha = "Data;Descrição;Valor\n01/03/2026;CAFE;-3,00\n";
    // The row list is empty, so the refusal can only come from column 999999 and not from a bad
    // row.
    EXPECT_EQ(erro("importar_confirmar",
                   pedido(banco, Json::array(), {{"colunas", {{"data", 999999}, {"descricao", 1},
                                                              {"valor", 2}}}})),
              "Coluna inválida.");
    // The map goes straight into the table because importar_confirmar refuses it, as checked just
    // above. This plants a stored map that points beyond the three columns of the sheet.
    executar(*estado, "INSERT INTO importacao_colunas (conta_id, mapa) VALUES (" +
                          std::to_string(banco) +
                          ", '{\"data\": 999999, \"descricao\": 1, \"valor\": 2}')");
    // Passing conta_id is what brings the stored map into play. The expected row can only appear
    // if that map is dropped and the columns are found again from the titles.
    auto lida = ler(planilha, {{"conta_id", banco}});
    EXPECT_EQ(resumo(lida), "2026-03-01 -300 CAFE; ");
}

// Linhas feitas à mão são conferidas como os leitores conferem, antes de qualquer conta: nada
// de 120 parcelas de "1/121", de "5/3", nem de um valor que estoura em 4 parcelas.
TEST_F(Extratos, LinhasFeitasAMaoConferidas) {
    // In 1/121 the number is within the total, so it is the total itself that is too large. The
    // 1/4 case picks its amount for the overflow: (2^62 + 250) * 4 is 2^64 + 1000, which wrapped
    // to 64 bits would look like a harmless 1000 cents. The limit therefore has to be tested on
    // the row's amount before it is multiplied.
    struct {
        Json linha;
        const char* mensagem;
    } casos[] = {
        {linha("2026-03-10", "LOJA 1/121", -1000, "x1", {{"numero", 1}, {"total", 121}}),
         "Parcela inválida numa linha do extrato: 1/121."},
        {linha("2026-03-10", "LOJA 5/3", -1000, "x2", {{"numero", 5}, {"total", 3}}),
         "Parcela inválida numa linha do extrato: 5/3."},
        {linha("2026-03-10", "LOJA 0/3", -1000, "x3", {{"numero", 0}, {"total", 3}}),
         "Parcela inválida numa linha do extrato: 0/3."},
        {linha("2026-03-10", "LOJA 1/4", -(int64_t{1} << 62) - 250, "x4",
               {{"numero", 1}, {"total", 4}}),
         "O valor máximo é R$ 10.000.000.000,00."},
        {linha("2026-03-10", "ZERO", 0, "x5"), "Informe um valor maior que zero."},
    };
    for (const auto& c : casos)
        for (auto comando : {"importar_previa", "importar_confirmar"}) {
            // Preview and confirmation must refuse with the same message, so a bad row cannot pass
            // one and be caught only by the other.
            EXPECT_EQ(erro(comando, pedido(cartao, Json::array({c.linha}))), c.mensagem)
                << c.linha;
            // Counted after each command and not once at the end, so a stray write is reported
            // with the row that caused it. The count comes back as text, hence "0".
            EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM lancamentos"), "0");
        }
}

// R$ 1.000,00 em 3: a parcela que leva o centavo da divisão é a mesma compra. Em qualquer
// ordem de importação, uma compra só, e cada fatura mostra o que o banco disse.
TEST_F(Extratos, CentavoDaDivisaoEmQualquerOrdem) {
    // 33334 + 33333 + 33333 = 100000 cents, with the extra cent on the first installment. Each
    // array stands for one monthly statement holding one row, and the index is the installment
    // number minus one.
    Json faturas_do_banco[] = {
        Json::array({linha("2026-01-20", "GELADEIRA 01/03", -33334, "j", {{"numero", 1}, {"total", 3}})}),
        Json::array({linha("2026-02-20", "GELADEIRA 02/03", -33333, "f", {{"numero", 2}, {"total", 3}})}),
        Json::array({linha("2026-03-20", "GELADEIRA 03/03", -33333, "m", {{"numero", 3}, {"total", 3}})}),
    };
    // The orders start at a different installment each time: from the first, from the last and
    // from the middle. The last two also need earlier installments to be added to a purchase that
    // already exists.
    for (auto ordem : {std::array{0, 1, 2}, std::array{2, 0, 1}, std::array{1, 2, 0}}) {
        // A new card for each order keeps the purchases of the previous round from matching these
        // rows.
        auto c = gravar_conta(*estado, ana, "Cartão", "cartao", 3, 10);
        for (int k : ordem) confirmar(c, faturas_do_banco[k]);
        // The second pass runs after all three statements are in, so it also checks that a later
        // import did not undo the match of an earlier one.
        for (int k : ordem) EXPECT_EQ(confirmar(c, faturas_do_banco[k])["criados"], 0);
        // A purchase on 20 January falls after the closing on day 3 and goes to the 2026-02
        // invoice. The inner SELECT sorts by installment before group_concat joins the rows.
        // Importing the first statement first must still end with 33333 in the other two
        // installments, although their amounts differ from its 33334.
        EXPECT_EQ(valor(*estado, "SELECT group_concat(parcela_num || ':' || fatura_ref || ':' || "
                                 "valor, ' ') FROM (SELECT * FROM lancamentos WHERE conta_id = " +
                                     std::to_string(c) + " ORDER BY parcela_num)"),
                  "1:2026-02:33334 2:2026-03:33333 3:2026-04:33333")
            << ordem[0] << ordem[1] << ordem[2];
        // The three installments must share one grupo; more than one would mean the cent of
        // difference split the purchase.
        EXPECT_EQ(valor(*estado, "SELECT COUNT(DISTINCT grupo) FROM lancamentos WHERE conta_id = " +
                                     std::to_string(c)),
                  "1");
    }
}

// O primeiro extrato de um cartão: as parcelas de antes dele são de faturas que o banco já
// recebeu e não aparecem devendo; as seguintes aparecem nas faturas que vêm.
TEST_F(Extratos, PrimeiraFaturaDoCartao) {
    // CURSO enters at installment 3 of 12, which gives 12 - 3 + 1 = 10 entries: this one and nine
    // to come. Installments 1 and 2 are not created.
    Json fatura = {linha("2026-03-10", "CURSO 03/12", -990, "c3", {{"numero", 3}, {"total", 12}}),
                   linha("2026-03-11", "PADARIA", -1500, "p")};
    auto p = previa(cartao, fatura);
    EXPECT_EQ(p[0]["lancamentos"], 10);
    EXPECT_EQ(p[1]["lancamentos"], 1);
    auto r = confirmar(cartao, fatura);
    // criados counts the two rows of the file, and the nine later installments are reported apart.
    // mes is the month of the rows, March, although both land in the April invoice. Comparing the
    // dump also fixes the order of the keys.
    EXPECT_EQ(r.dump(),
              R"({"criados":2,"repetidos":0,"parcelas_futuras":9,"ignorados":0,"mes":"2026-03"})");
    // Both rows are dated after closing day 3, so April holds 990 + 1500 = 2490. Installment 12
    // falls nine months later, in 2027-01.
    EXPECT_EQ(faturas(cartao),
              "2027-01 990 aberta; 2026-12 990 aberta; 2026-11 990 aberta; 2026-10 990 aberta; "
              "2026-09 990 aberta; 2026-08 990 aberta; 2026-07 990 aberta; 2026-06 990 aberta; "
              "2026-05 990 aberta; 2026-04 2490 aberta; ");
    // Only the entries that came from a row of the file carry its id. The nine future ones have
    // null there, and group_concat skips nulls.
    EXPECT_EQ(valor(*estado, "SELECT group_concat(id_externo) FROM lancamentos"), "c3,p");
}

// "Pagamento recebido" na fatura de um cartão paga a fatura anterior: é o pagamento gravado
// dela quando há; sem ele, vira o pagamento daquela fatura da conta que a pessoa escolher, e
// nunca uma entrada que deixa esta fatura negativa.
TEST_F(Extratos, PagamentoDaFaturaAnterior) {
    Json fatura = {linha("2026-03-25", "Pagamento recebido", 50000, "pg"),
                   linha("2026-03-26", "MERCADO", -2000, "mc")};
    auto p = previa(cartao, fatura);
    EXPECT_EQ(p[0]["situacao"], "pagamento");
    // By its date, 25 March, the row belongs with the purchases of the 2026-04 invoice; as a
    // payment it points to the one before.
    EXPECT_EQ(p[0]["fatura_ref"], "2026-03");
    // Without a paying account there is nowhere to record the payment, so the row counts as
    // ignored and only MERCADO is created.
    auto sem_conta = confirmar(cartao, fatura);
    EXPECT_EQ(sem_conta["criados"], 1);
    EXPECT_EQ(sem_conta["ignorados"], 1);
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM lancamentos WHERE tipo = 'entrada'"), "0");
    // The same statement again, now with an account: the payment is created and MERCADO, already
    // stored, is the repeated one.
    auto com_conta = confirmar(cartao, fatura, {{"conta_pagamento_id", banco}});
    EXPECT_EQ(com_conta["criados"], 1);
    EXPECT_EQ(com_conta["repetidos"], 1);
    // The transfer is kept on the bank account, not on the card, with the amount positive and the
    // reference of the invoice it pays.
    EXPECT_EQ(valor(*estado, "SELECT conta_id || ' ' || descricao || ' ' || fatura_ref || ' ' || "
                             "valor FROM lancamentos WHERE tipo = 'transferencia'"),
              std::to_string(banco) + " Pagamento da fatura 03/2026 2026-03 50000");
    EXPECT_EQ(previa(cartao, fatura)[0]["situacao"], "repetida");
    EXPECT_EQ(confirmar(cartao, fatura, {{"conta_pagamento_id", banco}})["criados"], 0);

    // O pagamento gravado pela tela de cartões, dias longe da linha do extrato.
    auto outro = gravar_conta(*estado, ana, "Outro cartão", "cartao", 3, 10);
    // Paid on 10 March, while the statement row is dated 25 March. Fifteen days apart, the two can
    // only be matched through the invoice and the amount, not through close dates.
    ok("fatura_pagar", {{"p",
                         {{"cartao_id", outro},
                          {"conta_id", banco},
                          {"referencia", "2026-03"},
                          {"valor", 50000},
                          {"data", "2026-03-10"}}}});
    auto po = previa(outro, fatura);
    EXPECT_EQ(po[0]["situacao"], "repetida");
    EXPECT_EQ(confirmar(outro, fatura)["criados"], 1);
    // The paid March invoice shows 0, and April keeps the full 2000 because the payment was not
    // taken off it.
    EXPECT_EQ(faturas(outro), "2026-04 2000 aberta; 2026-03 0 paga; ");
}

TEST_F(Extratos, CaminhoQueNaoEArquivoEArquivoGrandeDemais) {
    EXPECT_EQ(erro("importar_ler", {{"caminho", pasta.caminho().string()}}),
              "O caminho escolhido não é um arquivo: escolha o arquivo do extrato.");
    auto grande = pasta.caminho() / "grande.csv";
    gravar_arquivo(grande, "Data;Descrição;Valor\n");
    // One byte past 10 * 2^20, or 10485761. resize_file stretches the file without the test having
    // to build its contents.
    fs::resize_file(grande, (10u << 20) + 1);
    EXPECT_EQ(erro("importar_ler", {{"caminho", grande.string()}}),
              "O arquivo é grande demais para um extrato (máximo de 10 MB). Exporte um período "
              "menor.");
    std::string muitas = "Data;Descrição;Valor\n";
    // 50001 rows of 19 bytes come to about 950 KB, far below the size limit, so the refusal can
    // only come from the number of rows.
    for (int i = 0; i < 50001; ++i) muitas += "01/03/2026;X;-1,00\n";
    auto arquivo = pasta.caminho() / "muitas.csv";
    gravar_arquivo(arquivo, muitas);
    EXPECT_EQ(erro("importar_ler", {{"caminho", arquivo.string()}}),
              "O extrato tem linhas demais (máximo de 50.000). Divida o arquivo por período.");
}

}  // namespace
