#include "dados/backup/arquivos.hpp"

#include <cerrno>

#include "dados/backup/exportacao.hpp"
#include "lib/sistema/arquivo_temporario.hpp"
#include "lib/sistema/caminho.hpp"

Resultado<Nulo> salvar_texto(AppState& estado, int64_t, std::string caminho,
                             std::string conteudo) {
    if (caminho.find('\0') != std::string::npos) return falha(texto_erro_sistema(EINVAL));
    // Absoluto: um nome sem pasta fica na pasta atual, como antes.
    std::error_code ec;
    auto alvo = std::filesystem::absolute(caminho_utf8(caminho), ec);
    if (ec) return falha(texto_erro_sistema(ec.value()));
    if (auto r = conferir_destino(alvo, estado.data_dir); !r) return std::unexpected(r.error());
    // O arquivo anterior só é trocado pelo novo completo, e uma queda no meio não deixa
    // nada na pasta. O novo nasce só do dono.
    auto arquivo = ArquivoTemporario::criar(alvo.parent_path());
    if (!arquivo) return std::unexpected(arquivo.error());
    if (auto r = escrever_tudo(arquivo->fd(), conteudo); !r) return std::unexpected(r.error());
    if (auto r = arquivo->por_no_lugar(alvo, estado.data_dir); !r)
        return std::unexpected(r.error());
    return Nulo{};
}

void registrar_arquivos(Registro& registro) {
    registro.com_usuario("salvar_texto", &salvar_texto, {"caminho", "conteudo"});
}
