#include "dados/backup/restauracao.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "dados/backup/candidato.hpp"
#include "dados/backup/exportacao.hpp"
#include "lib/sistema/arquivo_temporario.hpp"
#include "lib/sqlite/esquema.hpp"

namespace {

constexpr const char* nome_copia_seguranca = "zeviduzo-antes-da-restauracao.db";
constexpr const char* mensagem_arquivo_invalido = "Arquivo de backup inválido.";
// Prazo da conferência inteira, com folga para um arquivo grande.
constexpr auto tempo_da_conferencia = std::chrono::seconds(30);

// Absoluto: um nome começando com "file:" seria lido como URI pelo SQLite.
Resultado<std::filesystem::path> caminho_do_candidato(const std::string& caminho) {
    if (caminho.find('\0') != std::string::npos) return falha(mensagem_arquivo_invalido);
    std::error_code ec;
    auto absoluto = std::filesystem::absolute(caminho, ec);
    if (ec) return falha(mensagem_arquivo_invalido);
    return absoluto;
}

// Copia para um temporário na pasta de dados e só então o põe no lugar de zeviduzo.db:
// uma cópia que falha no meio deixa o arquivo antigo inteiro.
Resultado<void> copiar_por_cima(int origem, const std::filesystem::path& base) {
    auto temporario = ArquivoTemporario::criar(base.parent_path());
    if (!temporario) return std::unexpected(temporario.error());
    if (auto r = copiar_tudo(origem, temporario->fd()); !r) return r;
    return temporario->por_no_lugar(base, base.parent_path());
}

// O -wal e o -shm do arquivo anterior: um -wal que sobrasse ao lado seria aplicado pelo
// SQLite por cima do arquivo restaurado. Fechar a última conexão já os apaga; sobram quando
// outro programa ainda tem o arquivo aberto.
Resultado<void> apagar_diario_antigo(const std::filesystem::path& base) {
    for (const char* sufixo : {"-wal", "-shm"})
        if (::unlink((base.native() + sufixo).c_str()) != 0 && errno != ENOENT)
            return falha(texto_erro_sistema(errno));
    return {};
}

// Com a trava do banco: cópia de segurança, lugar provisório em memória, troca do arquivo
// e reabertura (que migra um backup antigo). Se a cópia falhar, reabre o arquivo anterior.
// As somas do arquivo restaurado são refeitas das linhas: valem as linhas, não o que um
// arquivo trouxe somado.
Resultado<void> trocar_banco(Banco& vivo, int origem, const std::filesystem::path& pasta,
                             const std::string& hoje) {
    if (auto r = exportar_banco(vivo, pasta, pasta / nome_copia_seguranca, hoje); !r) return r;
    auto provisorio = Banco::em_memoria();
    if (!provisorio) return std::unexpected(provisorio.error());
    vivo = std::move(*provisorio);
    auto base = pasta / "zeviduzo.db";
    auto copia = apagar_diario_antigo(base);
    if (copia) copia = copiar_por_cima(origem, base);
    auto reaberto = open_database(base.native());
    if (!reaberto) return std::unexpected(reaberto.error());
    vivo = std::move(*reaberto);
    if (!copia) return falha("Não foi possível restaurar: " + copia.error().texto);
    return refazer_somas(vivo);
}

}  // namespace

Resultado<Nulo> backup_importar(AppState& estado, int64_t, std::string caminho) {
    auto absoluto = caminho_do_candidato(caminho);
    if (!absoluto) return std::unexpected(absoluto.error());
    // Aberto antes da cópia de segurança: se o escolhido for a própria cópia de segurança,
    // volta o conteúdo que ela tinha, não o que ela vai receber agora.
    auto origem = abrir_arquivo(*absoluto, O_RDONLY);
    if (!origem) return falha(mensagem_arquivo_invalido);
    auto prazo = std::chrono::steady_clock::now() + tempo_da_conferencia;
    if (auto r = conferir_backup(*absoluto, origem->fd(), prazo); !r)
        return std::unexpected(r.error());
    {
        auto db = estado.db.travar();
        if (!db) return std::unexpected(db.error());
        if (auto r = trocar_banco(**db, origem->fd(), estado.data_dir, estado.hoje()); !r)
            return std::unexpected(r.error());
    }
    if (auto r = definir_usuario(estado, std::nullopt); !r) return std::unexpected(r.error());
    return Nulo{};
}
