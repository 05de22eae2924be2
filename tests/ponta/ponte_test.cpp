// A ponte HTTP local contra o executável real.
#include "ponta/ponte.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>

#include "apoio/consulta.hpp"

namespace {

// The data folder is two levels deep under the temporary one and the fixture creates neither
// level, so finding the file proves the program built the whole chain itself. The reply "false" is
// the JSON for an empty user table, taken before the registration below.
TEST_F(Ponte, PrimeiraPartidaCriaAPastaEONinguemCadastrado) {
    auto r = postar("/ipc/auth_tem_usuario", "{}", com_chave());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "false");
    EXPECT_EQ(r->get_header_value("Cache-Control"), "no-store");
    EXPECT_TRUE(std::filesystem::exists(pasta.caminho() / "x" / "y" / "com.marvutec.zeviduzo" /
                                        "zeviduzo.db"));

    // Outros usuários do computador não entram na pasta nem leem o banco ou uma planilha
    // (gravada para alguém conectado: o cadastro já conecta).
    ASSERT_EQ(postar("/ipc/auth_cadastrar",
                     Json{{"nome", "Ana"}, {"login", "ana"}, {"senha", "abcd"}}.dump(), com_chave())
                  ->status,
              200);
    // The spreadsheet goes straight into the temporary folder, outside the program's data folder,
    // so its mode is checked on its own and not only through a closed parent folder.
    auto planilha = pasta.caminho() / "planilha.csv";
    auto s = postar("/ipc/salvar_texto",
                    Json{{"caminho", planilha.string()}, {"conteudo", "a;b"}}.dump(), com_chave());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->status, 200);
    // No Windows quem guarda os arquivos é a pasta do perfil da pessoa, cujas permissões eles
    // herdam; o programa do Windows (sob o Wine) não tem modos a conferir.
    if (programa_do_windows()) return;
    auto dados = pasta.caminho() / "x" / "y" / "com.marvutec.zeviduzo";
    // The fixture starts the program with umask 0, so nothing is masked away: a file created with
    // a plain 0666 would show exactly 0666 here and fail against 0600.
    for (const auto& [caminho, modo] :
         {std::pair{dados, 0700}, std::pair{dados / "zeviduzo.db", 0600},
          std::pair{planilha, 0600}}) {
        struct stat st {};
        ASSERT_EQ(::stat(caminho.c_str(), &st), 0) << caminho;
        // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky
        // bits: a folder with st_mode 040700 gives 0700. An extra special bit would also fail the
        // comparison.
        EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(modo)) << caminho;
    }
}

