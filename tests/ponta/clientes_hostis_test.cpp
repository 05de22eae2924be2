// A ponte contra clientes do próprio computador que seguram conexões: lentos, ociosos, ou que
// mandam corpos sem a chave. Pelo executável real, com soquetes crus.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ponta/ponte.hpp"

namespace {

using namespace std::chrono_literals;

// Soquete cru até a ponte, para o que um cliente HTTP comum não faz.
class Soquete {
  public:
    explicit Soquete(int porta) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(porta));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        conectado_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Soquete() { ::close(fd_); }
    Soquete(const Soquete&) = delete;
    Soquete& operator=(const Soquete&) = delete;

    bool conectado() const { return conectado_; }
    bool enviar(std::string_view bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // A primeira linha da resposta, esperando no máximo `limite`; vazio se não veio.
    std::string linha_de_status(std::chrono::milliseconds limite) {
        std::string lido;
        auto fim = std::chrono::steady_clock::now() + limite;
        while (lido.find("\r\n") == std::string::npos) {
            char buf[512];
            ssize_t n = ler(buf, sizeof buf, fim);
            if (n <= 0) return {};
            lido.append(buf, static_cast<std::size_t>(n));
        }
        return lido.substr(0, lido.find("\r\n"));
    }
    // Se a ponte fechou a conexão dentro de `limite` (o que ainda vier dela é descartado).
    bool fechado_pela_ponte(std::chrono::milliseconds limite) {
        auto fim = std::chrono::steady_clock::now() + limite;
        char buf[512];
        while (true) {
            ssize_t n = ler(buf, sizeof buf, fim);
            if (n == 0 || (n < 0 && errno != ETIMEDOUT)) return true;
            if (n < 0) return false;
        }
    }

  private:
    ssize_t ler(char* buf, std::size_t n, std::chrono::steady_clock::time_point fim) {
        auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
            fim - std::chrono::steady_clock::now());
        pollfd p{fd_, POLLIN, 0};
        if (resta.count() <= 0 || ::poll(&p, 1, static_cast<int>(resta.count())) <= 0) {
            errno = ETIMEDOUT;
            return -1;
        }
        return ::recv(fd_, buf, n, 0);
    }

    int fd_;
    bool conectado_ = false;
};

TEST_F(Ponte, ClientesLentosEOciososNaoSeguramAsChamadas) {
    std::vector<std::unique_ptr<Soquete>> ociosos, lentos;
    for (int i = 0; i < 40; ++i) ociosos.push_back(std::make_unique<Soquete>(porta));
    for (int i = 0; i < 12; ++i) lentos.push_back(std::make_unique<Soquete>(porta));
    for (const auto& s : ociosos) ASSERT_TRUE(s->conectado());
    for (const auto& s : lentos) ASSERT_TRUE(s->conectado());

    // Um byte por segundo, num cabeçalho que nunca termina: cada byte chega antes de qualquer
    // prazo por recv vencer.
    std::jthread gotejar([&](std::stop_token parar) {
        const std::string comeco = "GET / HTTP/1.1\r\nX-Lento: ";
        for (std::size_t i = 0; !parar.stop_requested(); ++i) {
            const char byte = i < comeco.size() ? comeco[i] : 'a';
            for (const auto& s : lentos) s->enviar({&byte, 1});
            for (int k = 0; k < 10 && !parar.stop_requested(); ++k)
                std::this_thread::sleep_for(100ms);
        }
    });

    // Enquanto todos seguem abertos, as chamadas normais respondem logo.
    cliente->set_connection_timeout(3s);
    cliente->set_read_timeout(3s);
    for (int i = 0; i < 3; ++i) {
        auto r = postar("/ipc/auth_tem_usuario", "{}", com_chave());
        ASSERT_TRUE(r) << "chamada " << i << " presa atrás dos clientes lentos e ociosos";
        EXPECT_EQ(r->status, 200);
        std::this_thread::sleep_for(1s);
    }

    // E os prazos devolvem as vagas: a ponte fecha os ociosos e os que gotejam sem parar.
    for (const auto& s : ociosos) EXPECT_TRUE(s->fechado_pela_ponte(30s)) << "ocioso";
    for (const auto& s : lentos) EXPECT_TRUE(s->fechado_pela_ponte(30s)) << "lento";
}

