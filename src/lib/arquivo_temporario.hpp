#pragma once
// Arquivo novo, de nome aleatório, na pasta do arquivo que ele vai substituir. Só toma o
// lugar do destino quando está completo e gravado no disco; até lá o destino fica como
// estava, e o temporário some no destrutor.
#include <filesystem>
#include <utility>

#include "lib/descritor.hpp"

class ArquivoTemporario {
  public:
    static Resultado<ArquivoTemporario> criar(const std::filesystem::path& pasta);
    ArquivoTemporario(ArquivoTemporario&& o) noexcept
        : caminho_(std::exchange(o.caminho_, {})), arquivo_(std::move(o.arquivo_)) {}
    ArquivoTemporario(const ArquivoTemporario&) = delete;
    ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;
    ~ArquivoTemporario();

    const std::filesystem::path& caminho() const { return caminho_; }
    int fd() const { return arquivo_.fd(); }
    // fsync, fecha e renomeia por cima do destino.
    Resultado<void> por_no_lugar(const std::filesystem::path& destino);

  private:
    ArquivoTemporario(std::filesystem::path caminho, Descritor arquivo)
        : caminho_(std::move(caminho)), arquivo_(std::move(arquivo)) {}
    std::filesystem::path caminho_;
    Descritor arquivo_;
};
