#include "lib/sistema/identidade.hpp"

#include "lib/sistema/arquivos_sistema.hpp"

namespace {

// Alguma pasta no caminho real da que vai receber o arquivo é `pasta`.
bool dentro_da_pasta(const std::filesystem::path& alvo, const IdentidadeArquivo& pasta) {
    // Sem links nem "..": subir pelo nome é subir no disco.
    auto real = caminho_real(alvo.parent_path());
    if (!real) return false;
    for (auto p = *real; !p.empty(); p = p.parent_path()) {
        if (identidade_arquivo(p) == pasta) return true;
        if (p == p.parent_path()) break;
    }
    return false;
}

// Um link físico (ou simbólico) fora da pasta para um arquivo dela.
bool outro_nome_de_um_arquivo(const std::filesystem::path& alvo,
                              const std::filesystem::path& pasta) {
    auto proprio = identidade_arquivo(alvo);
    if (!proprio) return false;
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(pasta, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (identidade_arquivo(it->path()) == proprio) return true;
    return false;
}

}  // namespace

bool mesmo_arquivo(const std::filesystem::path& a, const std::filesystem::path& b) {
    auto ia = identidade_arquivo(a);
    return ia && ia == identidade_arquivo(b);
}

bool toca_a_pasta(const std::filesystem::path& alvo, const std::filesystem::path& pasta) {
    auto dela = identidade_arquivo(pasta);
    if (!dela) return true;
    return dentro_da_pasta(alvo, *dela) || outro_nome_de_um_arquivo(alvo, pasta);
}
