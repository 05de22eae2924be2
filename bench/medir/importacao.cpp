/*
 * Generates OFX bank statements and card bills with made-up entries, and turns the JSON reply of
 * each import step into the request for the next. The reply to importar_ler goes through
 * pedido_de_previa, the preview reply through linhas_da_previa, and the resulting rows through
 * pedido_de_confirmacao, which can be repeated with a new batch number. Both generators use a
 * fixed seed and count their dates from hoje_da_casa rather than the clock.
 */
#include "medir/importacao.hpp"

#include <array>
#include <fstream>
#include <string_view>

#include "dados/meses.hpp"
#include "gerador/acaso.hpp"
#include "gerador/casa.hpp"

namespace {

constexpr std::array<std::string_view, 8> saidas = {
    "COMPRA CARTAO DEB MERCADO BOM PRECO", "PIX ENVIADO FARMACIA SAO JOAO", "PAGTO CONTA LUZ",
    "COMPRA CARTAO DEB POSTO SHELL",       "TARIFA PACOTE SERVICOS",        "PAGTO BOLETO ESCOLA",
    "SAQUE 24H",                           "COMPRA CARTAO DEB PADARIA & CIA"};
constexpr std::array<std::string_view, 3> entradas = {"PIX RECEBIDO JOAO SILVA", "SALARIO",
                                                      "RENDIMENTO POUPANCA"};

// The sign is written apart from the digits because integer division drops it for amounts under
// one real: -50 / 100 is 0, yet the result must be "-0.50". Cents below ten get a leading zero, so
// -1205 becomes "-12.05".
std::string valor_ofx(int64_t centavos) {
    auto abs = centavos < 0 ? -centavos : centavos;
    auto resto = std::to_string(abs % 100);
    return (centavos < 0 ? "-" : "") + std::to_string(abs / 100) + "." +
           (resto.size() == 1 ? "0" + resto : resto);
}

Resultado<Json> ler_json(const std::string& texto) {
    // With the third argument false, the parser returns a discarded value on malformed text
    // instead of throwing, and that value becomes an ordinary failure result.
    auto j = Json::parse(texto, nullptr, false);
    if (j.is_discarded()) return falha("Resposta que não é JSON.");
    return j;
}

// AAAAMMDD, como o OFX escreve.
std::string data_ofx(Data d) {
    auto t = escrever_data(d);
    // Depends on escrever_data putting one separator at positions 4 and 7, so 2024-03-09 comes out
    // as 20240309.
    return t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2);
}

// O começo de um OFX 1.x, até a abertura das mensagens.
constexpr const char* cabecalho_ofx = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nCHARSET:1252\n\n<OFX>";

}  // namespace

Resultado<void> gravar_extrato_ofx(const std::filesystem::path& arquivo, int linhas) {
    Acaso acaso(7);
    std::ofstream f(arquivo, std::ios::binary);
    auto inicio = somar_dias(hoje_da_casa, -364);
    f << cabecalho_ofx
      << "<BANKMSGSRSV1><STMTTRNRS><STMTRS><CURDEF>BRL<BANKACCTFROM><BANKID>0341"
         "<ACCTID>12345-6</BANKACCTFROM><BANKTRANLIST><DTSTART>" << data_ofx(inicio) << "<DTEND>" << data_ofx(hoje_da_casa)
      << "\n";
    for (int i = 0; i < linhas; ++i) {
        // Multiplying before dividing spreads the entries evenly: with 1000 lines, entry 999 gets
        // offset 364, which lands on hoje_da_casa itself. The cast keeps large line counts from
        // overflowing int. With zero lines the loop never runs, so there is no division by zero.
        auto data = somar_dias(inicio, static_cast<int64_t>(i) * 365 / linhas);
        bool entrada = acaso.chance(0.15);
        auto valor = entrada ? acaso.centavos(5000, 800000) : -acaso.centavos(300, 60000);
        auto memo = entrada ? acaso.escolher<std::string_view>(entradas) : acaso.escolher<std::string_view>(saidas);
        f << "<STMTTRN><TRNTYPE>" << (entrada ? "CREDIT" : "DEBIT") << "<DTPOSTED>"
          << data_ofx(data) << "<TRNAMT>" << valor_ofx(valor) << "<FITID>B" << i << "<MEMO>"
          << memo << "</STMTTRN>\n";
    }
    f << "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
    // A failed open or write leaves the stream in a failed state and turns later writes into
    // no-ops, so one check here covers the earlier ones too.
    if (!f) return falha("Não foi possível gravar o extrato da medição.");
    return {};
}

