#include "navegador/ponte.hpp"

#include <httplib.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "lib/aleatorio.hpp"
#include "lib/inicio.hpp"
#include "navegador/servidor.hpp"
#include "pagina/pagina.hpp"

extern char** environ;

namespace {

constexpr std::size_t limite_corpo = 64u * 1024u * 1024u;
// Bem acima do que a página e algumas abas abrem; os ociosos e os lentos saem pelos prazos.
constexpr std::size_t teto_conexoes = 64;
constexpr auto espera_ociosa = std::chrono::seconds(5);
// Para o pedido inteiro (cabeçalho e corpo) e para a resposta inteira.
constexpr auto prazo_pedido = std::chrono::seconds(10);
constexpr auto prazo_resposta = std::chrono::seconds(10);

bool iguais_tempo_constante(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char dif = 0;
    for (std::size_t i = 0; i < a.size(); ++i) dif |= static_cast<unsigned char>(a[i] ^ b[i]);
    return dif == 0;
}

void responder_texto_json(httplib::Response& res, int status, std::string corpo) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(std::move(corpo), "application/json; charset=utf-8");
}

void responder_json(httplib::Response& res, int status, const Json& valor) {
    responder_texto_json(res, status, texto_json(valor));
}

// A chave não vai na linha de comando do navegador, que qualquer usuário do computador lê em
// /proc/<pid>/cmdline: o navegador abre um arquivo que só o dono lê, numa pasta só dele, e o
// arquivo leva ao endereço com a chave. Sem uma pasta assim, o navegador não é aberto (o
// endereço está na saída padrão).
std::optional<std::filesystem::path> escrever_redirecionamento(const std::string& url) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path base = runtime && *runtime ? std::filesystem::path(runtime)
                                                     : std::filesystem::temp_directory_path();
    std::string modelo = (base / "marvu-zazoriza-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) return std::nullopt;  // a pasta nasce 0700
    std::filesystem::path arquivo = std::filesystem::path(modelo) / "abrir.html";
    int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    // O endereço só tem letras, dígitos e :/.#= : vai direto no atributo e no texto do script.
    const std::string html = "<!doctype html><meta charset=\"utf-8\"><title>Marvu Zazoriza</title>"
                             "<meta http-equiv=\"refresh\" content=\"0;url=" + url +
                             "\"><script>location.replace(\"" + url + "\")</script>\n";
    bool ok = ::write(fd, html.data(), html.size()) == static_cast<ssize_t>(html.size());
    ::close(fd);
    if (!ok) return std::nullopt;
    // O navegador lê o arquivo em segundos; depois ele some.
    std::thread([pasta = std::filesystem::path(modelo)] {
        std::this_thread::sleep_for(std::chrono::minutes(2));
        std::error_code ec;
        std::filesystem::remove_all(pasta, ec);
    }).detach();
    return arquivo;
}

// Sem esperar o abridor (xdg-open pode levar segundos): a ponte já atende. O filho é recolhido
// ao lado quando termina.
void abrir_no_navegador(const std::string& url) {
    auto arquivo = escrever_redirecionamento(url);
    if (!arquivo) return;
    const std::string alvo = "file://" + arquivo->string();
    const char* argv[] = {"xdg-open", alvo.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) ==
        0)
        std::thread([pid] {
            int st;
            ::waitpid(pid, &st, 0);
        }).detach();
}

enum class Corpo { lido, grande, falhou };

// Lê o corpo, em partes ou não. Passado o limite o resto é lido e descartado: quem ainda está
// enviando recebe o 413 em vez de uma conexão cortada (os prazos limitam quanto isso dura).
Corpo ler_corpo(const httplib::ContentReader& leitor, httplib::Response& res, std::string& corpo) {
    bool grande = false;
    bool ok = leitor([&](const char* dados, std::size_t n) {
        if (!grande && corpo.size() + n > limite_corpo) {
            grande = true;
            std::string().swap(corpo);
        }
        if (!grande) corpo.append(dados, n);
        return true;
    });
    // Com Content-Length acima do limite, a própria httplib descarta o corpo e marca 413.
    if (!ok) return res.status == 413 ? Corpo::grande : Corpo::falhou;
    return grande ? Corpo::grande : Corpo::lido;
}

int status_de(Resposta::Situacao s) {
    switch (s) {
        case Resposta::Situacao::ok:
            return 200;
        case Resposta::Situacao::recusa:
            return 422;
        case Resposta::Situacao::desconhecido:
            return 404;
        case Resposta::Situacao::corpo_invalido:
            return 400;
    }
    return 500;
}

}  // namespace

