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
#include "pagina/pagina.hpp"

extern char** environ;

namespace {

constexpr std::size_t limite_corpo = 64u * 1024u * 1024u;

bool iguais_tempo_constante(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char dif = 0;
    for (std::size_t i = 0; i < a.size(); ++i) dif |= static_cast<unsigned char>(a[i] ^ b[i]);
    return dif == 0;
}

void responder_json(httplib::Response& res, int status, const Json& valor) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(texto_json(valor), "application/json; charset=utf-8");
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
    httplib::Server svr;
    svr.set_payload_max_length(limite_corpo);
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

    // Host e Origin valem para tudo: protegem contra páginas de outras origens.
    svr.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
        const std::string host = req.get_header_value("Host");
        bool host_ok = host == "127.0.0.1" + sufixo || host == "localhost" + sufixo;
        bool origem_ok = true;
        if (req.has_header("Origin")) {
            const std::string origem = req.get_header_value("Origin");
            origem_ok =
                origem == "http://127.0.0.1" + sufixo || origem == "http://localhost" + sufixo;
        }
        if (host_ok && origem_ok) return httplib::Server::HandlerResponse::Unhandled;
        responder_json(res, 403, "origem não permitida");
        return httplib::Server::HandlerResponse::Handled;
    });

    auto autorizado = [&](const httplib::Request& req, httplib::Response& res) {
        if (iguais_tempo_constante(req.get_header_value("Authorization"), "Bearer " + chave))
            return true;
        responder_json(res, 401, "chave de acesso ausente ou errada");
        return false;
    };

    svr.Post(R"(/ipc/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        if (!autorizado(req, res)) return;
        std::lock_guard trava(um_por_vez);
        Resposta r = registro.executar(estado, req.matches[1].str(), std::string_view(req.body));
        responder_json(res, status_de(r.situacao), r.valor);
    });

    // Único serviço de plataforma que a página não consegue fazer sozinha no navegador.
    svr.Post("/plataforma/pasta_documentos",
             [&](const httplib::Request& req, httplib::Response& res) {
                 if (!autorizado(req, res)) return;
                 responder_json(res, 200, pasta_documentos().string());
             });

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

    return svr.listen_after_bind() ? 0 : 1;
}
