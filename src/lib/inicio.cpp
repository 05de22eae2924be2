#include "lib/inicio.hpp"

#include <system_error>

#include "lib/sistema/arquivo_temporario.hpp"
#include "lib/sistema/arquivos_sistema.hpp"
#include "lib/sistema/caminho.hpp"
#include "lib/sistema/descritor.hpp"
#include "lib/sistema/pastas.hpp"
#include "lib/sqlite/esquema.hpp"

const char* const versao_produto = MARVU_VERSAO;

Resultado<std::filesystem::path> resolver_pasta_dados() {
    if (auto escolhida = caminho_do_ambiente(variavel_pasta_dados)) return *escolhida;
    auto base = pasta_dados_do_sistema();
    if (!base) return std::unexpected(base.error());
    return *base / identificador_aplicativo;
}

Resultado<std::unique_ptr<AppState>> iniciar_estado(const std::filesystem::path& pasta) {
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    if (ec) return falha(texto_erro_sistema(ec.value()));
    // Só o dono entra na pasta nem lê o banco, também numa instalação antiga (0755 e 0644).
    // O arquivo nasce 0600 antes que o SQLite o crie com 0644; o diário herda o modo dele.
    if (int e = restringir_ao_dono(pasta, true); e != 0) return falha(texto_erro_sistema(e));
    apagar_temporarios_esquecidos(pasta);
    auto caminho = pasta / "zeviduzo.db";
    auto arquivo = abrir_arquivo(caminho, Abertura::ler_criando);
    if (!arquivo) return std::unexpected(arquivo.error());
    if (auto r = arquivo->fechar(); !r) return std::unexpected(r.error());
    if (int e = restringir_ao_dono(caminho, false); e != 0) return falha(texto_erro_sistema(e));
    auto banco = open_database(texto_utf8(caminho));
    if (!banco) return std::unexpected(banco.error());
    return std::make_unique<AppState>(pasta, std::move(*banco));
}
