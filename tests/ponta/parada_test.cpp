// Parada limpa do executável real: com clientes conectados e um comando lento rodando, um
// SIGTERM (ou SIGINT) deixa o comando terminar e responder, recusa o que esperava, fecha o banco
// sem deixar o diário ao lado e sai com 0; um segundo sinal durante a parada encerra na hora.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "apoio/consulta.hpp"
#include "apoio/pasta.hpp"
#include "despacho/envelope.hpp"
#include "ponta/endereco.hpp"
#include "ponta/processo.hpp"

namespace {

using namespace std::chrono_literals;
using Relogio = std::chrono::steady_clock;

constexpr int contas = 10;
constexpr int clientes_parados = 60;
// Com os parados, abaixo do teto de conexões da ponte: nenhum pedido fica fora, na fila do
// sistema.
constexpr int cadastros = 3;

struct Retorno {
    int status = 0;  // 0: sem resposta
    std::string corpo;
};

class Parada : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(subir()); }

    // Uma pasta nova a cada subida. Sem xdg-open no caminho: a pasta do redirecionamento do
    // navegador é criada, mas nenhum navegador abre. O do Windows não abre navegador nenhum (o
    // dele seria o do Wine).
    void subir() {
        programa.reset();
        pasta.emplace();
        std::filesystem::create_directories(runtime());
        std::vector<std::string> argumentos{executavel(), "--navegador"};
        std::map<std::string, std::string> ambiente{
            {"XDG_DATA_HOME", (pasta->caminho() / "dados").string()}};
        if (programa_do_windows()) {
            argumentos.push_back("--sem-abrir");
        } else {
            ambiente["XDG_RUNTIME_DIR"] = runtime().string();
            ambiente["PATH"] = (pasta->caminho() / "vazia").string();
        }
        programa = std::make_unique<Processo>(argumentos, ambiente);
        auto endereco = ler_endereco(*programa);
        ASSERT_TRUE(endereco) << "a ponte não escreveu sua linha";
        porta = endereco->porta;
        chave = endereco->chave;
    }

    std::filesystem::path runtime() const { return pasta->caminho() / "runtime"; }
    std::filesystem::path arquivo() const {
        return pasta->caminho() / "dados" / "com.marvutec.zeviduzo" / "zeviduzo.db";
    }

    // Cada chamada na sua conexão, como várias abas.
    Retorno chamar(const std::string& comando, const Json& args) const {
        httplib::Client c("127.0.0.1", porta);
        c.set_read_timeout(30s);
        auto r = c.Post("/ipc/" + comando, {{"Authorization", "Bearer " + chave}}, args.dump(),
                        "application/json");
        if (!r) return {};
        return {r->status, r->body};
    }
    Json ok(const std::string& comando, const Json& args) const {
        auto r = chamar(comando, args);
        EXPECT_EQ(r.status, 200) << comando << ": " << r.corpo;
        return r.status == 200 ? Json::parse(r.corpo) : Json();
    }

    // Dados confirmados pela ponte antes da parada: um usuário e suas contas.
    void gravar_confirmados() {
        ok("auth_cadastrar", {{"nome", "Ana"}, {"login", "ana"}, {"senha", "1234"}});
        ok("auth_entrar", {{"login", "ana"}, {"senha", "1234"}, {"manter", false}});
        for (int i = 0; i < contas; ++i)
            ok("conta_salvar", {{"c",
                                 {{"id", nullptr},
                                  {"nome", "Conta " + std::to_string(i)},
                                  {"tipo", "banco"},
                                  {"saldo_inicial", 100 * i},
                                  {"limite", 0},
                                  {"dia_fechamento", 0},
                                  {"dia_vencimento", 0},
                                  {"cor", "#336699"},
                                  {"ativa", true}}}});
    }

    // Conexões abertas e paradas: metade sem mandar nada, metade no meio do cabeçalho.
    std::vector<int> conectar_parados() const {
        std::vector<int> fds;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(porta));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const std::string meio =
            "POST /ipc/auth_tem_usuario HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(porta) +
            "\r\n";
        for (int i = 0; i < clientes_parados; ++i) {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
            if (i % 2) {
                EXPECT_EQ(::send(fd, meio.data(), meio.size(), 0), ssize_t(meio.size()));
            }
            fds.push_back(fd);
        }
        return fds;
    }

    // Cadastros (dois Argon2id cada) de várias conexões: na hora do sinal, um roda e os outros
    // esperam na fila.
    std::vector<std::future<Retorno>> cadastrar_varios() const {
        std::vector<std::future<Retorno>> r;
        for (int i = 0; i < cadastros; ++i) {
            r.push_back(std::async(std::launch::async, [this, i] {
                const std::string login = "u" + std::to_string(i);
                return chamar("auth_cadastrar",
                              {{"nome", login}, {"login", login}, {"senha", "5678"}});
            }));
            std::this_thread::sleep_for(10ms);
        }
        std::this_thread::sleep_for(50ms);
        return r;
    }

    std::optional<PastaTemporaria> pasta;
    std::unique_ptr<Processo> programa;
    int porta = 0;
    std::string chave;
};