int servir_ponte(AppState& estado, const Registro& registro, const OpcoesPonte& opcoes) {
    Servidor svr(teto_conexoes);
    svr.set_payload_max_length(limite_corpo);
    svr.set_keep_alive_timeout(espera_ociosa.count());
    svr.set_read_timeout(prazo_pedido);
    svr.set_write_timeout(prazo_resposta);
    int porta = opcoes.porta == 0 ? svr.bind_to_any_port("127.0.0.1") : opcoes.porta;
    if (opcoes.porta != 0 && !svr.bind_to_port("127.0.0.1", porta)) porta = -1;
    if (porta <= 0) {
        std::cerr << "erro ao iniciar o aplicativo: não foi possível escutar em 127.0.0.1\n";
        return 1;
    }
    const std::string sufixo = ":" + std::to_string(porta);
    const std::string chave = hex_aleatorio(32);
    const std::string politica = politica_conteudo("'self'");
    std::mutex um_por_vez;

    // Tudo o que se recusa aqui é decidido pelo cabeçalho, antes de ler qualquer corpo; a
    // conexão termina com a recusa, e o corpo não lido nunca vira outro pedido.
    svr.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
        auto recusar = [&](int status, const char* texto) {
            responder_json(res, status, texto);
            Servidor::encerrar_apos_resposta();
            return httplib::Server::HandlerResponse::Handled;
        };
        // Host e Origin valem para tudo: protegem contra páginas de outras origens.
        const std::string host = req.get_header_value("Host");
        bool host_ok = host == "127.0.0.1" + sufixo || host == "localhost" + sufixo;
        bool origem_ok = true;
        if (req.has_header("Origin")) {
            const std::string origem = req.get_header_value("Origin");
            origem_ok =
                origem == "http://127.0.0.1" + sufixo || origem == "http://localhost" + sufixo;
        }
        if (!host_ok || !origem_ok) return recusar(403, "origem não permitida");
        // Os arquivos da página não levam dados nem corpo; as chamadas são POST com a chave.
        if (req.method == "GET" || req.method == "HEAD")
            return httplib::Server::HandlerResponse::Unhandled;
        if (req.method != "POST") return recusar(405, "método não permitido");
        if (!iguais_tempo_constante(req.get_header_value("Authorization"), "Bearer " + chave))
            return recusar(401, "chave de acesso ausente ou errada");
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // Todo POST passa por aqui: o corpo é lido com o limite antes de qualquer outra coisa.
    auto com_corpo = [](auto tratar) {
        return [tratar](const httplib::Request& req, httplib::Response& res,
                        const httplib::ContentReader& leitor) {
            std::string corpo;
            switch (ler_corpo(leitor, res, corpo)) {
                case Corpo::lido:
                    return tratar(req, res, corpo);
                case Corpo::grande:
                    responder_json(res, 413, "corpo maior que 64 MiB");
                    break;
                case Corpo::falhou:
                    responder_json(res, 400, "corpo incompleto ou malformado");
                    break;
            }
            // O corpo pode ter ficado pela metade na conexão: ela não serve a outro pedido.
            Servidor::encerrar_apos_resposta();
        };
    };

    svr.Post(R"(/ipc/([^/]+))", com_corpo([&](const httplib::Request& req, httplib::Response& res,
                                              const std::string& corpo) {
                 std::lock_guard trava(um_por_vez);
                 Resposta r =
                     registro.executar(estado, req.matches[1].str(), std::string_view(corpo));
                 responder_texto_json(res, status_de(r.situacao), std::move(r).corpo_json());
             }));

    // Único serviço de plataforma que a página não consegue fazer sozinha no navegador.
    svr.Post("/plataforma/pasta_documentos",
             com_corpo([](const httplib::Request&, httplib::Response& res, const std::string&) {
                 responder_json(res, 200, pasta_documentos().string());
             }));

    svr.Post(".*",
             com_corpo([](const httplib::Request&, httplib::Response& res, const std::string&) {
                 responder_json(res, 404, "não encontrado");
             }));

    svr.Get(R"(/([^/]*))", [&](const httplib::Request& req, httplib::Response& res) {
        std::string nome = req.matches[1].str();
        if (nome.empty()) nome = "index.html";
        auto arquivo = arquivo_pagina(nome);
        if (!arquivo) {
            res.status = 404;
            res.set_content("não encontrado", "text/plain; charset=utf-8");
            return;
        }
        res.set_header("Content-Security-Policy", politica);
        res.set_content(std::string(arquivo->conteudo), std::string(arquivo->tipo));
    });

    const std::string url = "http://127.0.0.1" + sufixo + "/#chave=" + chave;
    std::cout << "Marvu Zazoriza: " << url << std::endl;
    if (opcoes.abrir_navegador) abrir_no_navegador(url);

    return svr.atender() ? 0 : 1;
}