// Table of requests sent one after another to the same process, so a row that left the bridge in a
// bad state would also show up in the rows after it. Two rows expect 200, which keeps the refusals
// from passing just because everything is refused.
TEST_F(Ponte, PedidosHostisRecebemRecusaClaraENadaCai) {
    const std::string porta_txt = std::to_string(porta);
    struct Caso {
        const char* nome;
        std::string caminho;
        // A std::string and not a C string, so that a body can carry a NUL: the row with
        // "{}\0lixo" gives the length 7 explicitly (2 + 1 + 4), otherwise the text would end after
        // the braces and be a valid object.
        std::string corpo;
        httplib::Headers cabecalhos;
        int status;
        std::string resposta;  // vazio: não confere o corpo
        // Kept as the last field with a default value so that rows can leave it out; only the PUT
        // row fills it in.
        std::string metodo = "POST";
    } casos[] = {
        {"sem chave", "/ipc/auth_tem_usuario", "{}", {}, 401, ""},
        {"chave errada",
         "/ipc/auth_tem_usuario",
         "{}",
         {{"Authorization", "Bearer " + std::string(64, '0')}},
         401,
         ""},
        {"chave sem Bearer", "/ipc/auth_tem_usuario", "{}", {{"Authorization", chave}}, 401, ""},
        {"Host de fora",
         "/ipc/auth_tem_usuario",
         "{}",
         {{"Authorization", "Bearer " + chave}, {"Host", "evil.example:" + porta_txt}},
         403,
         ""},
        {"Host com outra porta",
         "/ipc/auth_tem_usuario",
         "{}",
         {{"Authorization", "Bearer " + chave}, {"Host", "127.0.0.1:1"}},
         403,
         ""},
        {"Origin de fora",
         "/ipc/auth_tem_usuario",
         "{}",
         {{"Authorization", "Bearer " + chave}, {"Origin", "http://evil.example"}},
         403,
         ""},
        {"Origin da própria ponte",
         "/ipc/auth_tem_usuario",
         "{}",
         {{"Authorization", "Bearer " + chave}, {"Origin", "http://localhost:" + porta_txt}},
         200,
         "false"},
        {"Host localhost",
         "/ipc/auth_tem_usuario",
         "{}",
         {{"Authorization", "Bearer " + chave}, {"Host", "localhost:" + porta_txt}},
         200,
         "false"},
        {"comando desconhecido",
         "/ipc/apagar_tudo",
         "{}",
         {{"Authorization", "Bearer " + chave}},
         404,
         ""},
        {"corpo que não é objeto",
         "/ipc/auth_tem_usuario",
         "[1,2]",
         {{"Authorization", "Bearer " + chave}},
         400,
         ""},
        {"corpo que não é JSON",
         "/ipc/auth_tem_usuario",
         "{\"a\":",
         {{"Authorization", "Bearer " + chave}},
         400,
         ""},
        {"NUL depois do objeto",
         "/ipc/auth_tem_usuario",
         std::string("{}\0lixo", 7),
         {{"Authorization", "Bearer " + chave}},
         400,
         ""},
        {"método que não é GET nem POST",
         "/ipc/auth_tem_usuario",
         "{}",
         {{"Authorization", "Bearer " + chave}},
         405,
         "",
         "PUT"},
        // Um objeto válido, mas aninhado além do que comando algum pede: recusado sem montar.
        {"aninhado fundo demais",
         "/ipc/auth_tem_usuario",
         "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}",
         {{"Authorization", "Bearer " + chave}},
         400,
         "\"os argumentos precisam ser um objeto JSON\""},
        {"corpo vazio",
         "/ipc/auth_tem_usuario",
         "",
         {{"Authorization", "Bearer " + chave}},
         400,
         ""},
        {"argumento faltando",
         "/ipc/conta_excluir",
         "{}",
         {{"Authorization", "Bearer " + chave}},
         422,
         "\"invalid args `id` for command `conta_excluir`: missing required key id\""},
        {"sem sessão",
         "/ipc/conta_excluir",
         "{\"id\":1}",
         {{"Authorization", "Bearer " + chave}},
         422,
         "\"Sessão expirada. Entre novamente.\""},
        {"caminho estranho",
         "/ipc/../../etc/passwd",
         "{}",
         {{"Authorization", "Bearer " + chave}},
         404,
         ""},
    };
    for (const auto& c : casos) {
        // Built by hand because the method varies per row. The library fills in Host only when the
        // request has none, so the rows that bring their own Host reach the bridge with it
        // unchanged.
        httplib::Request pedido;
        pedido.method = c.metodo;
        pedido.path = c.caminho;
        pedido.headers = c.cabecalhos;
        // Same type on each row, so that rows differ only in what they mean to test.
        pedido.set_header("Content-Type", "application/json");
        pedido.body = c.corpo;
        auto r = cliente->send(pedido);
        // An empty result means the connection ended without a reply. That is a failure even for a
        // refused request, and reading the status below needs a response.
        ASSERT_TRUE(r) << c.nome;
        EXPECT_EQ(r->status, c.status) << c.nome << ": " << r->body;
        if (!c.resposta.empty()) {
            EXPECT_EQ(r->body, c.resposta) << c.nome;
        }
    }
    EXPECT_TRUE(programa->vivo());
}

