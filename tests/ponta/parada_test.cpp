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

struct Retorno {
    int status = 0;  // 0: sem resposta
    std::string corpo;
};

class Parada : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(subir()); }

    // Uma pasta nova a cada subida. Sem xdg-open no caminho: a pasta do redirecionamento do
    // navegador é criada, mas nenhum navegador abre.
    void subir() {
        programa.reset();
        pasta.emplace();
        std::filesystem::create_directories(runtime());
        programa = std::make_unique<Processo>(
            std::vector<std::string>{EXECUTAVEL, "--navegador"},
            std::map<std::string, std::string>{
                {"XDG_DATA_HOME", (pasta->caminho() / "dados").string()},
                {"XDG_RUNTIME_DIR", runtime().string()},
                {"PATH", (pasta->caminho() / "vazia").string()}});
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
        const std::string meio = "POST /ipc/auth_tem_usuario HTTP/1.1\r\nHost: 127.0.0.1:" +
                                 std::to_string(porta) + "\r\n";
        for (int i = 0; i < clientes_parados; ++i) {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
            if (i % 2) EXPECT_EQ(::send(fd, meio.data(), meio.size(), 0), ssize_t(meio.size()));
            fds.push_back(fd);
        }
        return fds;
    }

    // Um cadastro (dois Argon2id) em andamento, com dois pedidos na fila atrás dele.
    struct Lento {
        std::future<Retorno> cadastro;
        std::vector<std::future<Retorno>> na_fila;
    };
    Lento comecar_lento() const {
        Lento l;
        l.cadastro = std::async(std::launch::async, [this] {
            return chamar("auth_cadastrar", {{"nome", "Bia"}, {"login", "bia"}, {"senha", "5678"}});
        });
        std::this_thread::sleep_for(100ms);
        for (int i = 0; i < 2; ++i)
            l.na_fila.push_back(std::async(std::launch::async, [this] {
                return chamar("auth_tem_usuario", Json::object());
            }));
        std::this_thread::sleep_for(100ms);
        return l;
    }

    std::optional<PastaTemporaria> pasta;
    std::unique_ptr<Processo> programa;
    int porta = 0;
    std::string chave;
};

TEST_F(Parada, SinalDeixaOComandoTerminarRecusaAFilaEFechaOBanco) {
    for (int sinal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sinal);
        if (sinal != SIGTERM) ASSERT_NO_FATAL_FAILURE(subir());
        gravar_confirmados();
        auto parados = conectar_parados();
        auto lento = comecar_lento();
        ASSERT_EQ(lento.cadastro.wait_for(0s), std::future_status::timeout)
            << "o cadastro terminou antes do sinal: o teste não mede nada";

        const auto antes = Relogio::now();
        programa->sinalizar(sinal);
        auto saida = std::async(std::launch::async, [&] { return programa->esperar(); });
        ASSERT_EQ(saida.wait_for(5s), std::future_status::ready) << "o programa não parou";
        EXPECT_EQ(saida.get(), 0) << programa->saida_erro();
        EXPECT_LT(Relogio::now() - antes, 5s);
        for (int fd : parados) ::close(fd);

        // O comando em andamento terminou e respondeu; os que esperavam foram recusados.
        auto cadastro = lento.cadastro.get();
        EXPECT_EQ(cadastro.status, 200) << cadastro.corpo;
        for (auto& f : lento.na_fila) {
            auto r = f.get();
            EXPECT_EQ(r.status, 503);
            EXPECT_EQ(r.corpo, Json(mensagem_encerrando).dump());
        }

        // Banco fechado: íntegro, sem diário ao lado, com tudo o que foi confirmado.
        EXPECT_FALSE(std::filesystem::exists(arquivo().string() + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(arquivo().string() + "-shm"));
        auto banco = Banco::abrir(arquivo().string());
        ASSERT_TRUE(banco);
        EXPECT_EQ(valor(*banco, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(valor(*banco,
                        "SELECT group_concat(login, ',') FROM (SELECT login FROM usuarios ORDER BY id)"),
                  "ana,bia");
        EXPECT_EQ(valor(*banco, "SELECT count(*) FROM contas WHERE nome LIKE 'Conta %'"),
                  std::to_string(contas));
        // A pasta do redirecionamento do navegador foi junto.
        EXPECT_TRUE(std::filesystem::is_empty(runtime()));
    }
}

TEST_F(Parada, SegundoSinalDuranteAParadaEncerraNaHora) {
    ok("auth_cadastrar", {{"nome", "Ana"}, {"login", "ana"}, {"senha", "1234"}});
    auto lento = comecar_lento();
    ASSERT_EQ(lento.cadastro.wait_for(0s), std::future_status::timeout);
    programa->sinalizar(SIGTERM);
    std::this_thread::sleep_for(20ms);
    programa->sinalizar(SIGINT);
    auto saida = std::async(std::launch::async, [&] { return programa->esperar(); });
    ASSERT_EQ(saida.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(saida.get(), 128 + SIGINT);
    EXPECT_NE(lento.cadastro.get().status, 200);
}

}  // namespace
