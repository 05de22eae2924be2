#include "dados/backup/restauracao.hpp"

#include <algorithm>
#include <cerrno>

#include "dados/backup/candidato.hpp"
#include "dados/backup/exportacao.hpp"
#include "lib/sqlite/config.hpp"
#include "lib/sqlite/esquema.hpp"
#include "lib/sistema/caminho.hpp"
#include "lib/sistema/arquivos_sistema.hpp"

namespace {

constexpr const char* nome_copia_seguranca = "zeviduzo-antes-da-restauracao.db";
// Prazo da restauração inteira até a troca, com folga para um arquivo de um milhão de linhas
// numa máquina lenta.
constexpr auto tempo_da_restauracao = std::chrono::seconds(120);

// Absoluto: um nome começando com "file:" seria lido como URI pelo SQLite.
Resultado<std::filesystem::path> caminho_do_candidato(const std::string& caminho) {
    if (caminho.find('\0') != std::string::npos) return falha(mensagem_arquivo_invalido);
    std::error_code ec;
    auto absoluto = std::filesystem::absolute(caminho_utf8(caminho), ec);
    if (ec) return falha(mensagem_arquivo_invalido);
    return absoluto;
}

Resultado<ArquivoTemporario> preparar(const AppState& estado, const std::string& caminho) {
    auto absoluto = caminho_do_candidato(caminho);
    if (!absoluto) return std::unexpected(absoluto.error());
    auto prazo = std::chrono::steady_clock::now() + tempo_da_restauracao;
    return preparar_restauracao(*absoluto, estado.data_dir / "zeviduzo.db", estado.data_dir,
                                prazo);
}

// O -wal e o -shm do arquivo anterior: um -wal que sobrasse ao lado seria aplicado pelo
// SQLite por cima do arquivo restaurado. Fechar a última conexão já os apaga; sobram quando
// outro programa ainda tem o arquivo aberto.
Resultado<void> apagar_diario_antigo(const std::filesystem::path& base) {
    for (const char* sufixo : {"-wal", "-shm"})
        if (int e = apagar_arquivo(std::filesystem::path(base) += sufixo); e != 0 && e != ENOENT)
            return falha(texto_erro_sistema(e));
    return {};
}

// A cópia de segurança de hoje também é um backup: a data do último não volta atrás com o
// arquivo restaurado (que guarda a de antes dele mesmo ser exportado).
Resultado<void> manter_ultimo_backup(const Banco& banco, const std::string& hoje) {
    auto guardado = config_get(banco, "ultimo_backup");
    if (!guardado) return std::unexpected(guardado.error());
    return config_set(banco, "ultimo_backup", std::max(guardado->value_or(""), hoje));
}

// Com a trava do banco: cópia de segurança, lugar provisório em memória, troca do arquivo
// pela cópia conferida e reabertura. Se a troca falhar, reabre o arquivo anterior.
Resultado<void> trocar_banco(Banco& vivo, ArquivoTemporario& preparado,
                             const std::filesystem::path& pasta, const std::string& hoje) {
    if (auto r = exportar_banco(vivo, pasta, pasta / nome_copia_seguranca, hoje); !r) return r;
    auto provisorio = Banco::em_memoria();
    if (!provisorio) return std::unexpected(provisorio.error());
    vivo = std::move(*provisorio);
    auto base = pasta / "zeviduzo.db";
    auto troca = apagar_diario_antigo(base);
    if (troca) troca = preparado.por_no_lugar(base, pasta);
    auto reaberto = open_database(texto_utf8(base));
    if (!reaberto) return std::unexpected(reaberto.error());
    vivo = std::move(*reaberto);
    if (!troca) return falha("Não foi possível restaurar: " + troca.error().texto);
    return manter_ultimo_backup(vivo, hoje);
}

}  // namespace

Resultado<Nulo> backup_importar(AppState& estado, int64_t, std::string caminho) {
    // A cópia conferida sai antes da cópia de segurança: se o escolhido for a própria cópia
    // de segurança, volta o conteúdo que ela tinha, não o que ela vai receber agora.
    auto preparado = preparar(estado, caminho);
    if (!preparado) return std::unexpected(preparado.error());
    {
        auto db = estado.db.travar();
        if (!db) return std::unexpected(db.error());
        if (auto r = trocar_banco(**db, *preparado, estado.data_dir, estado.hoje()); !r)
            return std::unexpected(r.error());
    }
    if (auto r = definir_usuario(estado, std::nullopt); !r) return std::unexpected(r.error());
    return Nulo{};
}

Resultado<Nulo> backup_conferir(AppState& estado, int64_t, std::string caminho) {
    auto preparado = preparar(estado, caminho);
    if (!preparado) return std::unexpected(preparado.error());
    return Nulo{};
}