// Registers a user, damages a category name directly in the file, then lists the categories: the
// invalid bytes must come out replaced, not make the JSON serialization fail.
TEST_F(Ponte, TextoGravadoComUtf8InvalidoNaoDerrubaAResposta) {
    auto r = postar("/ipc/auth_cadastrar", R"({"nome":"Ana","login":"ana","senha":"1234"})",
                    com_chave());
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    {
        // Outra conexão no mesmo arquivo, como um backup antigo restaurado traria.
        auto b = Banco::abrir((pasta.caminho() / "x/y/com.marvutec.zeviduzo/zeviduzo.db").string());
        ASSERT_TRUE(b);
        // 4D is the letter M, and E3 opens a three-byte UTF-8 sequence that never continues. The
        // CAST keeps the bytes as they are. The row comes from the categories present after
        // registration; if none were called Moradia, nothing would change and the search below
        // would fail.
        executar(*b, "UPDATE categorias SET nome = CAST(X'4DE3' AS TEXT) WHERE nome = 'Moradia'");
    }
    auto lista = postar("/ipc/categorias_listar", "{}", com_chave());
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->status, 200);
    // Looks for the replacement character itself right after the M, not for its escaped JSON form.
    EXPECT_NE(lista->body.find("M\ufffd"), std::string::npos) << lista->body.substr(0, 200);
}

// Sends the oversized body both with a declared length and in chunks, since in the second form the
// size is only discovered while reading. The small chunked case shows that chunking itself is
// accepted.
TEST_F(Ponte, CorpoAcimaDe64MiBRecebe413) {
    constexpr std::size_t limite = 64u * 1024u * 1024u;
    // Espaços e depois "{}": um corpo que, lido inteiro, seria um objeto JSON válido.
    struct Caso {
        const char* nome;
        // Total size including the final "{}", so it must be at least 2: the number of spaces is
        // tamanho - 2 in unsigned arithmetic and would wrap around below that.
        std::size_t tamanho;
        bool em_partes;  // Transfer-Encoding: chunked, sem Content-Length
        int status;
    } casos[] = {
        {"64 MiB + 1 com Content-Length", limite + 1, false, 413},
        {"64 MiB + 1 em partes", limite + 1, true, 413},
        {"pequeno em partes", 2, true, 200},
    };
    for (const auto& c : casos) {
        auto enviar = [&]() -> httplib::Result {
            if (!c.em_partes)
                return postar("/ipc/auth_tem_usuario", std::string(c.tamanho - 2, ' ') + "{}",
                              com_chave());
            const std::string bloco(1u << 20, ' ');
            // This overload takes no length, which is what makes the library send chunks. It calls
            // the function repeatedly with the number of bytes already sent, until done() is
            // called.
            return cliente->Post(
                "/ipc/auth_tem_usuario", com_chave(),
                [&](std::size_t enviado, httplib::DataSink& sink) {
                    const std::size_t espacos = c.tamanho - 2;
                    // For 64 MiB + 1 there are 67108863 spaces: 63 full blocks, one of 1048575
                    // bytes, then "{}" at offset 67108863 and done() at 67108865. For size 2 there
                    // are no spaces, so the first call writes "{}" and the second finishes.
                    if (enviado < espacos)
                        sink.write(bloco.data(), std::min(bloco.size(), espacos - enviado));
                    else if (enviado == espacos)
                        sink.write("{}", 2);
                    else
                        sink.done();
                    // Returning false would cancel the request on the client side.
                    return true;
                },
                "application/json");
        };
        auto r = enviar();
        ASSERT_TRUE(r) << c.nome;
        EXPECT_EQ(r->status, c.status) << c.nome;
        // An ordinary request after each case: refusing a large body must not leave the bridge
        // unable to serve the next one.
        auto depois = postar("/ipc/auth_tem_usuario", "{}", com_chave());
        ASSERT_TRUE(depois) << c.nome;
        EXPECT_EQ(depois->status, 200) << c.nome;
    }
}