TEST_F(Parada, SinalDeixaOComandoTerminarRecusaAFilaEFechaOBanco) {
    // No Windows o pedido do sistema é a mensagem de fechar; Ctrl+C só chega de um console.
    const std::vector<int> sinais =
        programa_do_windows() ? std::vector{SIGTERM} : std::vector{SIGTERM, SIGINT};
    for (int sinal : sinais) {
        SCOPED_TRACE(sinal);
        if (sinal != SIGTERM) {
            ASSERT_NO_FATAL_FAILURE(subir());
        }
        gravar_confirmados();
        auto parados = conectar_parados();
        auto pedidos = cadastrar_varios();

        const auto antes = Relogio::now();
        if (sinal == SIGTERM)
            programa->pedir_parada();
        else
            programa->sinalizar(sinal);
        auto saida = std::async(std::launch::async, [&] { return programa->esperar(); });
        ASSERT_EQ(saida.wait_for(5s), std::future_status::ready) << "o programa não parou";
        EXPECT_EQ(saida.get(), 0) << programa->saida_erro();
        EXPECT_LT(Relogio::now() - antes, 5s);
        for (int fd : parados) ::close(fd);

        // Todo pedido teve resposta: feito (o que rodava terminou) ou recusado por estar
        // fechando; nenhuma conexão caiu no meio.
        std::string feitos = "ana";
        int recusados = 0;
        for (int i = 0; i < cadastros; ++i) {
            auto r = pedidos[i].get();
            if (r.status == 200) {
                feitos += ",u" + std::to_string(i);
            } else {
                EXPECT_EQ(r.status, 503) << r.corpo;
                EXPECT_EQ(r.corpo, Json(mensagem_encerrando).dump());
                ++recusados;
            }
        }
        EXPECT_GT(recusados, 0) << "a fila acabou antes do sinal: o teste não mede a parada";

        // Banco fechado: íntegro, sem diário ao lado, com o que foi confirmado e nada mais.
        EXPECT_FALSE(std::filesystem::exists(arquivo().string() + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(arquivo().string() + "-shm"));
        auto banco = Banco::abrir(arquivo().string());
        ASSERT_TRUE(banco);
        EXPECT_EQ(valor(*banco, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(valor(*banco,
                        "SELECT group_concat(login, ',') FROM "
                        "(SELECT login FROM usuarios ORDER BY id)"),
                  feitos);
        EXPECT_EQ(valor(*banco, "SELECT count(*) FROM contas WHERE nome LIKE 'Conta %'"),
                  std::to_string(contas));
        // A pasta do redirecionamento do navegador foi junto.
        if (!programa_do_windows()) {
            EXPECT_TRUE(std::filesystem::is_empty(runtime()));
        }
    }
}

// Um comando longo (a restauração de um backup grande) não segura a parada: passado um prazo
// curto ele é interrompido, responde em português, e nada dele fica no arquivo nem na pasta.
TEST_F(Parada, InterrompeOComandoLongoEDesfazTudo) {
    gravar_confirmados();
    const auto backup = pasta->caminho() / "grande.db";
    ok("backup_exportar", {{"caminho", backup.string()}});
    {
        // Trezentos mil lançamentos numa conta do próprio backup: conferir e refazer as somas
        // leva bem mais que o prazo da parada. Gravados sem os gatilhos das somas (a
        // restauração as refaz) e em ordem de data, para o teste montar o arquivo depressa.
        auto b = Banco::abrir(backup.string());
        ASSERT_TRUE(b);
        auto gatilhos = linhas(*b,
                               "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND "
                               "tbl_name = 'lancamentos'");
        for (const auto& g : gatilhos)
            executar(*b, "DROP TRIGGER \"" + g["name"].get<std::string>() + "\"");
        executar(*b,
                 "INSERT INTO lancamentos (usuario_id, tipo, conta_id, descricao, valor, data) "
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                 "SELECT 1, 'saida', (SELECT min(id) FROM contas WHERE nome = 'Conta 1'), "
                 "'compra ' || i, 100 + i % 1000, date('2020-01-01', '+' || (i / 200) || ' days') "
                 "FROM n");
        for (const auto& g : gatilhos) executar(*b, g["sql"].get<std::string>());
    }
    auto restauracao =
        std::async(std::launch::async, [&] { return chamar("backup_importar", {{"caminho", backup.string()}}); });
    ASSERT_EQ(restauracao.wait_for(1s), std::future_status::timeout)
        << "a restauração acabou antes do sinal: o teste não mede a parada";

    const auto antes = Relogio::now();
    programa->pedir_parada();
    auto saida = std::async(std::launch::async, [&] { return programa->esperar(); });
    ASSERT_EQ(saida.wait_for(5s), std::future_status::ready) << "o programa não parou";
    EXPECT_EQ(saida.get(), 0) << programa->saida_erro();
    EXPECT_LT(Relogio::now() - antes, 5s);

    auto r = restauracao.get();
    EXPECT_EQ(r.status, 503) << r.corpo;
    EXPECT_EQ(r.corpo, Json(mensagem_encerrando).dump());

    // Nenhuma cópia provisória ficou na pasta, e o arquivo é o de antes, íntegro.
    std::vector<std::string> na_pasta;
    for (const auto& e : std::filesystem::directory_iterator(arquivo().parent_path()))
        na_pasta.push_back(e.path().filename().string());
    EXPECT_EQ(na_pasta, std::vector<std::string>{"zeviduzo.db"});
    auto banco = Banco::abrir(arquivo().string());
    ASSERT_TRUE(banco);
    EXPECT_EQ(valor(*banco, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(valor(*banco, "SELECT count(*) FROM lancamentos"), "0");
    EXPECT_EQ(valor(*banco, "SELECT count(*) FROM contas WHERE nome LIKE 'Conta %'"),
              std::to_string(contas));
}

TEST_F(Parada, SegundoSinalDuranteAParadaEncerraNaHora) {
    auto pedidos = cadastrar_varios();
    // Dois sinais diferentes não se fundem: o segundo a chegar encerra na hora, com o código
    // dele, sem esperar o cadastro em andamento.
    programa->sinalizar(SIGTERM);
    programa->sinalizar(SIGINT);
    auto saida = std::async(std::launch::async, [&] { return programa->esperar(); });
    ASSERT_EQ(saida.wait_for(5s), std::future_status::ready);
    int codigo = saida.get();
    EXPECT_TRUE(codigo == 128 + SIGINT || codigo == 128 + SIGTERM) << codigo;
}

}  // namespace
