#pragma once
// Arquivo aberto pelo sistema (open(2), _wopen), fechado sozinho; falhas no texto do sistema.
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "lib/erro.hpp"
#include "lib/sistema/arquivos_sistema.hpp"

class Descritor {
  public:
    explicit Descritor(int fd) : fd_(fd) {}
    Descritor(Descritor&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    ~Descritor();

    int fd() const { return fd_; }
    // Fecha informando a falha: em alguns sistemas de arquivos a escrita só falha aqui.
    Resultado<void> fechar();

  private:
    int fd_;
};

// Um caminho com byte nulo seria cortado pelo sistema e abriria outro arquivo: recusado.
// Arquivo criado nasce só do dono (0600), qualquer que seja a umask: backups e planilhas
// levam logins, hashes e finanças.
Resultado<Descritor> abrir_arquivo(const std::filesystem::path& caminho, Abertura abertura,
                                   int modo = 0600);
// Escreve todos os bytes, repetindo as escritas parciais.
Resultado<void> escrever_tudo(int fd, std::string_view bytes);
// Lê `origem` da posição atual até o fim e escreve tudo em `destino`. Com `seguir`, para
// (com falha) no bloco em que ele diz que não.
Resultado<void> copiar_tudo(int origem, int destino, const std::function<bool()>& seguir = {});