// These requests carry no Authorization header: the page has to load before its script can use the
// key.
TEST_F(Ponte, PaginaServidaComPoliticaDeConteudoESemChave) {
    auto r = cliente->Get("/");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200);
    EXPECT_NE(r->get_header_value("Content-Type").find("text/html"), std::string::npos);
    EXPECT_NE(r->get_header_value("Content-Security-Policy").find("default-src 'self'"),
              std::string::npos);
    auto js = cliente->Get("/app.js");
    ASSERT_TRUE(js);
    EXPECT_EQ(js->status, 200);
    EXPECT_EQ(cliente->Get("/nao-existe.txt")->status, 404);
}

// Os serviços de plataforma vão pela mesma porta dos comandos; no navegador a ponte só atende
// a pasta de documentos, e a página desenha o resto.
TEST_F(Ponte, ServicosDePlataformaPelaMesmaPortaComAChave) {
    EXPECT_EQ(postar("/ipc/plataforma%3Apasta_documentos", "{}", {})->status, 401);
    // %3A is the encoded colon; both spellings must reach the same command.
    for (const char* caminho : {"/ipc/plataforma%3Apasta_documentos", "/ipc/plataforma:pasta_documentos"}) {
        SCOPED_TRACE(caminho);
        auto r = postar(caminho, "{}", com_chave());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        EXPECT_TRUE(Json::parse(r->body).is_string());
    }
    // The error body is a JSON string and shows the name already decoded, with the colon.
    auto r = postar("/ipc/plataforma%3Aabrir", "{}", com_chave());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    EXPECT_EQ(Json::parse(r->body), "command plataforma:abrir not found");
    EXPECT_EQ(postar("/ipc/plataforma%3Apasta_documentos", "[]", com_chave())->status, 400);
}

// Starts no process in SetUp, unlike Ponte, because each test needs its own environment and some
// expect the startup to fail before any address is written.
class Partida : public ::testing::Test {
  protected:
    PastaTemporaria pasta;
};

TEST_F(Partida, ArquivoQueNaoEBancoParaAPartidaSemMexerNele) {
    auto dir = pasta.caminho() / "com.marvutec.zeviduzo";
    std::filesystem::create_directories(dir);
    const std::string conteudo =
        "isto não é um banco SQLite, é um texto qualquer que o usuário guardou aqui\n";
    { std::ofstream(dir / "zeviduzo.db", std::ios::binary) << conteudo; }
    Processo p({executavel(), "--navegador", "--sem-abrir"},
               {{"XDG_DATA_HOME", pasta.caminho().string()}});
    // Waits for the exit first, so the error output examined next comes from a finished process.
    EXPECT_NE(p.esperar(), 0);
    EXPECT_NE(p.saida_erro().find("erro ao iniciar o aplicativo"), std::string::npos)
        << p.saida_erro();
    // SQLite's own message, passed on after the program's prefix.
    EXPECT_NE(p.saida_erro().find("file is not a database"), std::string::npos) << p.saida_erro();
    std::ifstream f(dir / "zeviduzo.db", std::ios::binary);
    // Compares the whole content read in binary, so a single byte changed or appended by the
    // failed startup would show.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), conteudo);
}

TEST_F(Partida, SemXdgDataHomeUsaLocalShareDaCasa) {
    // An empty XDG_DATA_HOME must count as unset, as the XDG convention has it; the path then
    // comes from HOME.
    Processo p({EXECUTAVEL, "--navegador", "--sem-abrir"},
               {{"XDG_DATA_HOME", ""}, {"HOME", pasta.caminho().string()}});
    ASSERT_TRUE(p.linha());
    EXPECT_TRUE(std::filesystem::exists(pasta.caminho() /
                                        ".local/share/com.marvutec.zeviduzo/zeviduzo.db"));
}