Resultado<void> gravar_fatura_ofx(const std::filesystem::path& arquivo, int linhas) {
    Acaso acaso(11);
    std::ofstream f(arquivo, std::ios::binary);
    auto inicio = somar_dias(hoje_da_casa, -30);
    f << cabecalho_ofx
      << "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS><CURDEF>BRL<CCACCTFROM><ACCTID>4111"
         "</CCACCTFROM><BANKTRANLIST>\n";
    for (int i = 0; i < linhas; ++i) {
        auto data = somar_dias(inicio, static_cast<int64_t>(i) * 30 / linhas);
        std::string memo = "LOJA " + std::to_string(i);
        if (acaso.chance(0.4)) {
            // The total is drawn first because it is the upper bound for the instalment number,
            // which keeps "PARC 5/3" from appearing.
            auto total = acaso.entre(2, 12);
            memo += " PARC " + std::to_string(acaso.entre(1, total)) + "/" + std::to_string(total);
        }
        f << "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>" << data_ofx(data) << "<TRNAMT>"
          << valor_ofx(-acaso.centavos(300, 60000)) << "<FITID>C" << i << "<MEMO>" << memo
          << "</STMTTRN>\n";
    }
    f << "</BANKTRANLIST></CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>\n";
    if (!f) return falha("Não foi possível gravar a fatura da medição.");
    return {};
}

// Ordering by id makes the choice repeatable when the user has several accounts of the type. The
// database lock stays held until the value has been read.
Resultado<int64_t> conta_do_extrato(const CasaMedida& casa, const char* tipo) {
    auto db = casa.estado->db.travar();
    if (!db) return std::unexpected(db.error());
    Comando c(**db,
              "SELECT id FROM contas WHERE usuario_id = ?1 AND tipo = ?2 ORDER BY id LIMIT 1");
    c.bind(1, casa.usuario).bind(2, tipo);
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    return c.inteiro(0);
}

Resultado<std::string> pedido_de_previa(const std::string& lida, int64_t conta) {
    auto j = ler_json(lida);
    if (!j) return std::unexpected(j.error());
    // Only the first statement of the reply is used, which is enough for the generated files
    // because each holds a single one.
    return Json{{"i", {{"conta_id", conta}, {"linhas", (*j)["extratos"][0]["linhas"]}}}}.dump();
}

Resultado<Json> linhas_da_previa(const std::string& previa) {
    auto j = ler_json(previa);
    if (!j) return std::unexpected(j.error());
    // These three fields belong to the preview's answer and are not sent back. Erasing a key that
    // a row lacks does nothing, so rows with and without a lancamento_id take the same path.
    for (auto& l : *j)
        for (const char* so_da_previa : {"situacao", "lancamento_id", "fatura_ref"})
            l.erase(so_da_previa);
    return *j;
}

// The rows come in by value, so a caller can keep its own copy and build every batch from the same
// originals without prefixes piling up. In batch 3, an id "B7" becomes "3-B7" and "LOJA 7" becomes
// "3 LOJA 7". Both fields must be strings in each row, since get throws otherwise.
std::string pedido_de_confirmacao(Json linhas, int64_t conta, int lote) {
    for (auto& l : linhas) {
        l["id_externo"] = std::to_string(lote) + "-" + l["id_externo"].get<std::string>();
        l["descricao"] = std::to_string(lote) + " " + l["descricao"].get<std::string>();
    }
    return Json{{"i", {{"conta_id", conta}, {"linhas", std::move(linhas)}}}}.dump();
}
