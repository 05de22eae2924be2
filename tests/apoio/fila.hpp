#pragma once
// Um caminho que não é arquivo comum e trava quem o abre para ler esperando dados: um FIFO no
// Linux, um pipe nomeado no Windows. Some no fim do teste.
#include <filesystem>

class FilaNomeada {
  public:
    explicit FilaNomeada(const std::filesystem::path& pasta);
    ~FilaNomeada();
    FilaNomeada(const FilaNomeada&) = delete;
    FilaNomeada& operator=(const FilaNomeada&) = delete;
    const std::filesystem::path& caminho() const { return caminho_; }
    // O FIFO está no sistema de arquivos; o pipe nomeado do Windows não (quem o procura pelo
    // caminho não o acha), e quem o recusa diz que o arquivo não existe.
    static const bool no_sistema_de_arquivos;

  private:
    std::filesystem::path caminho_;
    void* pipe_ = nullptr;
};
