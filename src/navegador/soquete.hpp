#pragma once
// O pouco de soquetes que a ponte faz por conta própria, igual nos dois sistemas
// (soquete_<sistema>.cpp); o resto do HTTP é da httplib, que já fala os dois.
#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <span>

void fechar_soquete(socket_t s);
// Acorda quem espera no accept do soquete de escuta e não aceita mais ninguém. No Linux basta o
// shutdown; no Windows só fechar o soquete acorda o accept (e ele sai de `escuta`, para que
// ninguém o feche de novo).
void encerrar_escuta(std::atomic<socket_t>& escuta);
// Encerra os dois sentidos da conexão.
void cortar_soquete(socket_t s);
// Espera `s` ficar legível (ou gravável, com `escrita`) por até `milissegundos`, ou um dos
// `avisos` (até dois) ficar legível; verdadeiro só quando `s` ficou pronto. poll/WSAPoll,
// repetido quando um sinal interrompe.
bool esperar_soquete(socket_t s, bool escrita, std::span<const socket_t> avisos,
                     int milissegundos);
// Bytes recebidos ou enviados, 0 no fim da conexão, -1 na falha (sem SIGPIPE no envio).
long receber(socket_t s, char* destino, std::size_t n);
long enviar(socket_t s, const char* origem, std::size_t n);

enum class Aceite { ok, de_novo, falta_recurso, falha };
// Uma conexão nova, não herdável por processos filhos, com TCP_NODELAY: cabeçalho e corpo
// saem em duas escritas, e sem isto, numa conexão reaproveitada, o corpo esperaria o ACK
// atrasado do cliente (uns 40 ms por resposta pequena).
Aceite aceitar(socket_t servidor, socket_t& conexao);

// Fica legível quando alguém chama `avisar`, para quem espera em poll (a parada do servidor).
class Aviso {
  public:
    Aviso();
    ~Aviso();
    Aviso(const Aviso&) = delete;
    Aviso& operator=(const Aviso&) = delete;
    socket_t legivel() const { return ler_; }
    void avisar();

  private:
    socket_t ler_ = INVALID_SOCKET;
    socket_t escrever_ = INVALID_SOCKET;
};

// O despejo de uma conexão ociosa: acorda o poll em que ela espera o próximo pedido, e ela sai.
// No Linux o shutdown do próprio soquete acorda o poll; no Windows não (o WSAPoll segue
// dormindo), e cada conexão espera também num aviso só seu.
class Despejo {
  public:
    explicit Despejo(socket_t conexao);
    // O que a conexão espera junto com o seu soquete; no Linux nada (-1, que o poll ignora).
    socket_t legivel() const;
    void despejar();

  private:
    socket_t conexao_;
    std::unique_ptr<Aviso> aviso_;  // só no Windows
};
