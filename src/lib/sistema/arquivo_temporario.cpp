#include "lib/sistema/arquivo_temporario.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "lib/sistema/aleatorio.hpp"

namespace {
constexpr std::string_view prefixo = ".zeviduzo-";
constexpr std::string_view sufixo = ".tmp";
constexpr std::size_t bytes_sorteados = 8;
}  // namespace

bool nome_de_temporario(std::string_view nome) {
    for (std::string_view diario : {"-journal", "-wal", "-shm"})
        if (nome.ends_with(diario)) {
            nome.remove_suffix(diario.size());
            break;
        }
    if (!nome.starts_with(prefixo) || !nome.ends_with(sufixo)) return false;
    nome.remove_prefix(prefixo.size());
    nome.remove_suffix(sufixo.size());
    return nome.size() == 2 * bytes_sorteados &&
           nome.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

void apagar_temporarios_esquecidos(const std::filesystem::path& pasta) {
    std::error_code ec;
    std::filesystem::directory_iterator it(pasta, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        // unlink, e não remove(): uma pasta com esse nome não é apagada.
        if (nome_de_temporario(it->path().filename().native())) ::unlink(it->path().c_str());
}

Resultado<ArquivoTemporario> ArquivoTemporario::criar(const std::filesystem::path& pasta) {
    // Começa com ponto e não termina em ".db": nunca parece um backup para a retenção.
    auto caminho =
        pasta / (std::string(prefixo) + hex_aleatorio(bytes_sorteados) + std::string(sufixo));
    auto arquivo = abrir_arquivo(caminho, O_RDWR | O_CREAT | O_EXCL);
    if (!arquivo) return std::unexpected(arquivo.error());
    return ArquivoTemporario(std::move(caminho), std::move(*arquivo));
}

ArquivoTemporario::~ArquivoTemporario() {
    if (!caminho_.empty()) ::unlink(caminho_.c_str());
}

Resultado<void> ArquivoTemporario::por_no_lugar(const std::filesystem::path& destino) {
    if (::fsync(arquivo_.fd()) != 0) return falha(texto_erro_sistema(errno));
    if (auto r = arquivo_.fechar(); !r) return r;
    if (std::rename(caminho_.c_str(), destino.c_str()) != 0)
        return falha(texto_erro_sistema(errno));
    caminho_.clear();
    // Grava também a troca de nome; nem todo sistema de arquivos aceita fsync numa pasta.
    if (auto pasta = abrir_arquivo(destino.parent_path(), O_RDONLY | O_DIRECTORY))
        ::fsync(pasta->fd());
    return {};
}