TEST_F(Ponte, RecusaPeloCabecalhoSemLerOCorpo) {
    const std::string host = "Host: 127.0.0.1:" + std::to_string(porta) + "\r\n";
    const std::string com_a_chave = "Authorization: Bearer " + chave + "\r\n";
    // Só o começo do corpo é enviado: a resposta tem de vir sem esperar o resto.
    struct Caso {
        const char* nome;
        std::string cabecalhos;
        std::string comeco_do_corpo;
        std::string status;
    } casos[] = {
        {"em partes sem chave", host + "Transfer-Encoding: chunked\r\n", "100000\r\n{",
         "HTTP/1.1 401 Unauthorized"},
        {"Content-Length enorme sem chave", host + "Content-Length: 1000000000\r\n", "{",
         "HTTP/1.1 401 Unauthorized"},
        {"Content-Length enorme com chave errada",
         host + "Authorization: Bearer " + std::string(64, '0') +
             "\r\nContent-Length: 1000000000\r\n",
         "{", "HTTP/1.1 401 Unauthorized"},
        {"em partes com chave e Host de fora",
         "Host: evil.example\r\n" + com_a_chave + "Transfer-Encoding: chunked\r\n", "100000\r\n{",
         "HTTP/1.1 403 Forbidden"},
        // Enquadramento ambíguo, mesmo com a chave: quem está no meio poderia ler outro pedido.
        {"Content-Length e Transfer-Encoding",
         host + com_a_chave + "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n", "2\r\n{}",
         "HTTP/1.1 400 Bad Request"},
        {"dois Content-Length diferentes",
         host + com_a_chave + "Content-Length: 2\r\nContent-Length: 20\r\n", "{}",
         "HTTP/1.1 400 Bad Request"},
        {"Content-Length com sinal", host + com_a_chave + "Content-Length: +2\r\n", "{}",
         "HTTP/1.1 400 Bad Request"},
        {"Transfer-Encoding que não é chunked",
         host + com_a_chave + "Transfer-Encoding: gzip, chunked\r\n", "2\r\n{}",
         "HTTP/1.1 400 Bad Request"},
        // Campos que cada leitor entende de um jeito: malformados, mesmo com a chave.
        {"espaço antes dos dois-pontos",
         host + com_a_chave + "X-Campo : 1\r\nContent-Length: 2\r\n", "{}",
         "HTTP/1.1 400 Bad Request"},
        {"tab antes dos dois-pontos",
         host + com_a_chave + "Content-Length\t: 2\r\n", "{}", "HTTP/1.1 400 Bad Request"},
        {"linha de continuação com espaço",
         host + com_a_chave + "X-Campo: 1\r\n X-Outro: 2\r\nContent-Length: 2\r\n", "{}",
         "HTTP/1.1 400 Bad Request"},
        {"linha de continuação com tab",
         host + com_a_chave + "Content-Length: 2\r\nX-Campo: 1\r\n\tmais\r\n", "{}",
         "HTTP/1.1 400 Bad Request"},
    };
    for (const auto& c : casos) {
        Soquete s(porta);
        ASSERT_TRUE(s.conectado()) << c.nome;
        ASSERT_TRUE(s.enviar("POST /ipc/auth_tem_usuario HTTP/1.1\r\n" + c.cabecalhos + "\r\n" +
                             c.comeco_do_corpo))
            << c.nome;
        EXPECT_EQ(s.linha_de_status(5s), c.status) << c.nome;
        // O resto do corpo nunca é lido como outro pedido: a conexão termina com a recusa.
        EXPECT_TRUE(s.fechado_pela_ponte(5s)) << c.nome;
    }
    EXPECT_EQ(postar("/ipc/auth_tem_usuario", "{}", com_chave())->status, 200);
}

// Cabeçalhos sem fim, em muitas linhas pequenas ou em poucas grandes, sem a chave: a ponte
// responde 431 e fecha antes de guardar tudo, e segue atendendo.
TEST_F(Ponte, CabecalhoSemFimRecebe431) {
    const std::string inicio =
        "POST /ipc/auth_tem_usuario HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(porta) + "\r\n";
    struct Caso {
        const char* nome;
        std::string linha;
        int vezes;  // um pouco além do teto, sem encher o buffer do sistema
    } casos[] = {
        {"muitas linhas pequenas", "X-A: 1\r\n", 150},
        {"linhas grandes", "X-B: " + std::string(8000, 'b') + "\r\n", 12},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Soquete s(porta);
        ASSERT_TRUE(s.conectado());
        ASSERT_TRUE(s.enviar(inicio));
        for (int i = 0; i < c.vezes && s.enviar(c.linha); ++i) {
        }
        EXPECT_EQ(s.linha_de_status(5s), "HTTP/1.1 431 Request Header Fields Too Large");
        EXPECT_TRUE(s.fechado_pela_ponte(5s));
    }
    EXPECT_EQ(postar("/ipc/auth_tem_usuario", "{}", com_chave())->status, 200);
}

// Enxurrada: mais conexões paradas do que o teto, mais clientes que gotejam cabeçalhos e
// conexões mandando cabeçalhos sem fim. As chamadas da página ainda respondem logo: as
// paradas saem quando falta vaga, os que gotejam cabem, e os cabeçalhos sem fim levam 431.
TEST_F(Ponte, EnxurradaDeConexoesNaoSeguraAPagina) {
    std::vector<std::unique_ptr<Soquete>> paradas, gotejando, sem_fim;
    for (int i = 0; i < 200; ++i) gotejando.push_back(std::make_unique<Soquete>(porta));
    for (int i = 0; i < 600; ++i) paradas.push_back(std::make_unique<Soquete>(porta));
    for (int i = 0; i < 16; ++i) sem_fim.push_back(std::make_unique<Soquete>(porta));
    std::jthread gotejar([&](std::stop_token parar) {
        const std::string comeco = "GET / HTTP/1.1\r\nX-Lento: ";
        for (std::size_t i = 0; !parar.stop_requested(); ++i) {
            const char byte = i < comeco.size() ? comeco[i] : 'a';
            for (const auto& s : gotejando) s->enviar({&byte, 1});
            std::this_thread::sleep_for(200ms);
        }
    });
    const std::string linha = "X-A: " + std::string(1000, 'a') + "\r\n";
    for (const auto& s : sem_fim) {
        s->enviar("POST /ipc/auth_tem_usuario HTTP/1.1\r\n");
        for (int i = 0; i < 70 && s->enviar(linha); ++i) {
        }
    }

    cliente->set_connection_timeout(5s);
    cliente->set_read_timeout(5s);
    for (int i = 0; i < 3; ++i) {
        auto r = postar("/ipc/auth_tem_usuario", "{}", com_chave());
        ASSERT_TRUE(r) << "chamada " << i << " presa atrás da enxurrada";
        EXPECT_EQ(r->status, 200);
    }
    for (const auto& s : sem_fim)
        EXPECT_EQ(s->linha_de_status(5s), "HTTP/1.1 431 Request Header Fields Too Large");
}

}  // namespace
