#include "dados/backup/arquivos.hpp"

#include <fcntl.h>

#include "lib/descritor.hpp"

Resultado<Nulo> salvar_texto(AppState&, std::string caminho, std::string conteudo) {
    auto arquivo = abrir_arquivo(caminho, O_WRONLY | O_CREAT | O_TRUNC);
    if (!arquivo) return std::unexpected(arquivo.error());
    if (auto r = escrever_tudo(arquivo->fd(), conteudo); !r) return std::unexpected(r.error());
    if (auto r = arquivo->fechar(); !r) return std::unexpected(r.error());
    return Nulo{};
}

void registrar_arquivos(Registro& registro) {
    registro.livre("salvar_texto", &salvar_texto, {"caminho", "conteudo"});
}
