#include "dados/backup/arquivos.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include "lib/sistema/descritor.hpp"

Resultado<Nulo> salvar_texto(AppState&, std::string caminho, std::string conteudo) {
    auto arquivo = abrir_arquivo(caminho, O_WRONLY | O_CREAT | O_TRUNC);
    if (!arquivo) return std::unexpected(arquivo.error());
    // Um arquivo que já existia também fica só do dono antes de receber o conteúdo; se não
    // é nosso, quem manda nas permissões é o dono dele.
    ::fchmod(arquivo->fd(), 0600);
    if (auto r = escrever_tudo(arquivo->fd(), conteudo); !r) return std::unexpected(r.error());
    if (auto r = arquivo->fechar(); !r) return std::unexpected(r.error());
    return Nulo{};
}

void registrar_arquivos(Registro& registro) {
    registro.livre("salvar_texto", &salvar_texto, {"caminho", "conteudo"});
}
