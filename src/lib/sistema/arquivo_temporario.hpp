#pragma once
// Arquivo novo, de nome aleatório, na pasta do arquivo que ele vai substituir. Só toma o
// lugar do destino quando está completo e gravado no disco; até lá o destino fica como
// estava, e o temporário some no destrutor.
#include <filesystem>
#include <string_view>
#include <utility>

#include "lib/sistema/descritor.hpp"

// Só os nomes que `criar` dá (".zeviduzo-<16 hex>.tmp"), com ou sem o sufixo do diário que
// o SQLite abre ao lado deles; nunca o diário do zeviduzo.db, de que ele precisa para voltar.
bool nome_de_temporario(std::string_view nome);
// Apaga da pasta os temporários que um processo morto no meio de uma cópia deixou.
void apagar_temporarios_esquecidos(const std::filesystem::path& pasta);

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