TEST_F(Partida, PastaQueNaoPodeSerCriadaParaAPartida) {
    { std::ofstream(pasta.caminho() / "arquivo") << "x"; }
    // The data root points to a regular file, so creating a folder beneath it fails with ENOTDIR,
    // which is number 20 on Linux.
    Processo p({executavel(), "--navegador", "--sem-abrir"},
               {{"XDG_DATA_HOME", (pasta.caminho() / "arquivo").string()}});
    EXPECT_NE(p.esperar(), 0);
    EXPECT_NE(p.saida_erro().find("erro ao iniciar o aplicativo: Not a directory (os error 20)"),
              std::string::npos)
        << p.saida_erro();
}

}  // namespace

// Sem --sem-abrir: o abridor (um xdg-open de mentira que anota o argumento e fica parado) não
// recebe a chave, e a ponte atende enquanto ele ainda roda.
TEST_F(Partida, NavegadorAbreArquivoPrivadoSemAChaveESemEsperarOAbridor) {
    auto bin = pasta.caminho() / "bin";
    auto runtime = pasta.caminho() / "run";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(runtime);
    auto anotado = pasta.caminho() / "argumento";
    // The pid is written before the argument, so once the argument file exists the pid can be
    // read. The exec keeps the shell's pid for the sleep, which lets the test probe and end that
    // same process.
    gravar_arquivo(bin / "xdg-open", "#!/bin/sh\necho $$ > '" + (pasta.caminho() / "pid").string() +
                                         "'\nprintf %s \"$1\" > '" + anotado.string() +
                                         "'\nexec sleep 30\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // The fake opener's folder comes first in PATH to win over a real xdg-open; the rest stays
    // because the script needs sleep.
    Processo p({EXECUTAVEL, "--navegador"},
               {{"XDG_DATA_HOME", (pasta.caminho() / "dados").string()},
                {"XDG_RUNTIME_DIR", runtime.string()},
                {"PATH", bin.string() + ":" + std::getenv("PATH")}});
    auto l = p.linha();
    ASSERT_TRUE(l);
    std::smatch m;
    // Groups: 1 is the full URL, 2 the port, 3 the key of 64 hexadecimal digits. The match holds
    // iterators into the line, so l has to outlive m.
    ASSERT_TRUE(std::regex_match(*l, m, std::regex(R"(Marvu Zazoriza: (http://127\.0\.0\.1:(\d+)/#chave=([0-9a-f]{64})))")));
    const std::string url = m[1], chave = m[3];

    // The opener runs on its own schedule and may start after the address line is out; this waits
    // up to 100 × 100 ms, about 10 s.
    for (int i = 0; i < 100 && !std::filesystem::exists(anotado); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const pid_t abridor = std::stoi(ler_arquivo(pasta.caminho() / "pid"));
    httplib::Client cliente("127.0.0.1", std::stoi(m[2]));
    auto r = cliente.Post("/ipc/auth_tem_usuario", {{"Authorization", "Bearer " + chave}}, "{}",
                          "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    // Signal 0 delivers nothing and only checks that the process exists. Coming after the reply,
    // it shows that the request was served while the opener was still running.
    EXPECT_EQ(::kill(abridor, 0), 0) << "a ponte esperou o abridor terminar";
    ::kill(abridor, SIGKILL);

    const std::string argumento = ler_arquivo(anotado);
    ASSERT_EQ(argumento.rfind("file://", 0), 0u) << argumento;
    EXPECT_EQ(argumento.find(chave), std::string::npos);
    const std::filesystem::path arquivo = argumento.substr(7);
    // The file sits in a folder of its own directly inside the runtime folder, hence the two steps
    // up.
    EXPECT_EQ(arquivo.parent_path().parent_path(), runtime);
    for (const auto& [caminho, modo] :
         {std::pair{arquivo.parent_path(), 0700}, std::pair{arquivo, 0600}}) {
        struct stat st {};
        ASSERT_EQ(::stat(caminho.c_str(), &st), 0) << caminho;
        EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(modo)) << caminho;
    }
    // The key travels inside the private file, which redirects to the full URL, and not in the
    // opener's argument, which other processes could list.
    EXPECT_NE(ler_arquivo(arquivo).find("location.replace(\"" + url + "\")"), std::string::npos);
}
