#pragma once
// Uma conexão aceita pela ponte, como a httplib a lê e escreve, com prazos para o pedido
// inteiro e para a resposta inteira (os da httplib valem para cada recv, e um cliente que
// pinga um byte por vez os renova para sempre). Um comando rodando não conta prazo: ele não
// lê nem escreve. O cabeçalho tem teto de linhas e de bytes (a httplib só limita cada linha):
// passado o teto, a conexão responde 431 e fecha. Um campo com espaço antes dos dois-pontos ou
// uma linha de continuação (que a httplib leria de um jeito e quem está no meio, de outro)
// recebem 400 e a conexão fecha. Na parada do servidor, quem espera bytes que não chegaram
// desiste na hora; o que já chegou é lido, e a resposta em curso é escrita.
#include <httplib.h>

#include <chrono>
#include <cstddef>

#include "navegador/soquete.hpp"

class Conexao : public httplib::Stream {
  public:
    using Relogio = std::chrono::steady_clock;

    // `parada` fica legível quando o servidor para, e `despejo` quando a conexão é despejada;
    // depois de `fim_da_vida` a conexão não espera nem lê mais nada (a resposta em curso ainda
    // sai).
    Conexao(socket_t fd, socket_t parada, socket_t despejo, Relogio::time_point fim_da_vida,
            Relogio::duration leitura, Relogio::duration escrita)
        : fd_(fd),
          parada_(parada),
          despejo_(despejo),
          fim_da_vida_(fim_da_vida),
          leitura_(leitura),
          escrita_(escrita) {}

    // Espera o começo do próximo pedido por até `ociosa`; se ele veio, o prazo de leitura
    // começa a contar.
    bool proximo_pedido(Relogio::duration ociosa);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return fd_; }

  private:
    // Bem acima do que um navegador manda (uns 20 cabeçalhos, 1 a 2 KiB).
    static constexpr std::size_t limite_linhas_cabecalho = 100;
    static constexpr std::size_t limite_bytes_cabecalho = 64 * 1024;

    // O cabeçalho do pedido em curso, contado nos bytes entregues à httplib (que o lê aos
    // poucos, até a linha vazia; o corpo vem depois e não passa por aqui).
    struct Cabecalho {
        std::size_t bytes = 0;
        std::size_t linhas = 0;
        std::size_t na_linha = 0;
        bool dois_pontos = false;  // a linha em curso já passou do nome do campo
        char anterior = 0;
        bool terminou = false;
    };
    enum class Leitura { segue, grande, malformado };

    bool esperar(bool escrita, Relogio::time_point ate) const;
    Leitura contar_cabecalho(const char* bytes, std::size_t n);
    // Um byte de uma linha de campo (não a do pedido): falso quando a linha é malformada.
    bool byte_de_campo(char c);
    void recusar_cabecalho(Leitura motivo);
    // Os `n` bytes lidos, ou -1 (já com a recusa escrita) quando passam do teto ou o campo é
    // malformado.
    ssize_t contar_ou_recusar(const char* bytes, std::size_t n);

    socket_t fd_;
    socket_t parada_;
    socket_t despejo_;
    Relogio::time_point fim_da_vida_;
    Relogio::duration leitura_, escrita_;
    Relogio::time_point prazo_{};
    bool escrevendo_ = false;
    bool recusada_ = false;  // o cabeçalho foi recusado: nada mais entra nem sai
    Cabecalho cabecalho_;
    char buffer_[4096];
    std::size_t inicio_ = 0, fim_ = 0;
};
