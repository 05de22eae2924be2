// importar_ler pela superfície, como a página chama: o arquivo escolhido vira extratos, e o
// que não é extrato é recusado em português sem que nada seja gravado.
#include <gtest/gtest.h>

#include "apoio/comandos.hpp"
#include "apoio/fila.hpp"

namespace fs = std::filesystem;

namespace {

// Calls importar_ler with real paths and checks both the statements it returns and the messages it
// refuses with. ler expects success and recusa expects an error, each sending nothing but the
// path. The commands need a signed-in person, so the tests call criar_e_entrar first, except where
// the expired session is the point.
class ImportarLer : public TesteComandos {
  protected:
    Json ler(const fs::path& p) { return ok("importar_ler", {{"caminho", p.string()}}); }
    std::string recusa(const fs::path& p) { return erro("importar_ler", {{"caminho", p.string()}}); }
};

TEST_F(ImportarLer, ExtratoOfxViraLinhasSemGravarNada) {
    criar_e_entrar();
    auto arquivo = pasta.caminho() / "extrato.ofx";
    gravar_arquivo(arquivo,
                   "OFXHEADER:100\nDATA:OFXSGML\nCHARSET:1252\n\n<OFX><CREDITCARDMSGSRSV1>"
                   "<CCSTMTRS><CCACCTFROM><ACCTID>4111</CCACCTFROM><BANKTRANLIST>"
                   "<DTSTART>20260301<DTEND>20260331<STMTTRN><TRNAMT>-150,00<DTPOSTED>20260305"
                   "<FITID>F1<MEMO>LOJA \xC7 02/06</STMTTRN></BANKTRANLIST></CCSTMTRS>"
                   "</CREDITCARDMSGSRSV1></OFX>");
    auto antes = valor(*estado, "SELECT COUNT(*) FROM lancamentos");
    // The whole answer is compared, key order included. Byte C7 is Ç in code page 1252, -150,00
    // becomes -15000 cents, and 02/06 stays in the description while also filling parcela.
    EXPECT_EQ(ler(arquivo).dump(),
              R"({"formato":"ofx","extratos":[{"conta_externa":"4111","tipo":"cartao",)"
              R"("inicio":"2026-03-01","fim":"2026-03-31","linhas":[{"data":"2026-03-05",)"
              R"("descricao":"LOJA Ç 02/06","valor":-15000,"id_externo":"F1",)"
              R"("parcela":{"numero":2,"total":6}}],"conta_id":null}],"avisos":[],"cabecalho":null,)"
              R"("colunas":null,"amostra":null,"compras_positivas":false})");
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM lancamentos"), antes);
}

// A conta escolhida para uma conta de extrato e as colunas escolhidas para uma planilha
// voltam na próxima leitura, só para quem as escolheu.
TEST_F(ImportarLer, ContaEColunasLembradas) {
    int64_t ana = criar_e_entrar();
    int64_t cartao = gravar_conta(*estado, ana, "Cartão", "cartao", 3, 10);
    auto ofx = pasta.caminho() / "cartao.ofx";
    // There is no transaction here, yet the account must still come back as a statement, since
    // conta_id is reported on it.
    gravar_arquivo(ofx, "<OFX><CCSTMTRS><CCACCTFROM><ACCTID>4111</CCACCTFROM></CCSTMTRS></OFX>");
    auto planilha = pasta.caminho() / "planilha.csv";
    gravar_arquivo(planilha, "quando;o que;quanto\n01/03/2026;CAFE;-3,00\n");
    EXPECT_TRUE(ler(ofx)["extratos"][0]["conta_id"].is_null());
    EXPECT_TRUE(ler(planilha)["colunas"].is_null());
    Json colunas{{"data", 0}, {"descricao", 1}, {"valor", 2}};
    // Confirming with no rows is enough to store both choices: external account 4111 for the card,
    // and the column map for the sheet.
    ok("importar_confirmar",
       {{"i", {{"conta_id", cartao}, {"linhas", Json::array()}, {"conta_externa", "4111"},
               {"colunas", colunas}}}});
    EXPECT_EQ(ler(ofx)["extratos"][0]["conta_id"], cartao);
    // The column map is looked up by account, so this read must name the card; the OFX file above
    // needs only its own account number.
    auto lida = ok("importar_ler", {{"caminho", planilha.string()}, {"conta_id", cartao}});
    EXPECT_EQ(lida["extratos"][0]["linhas"][0]["valor"], -300);
    // Signs in as someone else while the files and stored choices stay as they were, so the null
    // below comes from the change of person alone.
    criar_e_entrar("bia");
    EXPECT_TRUE(ler(ofx)["extratos"][0]["conta_id"].is_null());
    EXPECT_EQ(erro("importar_ler", {{"caminho", planilha.string()}, {"conta_id", cartao}}),
              "Conta não encontrada.");
}

TEST_F(ImportarLer, OQueNaoEExtratoERecusado) {
    FilaNomeada fila(pasta.caminho());
    const auto& fifo = fila.caminho();
    auto binario = pasta.caminho() / "programa.exe";
    // The length is given because the text has zero bytes inside; without it the string would end
    // after three bytes and lose the "<OFX>" that makes this case misleading.
    gravar_arquivo(binario, std::string("MZ\x90\0\x03\0<OFX>", 11));
    auto planilha = pasta.caminho() / "notas.txt";
    gravar_arquivo(planilha, "uma lista de compras");
    auto enorme = pasta.caminho() / "enorme.ofx";
    gravar_arquivo(enorme, "<OFX>");
    // It begins like a real OFX file, so only its size, 200 * 2^20 bytes, can be the reason for
    // refusal.
    fs::resize_file(enorme, 200u << 20);
    const char* nao_e = "Este arquivo não é um extrato de banco ou de cartão.";
    const char* sumiu = "O arquivo do extrato não foi encontrado.";
    const char* nao_e_arquivo = "O caminho escolhido não é um arquivo: escolha o arquivo do extrato.";
    struct {
        fs::path arquivo;
        const char* mensagem;
    } casos[] = {
        {pasta.caminho() / "falta.ofx", sumiu},
        {fifo, FilaNomeada::no_sistema_de_arquivos ? nao_e_arquivo : sumiu},
        {pasta.caminho(), nao_e_arquivo},
        {binario, nao_e},
        {planilha, nao_e},
        {enorme, "O arquivo é grande demais para um extrato (máximo de 10 MB). Exporte um período "
                 "menor."},
    };
    // Run before anyone signs in: the session message must win over any complaint about the file.
    EXPECT_EQ(recusa(planilha), mensagem_sessao_expirada);
    criar_e_entrar();
    for (const auto& c : casos) EXPECT_EQ(recusa(c.arquivo), c.mensagem) << c.arquivo;
}

}  // namespace
