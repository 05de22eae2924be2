#include "dados/backup/candidato.hpp"

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "dados/backup/copia_com_diario.hpp"
#include "dados/backup/regras_backup.hpp"
#include "lib/sqlite/banco.hpp"
#include "lib/sqlite/esquema.hpp"
#include "lib/sqlite/esquema_busca.hpp"
#include "lib/sqlite/estrutura.hpp"
#include "lib/sqlite/percorrer.hpp"
#include "lib/sistema/caminho.hpp"
#include "lib/sistema/identidade.hpp"

namespace {

// Um arquivo forjado pode pedir trabalho sem fim: o SQLite pergunta a cada 1000 passos se
// ainda há tempo.
void vigiar_prazo(const Banco& banco, Prazo& prazo) {
    sqlite3_progress_handler(
        banco.bruto(), 1000,
        [](void* p) -> int {
            return std::chrono::steady_clock::now() >= *static_cast<Prazo*>(p) ? 1 : 0;
        },
        &prazo);
}

// Só um arquivo comum com o começo de um banco SQLite chega ao SQLite: um FIFO ou um
// dispositivo travaria a abertura, e um arquivo qualquer nem precisa dela.
Resultado<void> conferir_arquivo(const std::filesystem::path& caminho) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(caminho, ec)) return falha(mensagem_arquivo_invalido);
    std::ifstream arquivo(caminho, std::ios::binary);
    std::array<char, 16> cabecalho{};
    if (!arquivo) return falha(mensagem_arquivo_invalido);
    if (!arquivo.read(cabecalho.data(), cabecalho.size()) ||
        std::memcmp(cabecalho.data(), "SQLite format 3", 16) != 0)
        return falha(mensagem_nao_e_backup);
    return {};
}

// Falha do SQLite ao copiar o backup, na mensagem que a pessoa entende: o arquivo estragado,
// o disco (cheio, sem permissão) ou um arquivo que não é dos nossos.
Resultado<void> recusa(const Banco& banco) {
    switch (sqlite3_errcode(banco.bruto()) & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return falha(mensagem_backup_danificado);
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_NOMEM:
            return falha("Não foi possível restaurar: " + banco.mensagem());
        default:
            return falha(mensagem_nao_e_backup);
    }
}

// O candidato como o SQLite deve lê-lo: sozinho, sem travas; com o -wal que estiver ao lado
// dele, pela cópia dos dois em `junto`.
Resultado<Banco> abrir_candidato(const std::filesystem::path& candidato,
                                 const std::filesystem::path& pasta_dados, Prazo prazo,
                                 std::optional<ArquivoTemporario>& junto) {
    auto diario = diario_ao_lado(candidato);
    if (!diario) return std::unexpected(diario.error());
    if (!*diario) {
        auto origem = Banco::abrir_imutavel(texto_utf8(candidato));
        if (!origem) return falha(mensagem_arquivo_invalido);
        return origem;
    }
    auto copia = copiar_com_diario(candidato, **diario, pasta_dados, prazo);
    if (!copia) return std::unexpected(copia.error());
    junto.emplace(std::move(*copia));
    auto origem = Banco::abrir(texto_utf8(junto->caminho()));
    if (!origem) return falha(mensagem_arquivo_invalido);
    return origem;
}

// O SQLite relê o candidato e grava uma cópia compacta: nada de páginas livres ou sobrando
// no fim (um arquivo esparso de gigabytes vira o tamanho dos dados), diário comum, e o que
// estava no -wal ao lado do candidato já dentro dela.
Resultado<void> copiar_pelo_sqlite(const std::filesystem::path& candidato,
                                   const std::filesystem::path& copia, Prazo& prazo) {
    // Declarado antes da conexão: ela se fecha antes que os temporários sejam apagados.
    std::optional<ArquivoTemporario> junto;
    auto origem = abrir_candidato(candidato, copia.parent_path(), prazo, junto);
    if (!origem) return std::unexpected(origem.error());
    vigiar_prazo(*origem, prazo);
    Comando vacuo(*origem, "VACUUM INTO ?1");
    vacuo.bind(1, texto_utf8(copia));
    if (!vacuo.executar()) return recusa(*origem);
    return {};
}

Resultado<int64_t> versao_do_arquivo(const Banco& banco) {
    Comando c(banco, "PRAGMA user_version");
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    return c.inteiro(0);
}

// A estrutura que a versão `v` do programa grava, montada em memória pelos mesmos scripts.
Resultado<std::vector<std::string>> estrutura_conhecida(int64_t v) {
    auto banco = Banco::em_memoria();
    if (!banco) return std::unexpected(banco.error());
    for (const auto& passo : passos_migracao)
        if (passo.versao <= v)
            if (auto r = banco->executar(passo.script); !r) return std::unexpected(r.error());
    return descrever_estrutura(*banco);
}

