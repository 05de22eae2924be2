#include "lib/arquivo_temporario.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "lib/aleatorio.hpp"

Resultado<ArquivoTemporario> ArquivoTemporario::criar(const std::filesystem::path& pasta) {
    // Começa com ponto e não termina em ".db": nunca parece um backup para a retenção.
    auto caminho = pasta / (".zeviduzo-" + hex_aleatorio(8) + ".tmp");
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
