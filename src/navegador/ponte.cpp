#include "navegador/ponte.hpp"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "despacho/despachante.hpp"
#include "despacho/envelope.hpp"
#include "despacho/parada.hpp"
#include "lib/inicio.hpp"
#include "lib/sistema/aleatorio.hpp"
#include "lib/sistema/caminho.hpp"
#include "lib/sistema/pastas.hpp"
#include "navegador/abridor.hpp"
#include "navegador/servidor.hpp"
#include "pagina/pagina.hpp"
#include "pagina/politica.hpp"

namespace {

constexpr std::size_t limite_corpo = 64u * 1024u * 1024u;
// Cabe a página, algumas abas e um bom número de clientes que gotejam; os ociosos saem quando
// falta vaga, e o teto do cabeçalho (ver conexao.hpp) limita a memória de cada uma.
constexpr std::size_t teto_conexoes = 512;
// A vida inteira de uma conexão, por mais pedidos que ela leve.
constexpr auto vida_conexao = std::chrono::seconds(60);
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

// Um só jeito de saber onde o corpo acaba: Content-Length só com dígitos, uma vez, ou
// Transfer-Encoding "chunked", uma vez; os dois juntos, não.
bool enquadramento_claro(const httplib::Request& req) {
    const auto tamanhos = req.get_header_value_count("Content-Length");
    const auto codificacoes = req.get_header_value_count("Transfer-Encoding");
    if (tamanhos + codificacoes > 1) return false;
    if (tamanhos == 1) {
        const std::string v = req.get_header_value("Content-Length");
        return !v.empty() && v.size() <= 18 &&
               std::ranges::all_of(v, [](char c) { return c >= '0' && c <= '9'; });
    }
    if (codificacoes == 1) {
        std::string v = req.get_header_value("Transfer-Encoding");
        std::ranges::transform(v, v.begin(), [](unsigned char c) { return std::tolower(c); });
        return v == "chunked";
    }
    return true;
}

void responder_texto_json(httplib::Response& res, int status, std::string corpo) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(std::move(corpo), "application/json; charset=utf-8");
}

void responder_json(httplib::Response& res, int status, const Json& valor) {
    responder_texto_json(res, status, texto_json(valor));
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

Servicos servicos_ponte() {
    Servicos s;
    // Único serviço que a página não consegue fazer sozinha no navegador.
    s.atender(servico_pasta_documentos,
              std::function([](const SemArgumentos&, Concluir<std::string> concluir) {
                  concluir(texto_utf8(pasta_documentos()));
              }));
    return s;
}

}  // namespace

int servir_ponte(AppState& estado, const Registro& registro, const OpcoesPonte& opcoes,
                 Visor* visor) {
    Despachante despachante(estado, registro, visor ? visor->servicos() : servicos_ponte(),
                            visor ? visor->no_laco() : Despachante::NoLaco{});
    Servidor svr(teto_conexoes, vida_conexao);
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

    // Tudo o que se recusa aqui é decidido pelo cabeçalho, antes de ler qualquer corpo; a
    // conexão termina com a recusa, e o corpo não lido nunca vira outro pedido.
    svr.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
        auto recusar = [&](int status, const char* texto) {
            responder_json(res, status, texto);
            Servidor::encerrar_apos_resposta();
            return httplib::Server::HandlerResponse::Handled;
        };
        // Um pedido de enquadramento ambíguo poderia ser lido de um jeito aqui e de outro por
        // quem está no meio: recusado antes de tudo.
        if (!enquadramento_claro(req)) return recusar(400, "pedido HTTP malformado");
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
        // Quem não mostrou a chave não segura a conexão: ela fecha depois da resposta.
        if (req.method == "GET" || req.method == "HEAD") {
            Servidor::encerrar_apos_resposta();
            return httplib::Server::HandlerResponse::Unhandled;
        }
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

    // Comandos e serviços: o corpo é lido aqui, na linha da conexão; o resto é do despachante.
    svr.Post(R"(/ipc/([^/]+))", com_corpo([&](const httplib::Request& req, httplib::Response& res,
                                              const std::string& corpo) {
                 Resposta r = despachante.executar(req.matches[1].str(),
                                                   objeto_json(corpo).value_or(Json()));
                 responder_texto_json(res, status_http(r.situacao), corpo_http(std::move(r)));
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

    // Na parada (SIGTERM, SIGINT): ninguém mais entra, o comando em andamento termina e
    // responde, os que esperavam são recusados, e toda linha é juntada antes de sair.
    auto parar = [&] {
        svr.parar();
        despachante.parar();
    };
    SinaisParada sinais(parar);
    const std::string url = "http://127.0.0.1" + sufixo + "/#chave=" + chave;
    std::optional<Abridor> abridor;
    if (visor) {
        // A janela leva a chave à página por conta própria: ela não sai na saída padrão, que
        // quem abriu o programa pode estar guardando.
        visor->mostrar(url, parar);
    } else {
        std::cout << "Marvu Zazoriza: " << url << std::endl;
        if (opcoes.abrir_navegador) abridor.emplace(url);
    }

    bool ok = svr.atender();
    sinais.parada_em_curso();
    despachante.parar();
    return ok ? 0 : 1;
}
