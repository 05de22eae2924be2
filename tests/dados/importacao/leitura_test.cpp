// Extratos OFX e planilhas como os bancos escrevem: cada caso mostra uma esquisitice e as
// linhas que têm de sair dele.
#include <gtest/gtest.h>

#include "dados/importacao/csv.hpp"
#include "dados/importacao/ofx.hpp"
#include "dados/importacao/parcela_na_descricao.hpp"
#include "dados/importacao/texto_do_arquivo.hpp"
#include "dados/importacao/valores_extrato.hpp"

namespace {

// The header ends in a blank line, which separates it from the body, and declares code page 1252
// whatever bytes follow. It is a plain pointer, so one side of a + must already be a std::string,
// as ofx returns.
constexpr const char* cabecalho_sgml =
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\n"
    "CHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n";

// Uma transação SGML, sem fechar as folhas.
std::string trn(const std::string& tipo, const std::string& data, const std::string& valor,
                const std::string& fitid, const std::string& memo) {
    // The leaves have no closing tag, so a value ends where the line or the next tag does. An
    // empty fitid leaves the whole FITID tag out, which forces the reader to make up an id.
    return "<STMTTRN>\n<TRNTYPE>" + tipo + "\n<DTPOSTED>" + data + "\n<TRNAMT>" + valor +
           (fitid.empty() ? "" : "\n<FITID>" + fitid) + "\n<MEMO>" + memo + "\n</STMTTRN>\n";
}

std::string banco(const std::string& conta, const std::string& transacoes) {
    // The list carries DTSTART and DTEND, so statements built here print the period
    // 2026-03-01..2026-03-31.
    return std::string("<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>BRL\n"
                       "<BANKACCTFROM><BANKID>341<ACCTID>") +
           conta + "\n<ACCTTYPE>CHECKING</BANKACCTFROM>\n<BANKTRANLIST><DTSTART>20260301"
                   "<DTEND>20260331\n" +
           transacoes + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\n";
}

std::string ofx(const std::string& corpo) { return "<OFX>\n" + corpo + "</OFX>\n"; }

std::string cartao(const std::string& conta, const std::string& transacoes) {
    // No DTSTART or DTEND here, so a card's period prints as "-..-". The card tags are what make
    // its type come out as cartao.
    return "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS><CURDEF>BRL<CCACCTFROM><ACCTID>" + conta +
           "</CCACCTFROM><BANKTRANLIST>" + transacoes +
           "</BANKTRANLIST></CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>";
}

// Cada extrato numa linha "conta tipo início..fim: data valor descrição [n/m] id; ..." e
// os avisos no fim.
std::string resumo(const LeituraExtrato& l) {
    std::string r;
    for (const auto& e : l.extratos) {
        r += e.conta_externa + " " + e.tipo + " " + e.inicio.value_or("-") + ".." +
             e.fim.value_or("-") + ":";
        for (const auto& x : e.linhas) {
            r += " " + x.data + " " + std::to_string(x.valor) + " " + x.descricao;
            if (x.parcela)
                r += " [" + std::to_string(x.parcela->numero) + "/" +
                     std::to_string(x.parcela->total) + "]";
            // Ids made by the reader begin with "resumo:" and are cut to that word, so the
            // expected text need not hold their computed part. Ids taken from FITID are printed
            // whole.
            r += " " + (x.id_externo.starts_with("resumo:") ? std::string("resumo") : x.id_externo) +
                 ";";
        }
        r += "\n";
    }
    for (const auto& a : l.avisos) r += "aviso: " + a + "\n";
    return r;
}

TEST(Ofx, EsquisitícesDosBancos) {
    // In "6000.000,00" the comma is the decimal mark and the dot is dropped, giving 600000000
    // cents. Date suffixes such as [-03:EST] do not move the day. Date 20261301 has month 13, so
    // that transaction becomes a warning and the next one is still read.
    struct Caso {
        const char* nome;
        std::string bytes;
        std::string esperado;
    } casos[] = {
        {"sgml 1.x com vírgula e fuso",
         cabecalho_sgml + ofx(banco("12345-6", trn("DEBIT", "20260305120000[-03:EST]", "-386,80", "A1",
                                                "PAG BOLETO") +
                                               trn("CREDIT", "20260306", "6000.000,00", "A2",
                                                   "SALARIO"))),
         "12345-6 banco 2026-03-01..2026-03-31: 2026-03-05 -38680 PAG BOLETO A1; 2026-03-06 "
         "600000000 SALARIO A2;\n"},
        {"xml 2.x com folhas fechadas e fuso longo",
         "<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n"
         "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKACCTFROM><ACCTID>99</ACCTID>"
         "</BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNAMT> -10.50 </TRNAMT>"
         "<DTPOSTED>20260310000000.000[-0300:BRT]</DTPOSTED><FITID>x/9</FITID>"
         "<NAME>PADARIA</NAME></STMTTRN></BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>",
         "99 banco -..-: 2026-03-10 -1050 PADARIA x/9;\n"},
        {"sem quebra de linha, & solto, memorando em duas linhas e entidade",
         "<OFX><BANKMSGSRSV1><STMTRS><BANKACCTFROM><ACCTID>7<BANKTRANLIST><STMTTRN><TRNAMT>-5"
         "<DTPOSTED>20260301<FITID>f1<MEMO>M&M's &amp; CIA\n   LTDA</STMTTRN></BANKTRANLIST>"
         "</STMTRS></BANKMSGSRSV1></OFX>",
         "7 banco -..-: 2026-03-01 -500 M&M's & CIA LTDA f1;\n"},
        {"BOM, linhas em branco antes do cabeçalho e lista vazia",
         "\xEF\xBB\xBF\n\n" + std::string(cabecalho_sgml) + ofx(banco("1", "")),
         "1 banco 2026-03-01..2026-03-31:\n"},
        {"conta e cartão no mesmo arquivo, parcelas e sem FITID",
         ofx(banco("1", trn("DEBIT", "20260301", "-1", "b1", "TARIFA")) +
             cartao("5555", trn("DEBIT", "20260302", "-100,00", "", "LOJA X 03/10") +
                                trn("DEBIT", "20260302", "-100,00", "", "LOJA X 03/10") +
                                trn("DEBIT", "20260303", "-20", "c3", "PARC 2/3 MERCADO") +
                                trn("DEBIT", "20260304", "-20", "c4", "VIAGEM 12/05/2026"))),
         "1 banco 2026-03-01..2026-03-31: 2026-03-01 -100 TARIFA b1;\n"
         "5555 cartao -..-: 2026-03-02 -10000 LOJA X 03/10 [3/10] resumo; 2026-03-02 -10000 LOJA X "
         "03/10 [3/10] resumo; 2026-03-03 -2000 PARC 2/3 MERCADO [2/3] c3; 2026-03-04 -2000 "
         "VIAGEM 12/05/2026 c4;\n"},
        {"linhas ilegíveis viram avisos e o resto segue",
         cabecalho_sgml + ofx(banco("1", trn("DEBIT", "20260301", "abc", "r1", "RUIM") +
                                             trn("DEBIT", "20261301", "-1", "r2", "DATA RUIM") +
                                             trn("DEBIT", "20260302", "-2", "ok", "BOA"))),
         "1 banco 2026-03-01..2026-03-31: 2026-03-02 -200 BOA ok;\n"
         "aviso: Transação r1 ignorada: valor ilegível (\"abc\").\n"
         "aviso: Transação r2 ignorada: data ilegível (\"20261301\").\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The bytes are first turned into UTF-8 text by texto_do_extrato, and only then parsed;
        // the BOM case depends on this step or on the parser skipping the mark.
        auto l = ler_ofx(texto_do_extrato(c.bytes));
        // Stops the test on a failed read, because the line below dereferences the result.
        ASSERT_TRUE(l) << l.error().texto;
        EXPECT_EQ(resumo(*l), c.esperado);
    }
    // Duas linhas iguais sem FITID no mesmo extrato: resumos diferentes, e os mesmos a cada
    // leitura do arquivo.
    auto duas = [] {
        // The two transactions are identical and have no FITID, so nothing but their position in
        // the file tells them apart.
        return ler_ofx(ofx(cartao("5", trn("DEBIT", "20260302", "-1", "", "X") +
                                           trn("DEBIT", "20260302", "-1", "", "X"))));
    };
    auto a = duas(), b = duas();
    ASSERT_TRUE(a && b);
    // With equal ids the second of two real purchases would pass for a repeat of the first.
    EXPECT_NE(a->extratos[0].linhas[0].id_externo, a->extratos[0].linhas[1].id_externo);
    // The id must come out the same from a second read, or importing the file again would not
    // recognise its rows.
    EXPECT_EQ(a->extratos[0].linhas[1].id_externo, b->extratos[0].linhas[1].id_externo);
}

TEST(Ofx, CharsetDeclaradoNaoMandaNosBytes) {
    // Declara 1252 e grava UTF-8; declara UTF-8 e grava 1252: as duas dão "AÇÚCAR".
    std::string utf8 =
        cabecalho_sgml + ofx(banco("1", trn("DEBIT", "20260301", "-1", "u", "AÇÚCAR")));
    std::string cp1252 = utf8;
    // "AÇÚCAR" takes 8 bytes in UTF-8, two each for Ç and Ú, and 6 in code page 1252. The literal
    // is split after \xDA because C and A are hex digits and would be read as part of the escape.
    cp1252.replace(cp1252.find("AÇÚCAR"), 8, "A\xC7\xDA" "CAR");
    for (const auto& bytes : {utf8, cp1252}) {
        auto l = ler_ofx(texto_do_extrato(bytes));
        ASSERT_TRUE(l);
        EXPECT_EQ(l->extratos.at(0).linhas.at(0).descricao, "AÇÚCAR");
    }
    // Neither byte is valid UTF-8 by itself, so the text is read as code page 1252, where 80 is
    // the euro sign and 96 the en dash.
    EXPECT_EQ(texto_do_extrato("\x80 \x96"), "€ –");
}

TEST(Ofx, ArquivoSemOfxERecusado) {
    // The literal is split after \x7f because the E that follows is a hex digit. The three inputs
    // are an empty file, a spreadsheet and a binary.
    for (std::string_view bytes : {"", "data;valor\n01/03/2026;10,00", "\x7f" "ELF\x02\x01"}) {
        auto l = ler_ofx(texto_do_extrato(bytes));
        ASSERT_FALSE(l);
        EXPECT_EQ(l.error().texto, "Este arquivo não é um extrato OFX.");
    }
}

TEST(Csv, PlanilhasDosBancos) {
    struct Caso {
        const char* nome;
        std::string bytes;
        std::string esperado;
    } casos[] = {
        {"ponto e vírgula, títulos com acento, valor com sinal e aspas",
         "Data;Histórico;Valor (R$)\r\n05/03/2026;\"PAG; BOLETO \"\"LUZ\"\"\";-386,80\r\n"
         "06/03/2026;SALARIO;6.000,00\r\n",
         ": 2026-03-05 -38680 PAG; BOLETO \"LUZ\" resumo; 2026-03-06 600000 SALARIO resumo;\n"},
        {"vírgula, débito e crédito separados, linha de saldo no fim",
         "data,descricao,debito,credito\n2026-03-01,MERCADO,\"45,10\",\n"
         "2026-03-02,PIX RECEBIDO,,100.00\n,SALDO DO DIA,,\n",
         ": 2026-03-01 -4510 MERCADO resumo; 2026-03-02 10000 PIX RECEBIDO resumo;\n"
         "aviso: Linha 4 ignorada: data ilegível (\"\").\n"},
        {"sem títulos, tabulação, parcela na descrição",
         "01/03/2026\tLOJA X 02/05\t-50,00\n02/03/2026\tPADARIA\t-7,5\n",
         ": 2026-03-01 -5000 LOJA X 02/05 [2/5] resumo; 2026-03-02 -750 PADARIA resumo;\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto l = ler_csv(texto_do_extrato(c.bytes), std::nullopt);
        // The result has two layers: the outer one fails with an error, the inner one can be
        // empty. Both are checked before the double dereference.
        ASSERT_TRUE(l && *l);
        // These sheets give no account number or period, so the prefix is the same for every case
        // and the expected strings start at the colon.
        EXPECT_EQ(resumo(**l), " banco -..-" + c.esperado);
    }
}

// A pessoa escolhe as colunas no diálogo: as escolhidas valem, mesmo contra os títulos.
TEST(Csv, ColunasEscolhidas) {
    std::string bytes = "quando;o que;quanto;outra\n01/03/2026;CAFE;-3,00;9\n";
    auto adivinhado = ler_csv(bytes, std::nullopt);
    // Unknown titles are not an error: the read succeeds with no columns and no statements, which
    // lets the caller ask the person to choose.
    ASSERT_TRUE(adivinhado && *adivinhado);
    EXPECT_FALSE((*adivinhado)->colunas);
    EXPECT_TRUE((*adivinhado)->extratos.empty());
    // The first three positions are date, description and amount, counted from zero; the other
    // three stay empty.
    auto escolhido = ler_csv(bytes, ColunasCsv{0, 1, 2, std::nullopt, std::nullopt, std::nullopt});
    ASSERT_TRUE(escolhido && *escolhido);
    EXPECT_EQ(resumo(**escolhido), " banco -..-: 2026-03-01 -300 CAFE resumo;\n");
    // The titles come back even when the columns were chosen by hand, including "outra", which no
    // column uses.
    EXPECT_EQ((*escolhido)->cabecalho,
              (std::vector<std::string>{"quando", "o que", "quanto", "outra"}));
    // With neither an amount nor a debit or credit column there is nothing to read as value, so
    // this is an error and not an empty result.
    auto sem_valor = ler_csv(bytes, ColunasCsv{0, 1, std::nullopt, std::nullopt, std::nullopt,
                                               std::nullopt});
    ASSERT_FALSE(sem_valor);
    EXPECT_EQ(sem_valor.error().texto, "Escolha a coluna do valor, ou as de débito e crédito.");
}

TEST(Ofx, ValoresEDatasDosExtratos) {
    // When both marks appear, the last one is the decimal: "12,34.5" is 1234.50, or 123450 cents.
    // A mark that repeats separates groups, so "1.234.567" is a whole number of reais. Fractions
    // of a cent are rounded: 0,005 gives 1 and -0.004 gives 0. Minus and parentheses together do
    // not cancel out. The fourteen nines are refused although their cents would fit in int64_t, so
    // the bound is tighter than the type.
    struct {
        const char* texto;
        std::optional<int64_t> centavos;
    } valores[] = {
        {"386,80", 38680},       {"6000.000,00", 600000000}, {" -1.234,56 ", -123456},
        {"+12.5", 1250},         {"(10,00)", -1000},        {"R$ 7,00", 700},
        {"1.234.567", 123456700}, {"0,005", 1},             {"-0.004", 0},
        {"1,2,3", 12300},        {"12,34.5", 123450},
        {"10,00 D", -1000},      {"10,00D", -1000},         {"10,00 C", 1000},
        {"-(10,00)", -1000},     {"R$ -7,00", -700},        {"D", std::nullopt},
        {"", std::nullopt},      {"abc", std::nullopt},     {"1,234.5,6", std::nullopt},
        {"99999999999999", std::nullopt},
    };
    for (const auto& v : valores) EXPECT_EQ(ler_valor_extrato(v.texto), v.centavos) << v.texto;

    // The time and zone after the day are dropped without shifting it, and a two-digit 26 is read
    // as 2026. Days that do not exist, such as 31 February, give no date instead of rolling into
    // March.
    struct {
        const char* texto;
        std::optional<std::string> data;
    } datas[] = {
        {"20260315", "2026-03-15"},     {"20260315120000.000[-3:EST]", "2026-03-15"},
        {"2026-03-15", "2026-03-15"},   {"15/03/2026", "2026-03-15"},
        {"15/03/26", "2026-03-15"},     {"15-03-2026 10:00", "2026-03-15"},
        {"20260231", std::nullopt},     {"31/02/2026", std::nullopt},
        {"2026", std::nullopt},         {"ontem", std::nullopt},
    };
    for (const auto& d : datas) EXPECT_EQ(ler_data_extrato(d.texto), d.data) << d.texto;
}

TEST(Ofx, ParcelaNaDescricao) {
    // The marker is cut from compra so that all installments of a purchase share one name; with no
    // marker the description comes back whole. 25/12 fails because the number exceeds the total,
    // 1/1 because one payment is no installment plan, and 3/200 because the total is too large.
    // 12/05/2026 is a date, and "PARCELADO" does not count as the word before "3 de 10".
    struct {
        const char* descricao;
        std::string compra;
        std::optional<ParcelaExtrato> parcela;
    } casos[] = {
        {"LOJA X 03/10", "LOJA X", ParcelaExtrato{3, 10}},
        {"PARC 3/10 LOJA X", "LOJA X", ParcelaExtrato{3, 10}},
        {"Parcela 3/10 - LOJA X", "- LOJA X", ParcelaExtrato{3, 10}},
        {"LOJA X PARC. 10/10", "LOJA X", ParcelaExtrato{10, 10}},
        {"MOVEIS Parcela 3 de 10", "MOVEIS", ParcelaExtrato{3, 10}},
        {"Parc. 03 DE 12 SOFA", "SOFA", ParcelaExtrato{3, 12}},
        {"PARCELADO 3 de 10", "PARCELADO 3 de 10", std::nullopt},
        {"VIAGEM 12/05/2026", "VIAGEM 12/05/2026", std::nullopt},
        {"NATAL 25/12", "NATAL 25/12", std::nullopt},
        {"PIX 1/1", "PIX 1/1", std::nullopt},
        {"LOJA 3/200", "LOJA 3/200", std::nullopt},
        {"SEM PARCELA", "SEM PARCELA", std::nullopt},
    };
    for (const auto& c : casos) {
        auto r = separar_parcela(c.descricao);
        EXPECT_EQ(r.compra, c.compra) << c.descricao;
        EXPECT_EQ(r.parcela, c.parcela) << c.descricao;
    }
}

}  // namespace
