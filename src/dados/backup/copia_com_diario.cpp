/*
 * Finds the -wal beside a candidate backup and copies both files to a named temporary in the data
 * folder, so that SQLite can open the pair there. diario_ao_lado comes first and tells the caller
 * whether the paired copy is needed. Each failure involving the journal goes through
 * recusa_do_diario, so the person learns which neighbouring file stopped the restore.
 */
#include "dados/backup/copia_com_diario.hpp"

#include "lib/sistema/caminho.hpp"
#include "lib/sistema/descritor.hpp"

namespace {

std::string recusa_do_diario(const std::filesystem::path& diario, const std::string& motivo) {
    return "Não foi possível restaurar: há um " + texto_utf8(diario.filename()) +
           " ao lado deste arquivo; ele guarda o trabalho mais recente e não pôde ser lido "
           "junto com o backup: " +
           motivo;
}

Resultado<void> copiar_arquivo(const std::filesystem::path& origem, int destino, Prazo prazo) {
    auto lido = abrir_arquivo(origem, Abertura::ler);
    if (!lido) return std::unexpected(lido.error());
    // The function passed in answers whether there is still time, so a huge or slow source cannot
    // hold the copy past the deadline.
    return copiar_tudo(lido->fd(), destino,
                       [prazo] { return std::chrono::steady_clock::now() < prazo; });
}

}  // namespace

Resultado<std::optional<std::filesystem::path>> diario_ao_lado(
    const std::filesystem::path& candidato) {
    // += extends the file name itself, "a.db" becoming "a.db-wal"; the / operator would look
    // inside a folder.
    auto diario = std::filesystem::path(candidato) += "-wal";
    std::error_code ec;
    auto estado = std::filesystem::status(diario, ec);
    if (estado.type() == std::filesystem::file_type::not_found) return std::nullopt;
    // A status that could not be read, such as permission denied, also lands here: the restore is
    // refused rather than going on without the journal's recent work.
    if (!std::filesystem::is_regular_file(estado))
        return falha(recusa_do_diario(diario, "ele não é um arquivo comum."));
    return diario;
}

Resultado<ArquivoTemporario> copiar_com_diario(const std::filesystem::path& candidato,
                                               const std::filesystem::path& diario,
                                               const std::filesystem::path& pasta_dados,
                                               Prazo prazo) {
    auto copia = ArquivoTemporario::criar_com_nome(pasta_dados);
    if (!copia) return std::unexpected(copia.error());
    if (auto r = copiar_arquivo(candidato, copia->fd(), prazo); !r)
        return falha("Não foi possível restaurar: " + r.error().texto);
    // Com o nome que o SQLite procura ao lado da cópia; o destrutor dela o apaga.
    auto wal = abrir_arquivo(std::filesystem::path(copia->caminho()) += "-wal",
                             Abertura::novo_para_ler_e_escrever);
    if (!wal) return falha(recusa_do_diario(diario, wal.error().texto));
    if (auto r = copiar_arquivo(diario, wal->fd(), prazo); !r)
        return falha(recusa_do_diario(diario, r.error().texto));
    // Closed explicitly because a write error may surface only at this point, and a destructor
    // could not report it.
    if (auto r = wal->fechar(); !r) return falha(recusa_do_diario(diario, r.error().texto));
    return copia;
}
