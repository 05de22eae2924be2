/*
 * Supplies the measurements with a generated house, creating its database file on first use and
 * reusing it afterwards. Opening it builds the application state, pins today to the date the house
 * was generated for, looks up the ids the cases need and finally logs the main user in. Callers
 * get the file path from the first function and pass it to the second.
 */
#include "medir/casa_medida.hpp"

#include <cstdlib>
#include <iostream>

#include "gerador/casa.hpp"
#include "gerador/perfis.hpp"
#include "lib/sqlite/esquema.hpp"
#include "lib/sqlite/percorrer.hpp"

Resultado<std::filesystem::path> arquivo_da_casa(int64_t lancamentos) {
    const char* outra = std::getenv("MARVU_BENCH_CACHE");
    // An empty variable counts as unset and falls back to the built-in folder.
    std::filesystem::path pasta = outra && *outra ? outra : MARVU_CACHE_BENCH;
    // The name carries only the size and the seed, as in casa-100000-semente-1.db. An existing
    // file is returned as it is, so changes to the profiles or to the fixed date show up only
    // after the old file is removed.
    auto arquivo = pasta / ("casa-" + std::to_string(lancamentos) + "-semente-1.db");
    if (std::filesystem::exists(arquivo)) return arquivo;
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    if (ec) return falha(texto_erro_sistema(ec.value()));
    std::cerr << "gerando " << arquivo.string() << "...\n";
    auto resumo = gerar_casa({arquivo, lancamentos, 1, hoje_da_casa});
    if (!resumo) return std::unexpected(resumo.error());
    return arquivo;
}

Resultado<CasaMedida> abrir_casa(std::string nome, int64_t lancamentos,
                                 const std::filesystem::path& arquivo) {
    auto banco = open_database(arquivo.string());
    if (!banco) return std::unexpected(banco.error());
    CasaMedida casa;
    casa.nome = std::move(nome);
    casa.lancamentos = lancamentos;
    casa.estado = std::make_unique<AppState>(arquivo.parent_path(), std::move(*banco));
    casa.estado->hoje_fixo = escrever_data(hoje_da_casa);
    {
        // The lock lives only inside this block and is released before definir_usuario receives
        // the same state.
        auto db = casa.estado->db.travar();
        if (!db) return std::unexpected(db.error());
        Comando u(**db, "SELECT id FROM usuarios WHERE login = ?1");
        u.bind(1, perfis_da_casa().front().login);
        if (auto r = u.uma_linha(); !r) return std::unexpected(r.error());
        casa.usuario = u.inteiro(0);
        // Ordering by id gives the cards a stable position, which the cases rely on when they pick
        // a card by index.
        Comando c(**db,
                  "SELECT id FROM contas WHERE usuario_id = ?1 AND tipo = 'cartao' ORDER BY id");
        c.bind(1, casa.usuario);
        if (auto r = percorrer(c, [&](const Comando& l) { casa.cartoes.push_back(l.inteiro(0)); });
            !r)
            return std::unexpected(r.error());
        Comando g(**db, "SELECT id FROM categorias WHERE usuario_id = ?1 AND nome = 'Compras'");
        g.bind(1, casa.usuario);
        if (auto r = g.uma_linha(); !r) return std::unexpected(r.error());
        casa.categoria_compras = g.inteiro(0);
    }
    if (auto r = definir_usuario(*casa.estado, casa.usuario); !r) return std::unexpected(r.error());
    return casa;
}
