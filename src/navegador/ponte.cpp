#include "navegador/ponte.hpp"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iostream>
#include <string>

#include "despacho/despachante.hpp"
#include "despacho/envelope.hpp"
#include "despacho/parada.hpp"
#include "lib/sistema/aleatorio.hpp"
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

// Ligada a 127.0.0.1 na porta pedida (0: uma livre), com os tetos e os prazos; a porta, ou -1.
int preparar_servidor(Servidor& svr, uint16_t porta_pedida) {
    svr.set_payload_max_length(limite_corpo);
    svr.set_keep_alive_timeout(espera_ociosa.count());
    svr.set_read_timeout(prazo_pedido);
    svr.set_write_timeout(prazo_resposta);
    if (porta_pedida == 0) return svr.bind_to_any_port("127.0.0.1");
    return svr.bind_to_port("127.0.0.1", porta_pedida) ? porta_pedida : -1;
}

// Tudo o que se recusa aqui é decidido pelo cabeçalho, antes de ler qualquer corpo; a
// conexão termina com a recusa, e o corpo não lido nunca vira outro pedido.
void recusar_pelo_cabecalho(Servidor& svr, const std::string& sufixo, const std::string& chave) {
    svr.set_pre_routing_handler([sufixo, chave](const httplib::Request& req,
                                                httplib::Response& res) {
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
}

// Todo POST passa por aqui: o corpo é lido com o limite antes de qualquer outra coisa.
template <class Tratar>
httplib::Server::HandlerWithContentReader com_corpo(Tratar tratar) {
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
}

// As chamadas (comandos e serviços: o corpo é lido aqui, na linha da conexão; o resto é do
// despachante) e os arquivos da página.
void rotas(Servidor& svr, Despachante& despachante) {
    svr.Post(R"(/ipc/([^/]+))", com_corpo([&despachante](const httplib::Request& req,
                                                         httplib::Response& res,
                                                         const std::string& corpo) {
                 Resposta r = despachante.executar(req.matches[1].str(),
                                                   objeto_json(corpo).value_or(Json()));
                 responder_texto_json(res, status_http(r.situacao), corpo_http(std::move(r)));
             }));
    svr.Post(".*",
             com_corpo([](const httplib::Request&, httplib::Response& res, const std::string&) {
                 responder_json(res, 404, "não encontrado");
             }));
    svr.Get(R"(/([^/]*))", [politica = politica_conteudo("'self'")](const httplib::Request& req,
                                                                   httplib::Response& res) {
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
}

// Atende até a parada (SIGTERM, SIGINT; o visor): ninguém mais entra, o comando em andamento
// termina (ou é interrompido) e responde, os que esperavam são recusados, e toda linha é juntada
// antes de sair.
int atender_ate_parar(Servidor& svr, Despachante& despachante, Visor& visor,
                      const std::string& url) {
    auto parar = [&] {
        svr.parar();
        despachante.parar();
    };
    SinaisParada sinais(parar);
    visor.mostrar(url, parar);
    bool ok = svr.atender();
    sinais.parada_em_curso();
    despachante.parar();
    return ok ? 0 : 1;
}

}  // namespace

int servir_ponte(AppState& estado, const Registro& registro, const OpcoesPonte& opcoes,
                 Visor& visor) {
    Despachante despachante(estado, registro, visor.servicos(), visor.no_laco());
    Servidor svr(teto_conexoes, vida_conexao);
    const int porta = preparar_servidor(svr, opcoes.porta);
    if (porta <= 0) {
        std::cerr << "erro ao iniciar o aplicativo: não foi possível escutar em 127.0.0.1\n";
        return 1;
    }
    const std::string sufixo = ":" + std::to_string(porta);
    const std::string chave = hex_aleatorio(32);
    recusar_pelo_cabecalho(svr, sufixo, chave);
    rotas(svr, despachante);
    return atender_ate_parar(svr, despachante, visor,
                             "http://127.0.0.1" + sufixo + "/#chave=" + chave);
}