Resultado<int64_t> conferir_copia(const Banco& copia) {
    {
        Comando c(copia, "PRAGMA integrity_check(1)");
        if (!c.uma_linha() || c.texto(0) != "ok") return falha(mensagem_backup_danificado);
    }
    auto v = versao_do_arquivo(copia);
    if (!v) return falha(mensagem_backup_danificado);
    if (*v > versao_esquema) return falha(mensagem_backup_mais_novo);
    if (*v < 1) return falha(mensagem_nao_e_backup);
    auto estrutura = descrever_estrutura(copia);
    if (!estrutura) return falha(mensagem_nao_e_backup);
    auto conhecida = estrutura_conhecida(*v);
    if (!conhecida) return std::unexpected(conhecida.error());
    if (*estrutura != *conhecida) return falha(mensagem_nao_e_backup);
    if (auto r = conferir_regras(copia, *v); !r) return std::unexpected(r.error());
    return v;
}

// Estatísticas forjadas fariam toda leitura percorrer a história inteira: as do arquivo vão
// fora e as novas saem das linhas. O índice de busca que veio no arquivo também (o de um
// arquivo mais velho nasce agora, na migração).
Resultado<void> deixar_pronta(const Banco& copia, int64_t versao) {
    if (auto r = copia.executar("DROP TABLE IF EXISTS sqlite_stat1;"
                                "DROP TABLE IF EXISTS sqlite_stat4;"
                                "PRAGMA foreign_keys = ON;");
        !r)
        return r;
    if (versao >= 5)
        if (auto r = refazer_busca(copia); !r) return r;
    if (auto r = atualizar_esquema(copia); !r) return r;
    if (auto r = refazer_somas(copia); !r) return r;
    return colher_estatisticas(copia);
}

Resultado<Banco> abrir_para_leitura(const std::filesystem::path& caminho, const char* recusa) {
    sqlite3* con = nullptr;
    int rc = sqlite3_open_v2(texto_utf8(caminho).c_str(), &con, SQLITE_OPEN_READONLY, nullptr);
    Banco banco(con);
    if (rc != SQLITE_OK) return falha(recusa);
    return banco;
}

}  // namespace

namespace {

Resultado<void> copiar_e_conferir(const std::filesystem::path& caminho,
                                  const std::filesystem::path& vivo,
                                  const std::filesystem::path& copia, Prazo& prazo) {
    // O arquivo em uso não é um backup: lido enquanto o programa grava, viria pela metade.
    if (mesmo_arquivo(caminho, vivo)) return falha(mensagem_backup_em_uso);
    if (auto r = copiar_pelo_sqlite(caminho, copia, prazo); !r) return r;
    auto banco = Banco::abrir(texto_utf8(copia));
    if (!banco) return std::unexpected(banco.error());
    vigiar_prazo(*banco, prazo);
    auto v = conferir_copia(*banco);
    if (!v) return std::unexpected(v.error());
    if (auto r = deixar_pronta(*banco, *v); !r)
        return falha("Não foi possível restaurar: " + r.error().texto);
    return {};
}

}  // namespace

Resultado<ArquivoTemporario> preparar_restauracao(const std::filesystem::path& caminho,
                                                  const std::filesystem::path& vivo,
                                                  const std::filesystem::path& pasta_dados,
                                                  Prazo prazo) {
    if (auto r = conferir_arquivo(caminho); !r) return std::unexpected(r.error());
    auto temporario = ArquivoTemporario::criar_com_nome(pasta_dados);
    if (!temporario) return std::unexpected(temporario.error());
    auto r = copiar_e_conferir(caminho, vivo, temporario->caminho(), prazo);
    // Interrompido pelo prazo, qualquer passo falha com a mensagem do prazo.
    if (std::chrono::steady_clock::now() >= prazo) return falha(mensagem_backup_demorado);
    if (!r) return std::unexpected(r.error());
    return temporario;
}

Resultado<void> conferir_integridade(const std::filesystem::path& caminho) {
    constexpr const char* recusa = "A cópia gravada não passou na conferência do SQLite.";
    auto banco = abrir_para_leitura(caminho, recusa);
    if (!banco) return std::unexpected(banco.error());
    Comando c(*banco, "PRAGMA quick_check");
    std::vector<std::string> linhas;
    auto r = percorrer(c, [&](const Comando& l) { linhas.push_back(l.texto(0)); });
    if (!r) return std::unexpected(r.error());
    if (linhas != std::vector<std::string>{"ok"}) return falha(recusa);
    return {};
}
