#pragma once
// Pasta temporária apagada no fim do teste e arquivos lidos ou gravados inteiros, em bytes.
#include <filesystem>
#include <string>

class PastaTemporaria {
  public:
    PastaTemporaria();
    ~PastaTemporaria();
    const std::filesystem::path& caminho() const { return caminho_; }

  private:
    std::filesystem::path caminho_;
};

std::string ler_arquivo(const std::filesystem::path& caminho);
void gravar_arquivo(const std::filesystem::path& caminho, const std::string& bytes);
