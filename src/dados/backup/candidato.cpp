#include "dados/backup/candidato.hpp"

#include <unistd.h>

#include <array>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "lib/sqlite/banco.hpp"
#include "lib/sqlite/esquema.hpp"
#include "lib/sqlite/percorrer.hpp"

namespace {

using LinhaEsquema = std::tuple<std::string, std::string, std::string, std::string>;

// O próprio sqlite_schema, sem rootpage (que muda de arquivo para arquivo).
Resultado<std::vector<LinhaEsquema>> ler_esquema(const Banco& banco) {
    Comando c(banco,
              "SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_schema "
              "ORDER BY type, name");
    return juntar_linhas(c, [](const Comando& l) {
        return LinhaEsquema{l.texto(0), l.texto(1), l.texto(2), l.texto(3)};
    });
}

// O esquema que a versão `v` do programa grava, montado em memória pelos mesmos scripts.
Resultado<std::vector<LinhaEsquema>> esquema_conhecido(int64_t v) {
    auto banco = Banco::em_memoria();
    if (!banco) return std::unexpected(banco.error());
    for (const auto& passo : passos_migracao)
        if (passo.versao <= v)
            if (auto r = banco->executar(passo.script); !r) return std::unexpected(r.error());
    return ler_esquema(*banco);
}

// Cabeçalho de 100 bytes de um banco SQLite em modo de diário comum (bytes 18 e 19 = 1):
// um arquivo em WAL teria parte dos dados no -wal, que a cópia não leva.
bool cabecalho_sem_wal(int fd) {
    std::array<unsigned char, 100> cab{};
    if (::pread(fd, cab.data(), cab.size(), 0) != static_cast<ssize_t>(cab.size())) return false;
    return std::memcmp(cab.data(), "SQLite format 3", 16) == 0 && cab[18] == 1 && cab[19] == 1;
}

Resultado<Banco> abrir_para_leitura(const std::filesystem::path& caminho, const char* recusa) {
    sqlite3* con = nullptr;
    int rc = sqlite3_open_v2(caminho.c_str(), &con, SQLITE_OPEN_READONLY, nullptr);
    Banco banco(con);
    if (rc != SQLITE_OK) return falha(recusa);
    return banco;
}

Resultado<bool> passa_quick_check(const Banco& banco) {
    Comando c(banco, "PRAGMA quick_check");
    std::vector<std::string> linhas;
    auto r = percorrer(c, [&](const Comando& l) { linhas.push_back(l.texto(0)); });
    if (!r) return std::unexpected(r.error());
    return linhas == std::vector<std::string>{"ok"};
}

Resultado<void> conferir_aberto(const Banco& banco) {
    auto integro = passa_quick_check(banco);
    if (!integro || !*integro) return falha(mensagem_backup_danificado);
    Comando versao(banco, "PRAGMA user_version");
    if (!versao.uma_linha()) return falha(mensagem_backup_danificado);
    int64_t v = versao.inteiro(0);
    if (v > versao_esquema) return falha(mensagem_backup_mais_novo);
    if (v < 1) return falha(mensagem_nao_e_backup);
    auto esquema = ler_esquema(banco);
    if (!esquema) return falha(mensagem_backup_danificado);
    auto conhecido = esquema_conhecido(v);
    if (!conhecido) return std::unexpected(conhecido.error());
    if (*esquema != *conhecido) return falha(mensagem_nao_e_backup);
    return {};
}

}  // namespace

Resultado<void> conferir_backup(const std::filesystem::path& caminho, int fd, Prazo prazo) {
    if (!cabecalho_sem_wal(fd)) return falha(mensagem_nao_e_backup);
    auto banco = abrir_para_leitura(caminho, "Arquivo de backup inválido.");
    if (!banco) return std::unexpected(banco.error());
    // Um arquivo forjado pode pedir trabalho sem fim: o SQLite pergunta a cada 1000 passos
    // se ainda há tempo.
    auto ainda_ha_tempo = [](void* p) -> int {
        return std::chrono::steady_clock::now() >= *static_cast<Prazo*>(p) ? 1 : 0;
    };
    sqlite3_progress_handler(banco->bruto(), 1000, ainda_ha_tempo, &prazo);
    auto r = conferir_aberto(*banco);
    if (std::chrono::steady_clock::now() >= prazo) return falha(mensagem_backup_demorado);
    return r;
}

Resultado<void> conferir_integridade(const std::filesystem::path& caminho) {
    constexpr const char* recusa = "A cópia gravada não passou na conferência do SQLite.";
    auto banco = abrir_para_leitura(caminho, recusa);
    if (!banco) return std::unexpected(banco.error());
    auto integro = passa_quick_check(*banco);
    if (!integro) return std::unexpected(integro.error());
    if (!*integro) return falha(recusa);
    return {};
}
