/*
 * Generates a whole house in a new database file: it signs up the users of the profiles, writes
 * their histories and then edits and deletes some rows. A single Acaso goes through histories and
 * touch-ups in sequence, so the order of these steps affects the data. Each step that locks the
 * database releases it on return, before the next one needs it.
 */
#include "gerador/casa.hpp"

#include <algorithm>
#include <numeric>

#include "gerador/acaso.hpp"
#include "gerador/cadastro.hpp"
#include "gerador/historia.hpp"
#include "gerador/retoques.hpp"
#include "lib/sqlite/esquema.hpp"

namespace {

// Uma linha em mil é corrigida e outra apagada depois de gravada.
int64_t retoques_para(int64_t lancamentos) {
    // 60000 rows give 60; the minimum of 5 applies below 5000 rows, where the division would give
    // less.
    return std::max<int64_t>(5, lancamentos / 1000);
}

Resultado<std::vector<HistoriaGravada>> gravar_historias(AppState& estado, Acaso& acaso,
                                                         const std::vector<UsuarioGerado>& casa,
                                                         int64_t linhas, Data hoje) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto tx = Transacao::iniciar(**db);
    if (!tx) return std::unexpected(tx.error());
    std::vector<int64_t> partes;
    // The division drops fractions: 60060 rows at 333 per thousand give 19999. The first share is
    // then recomputed as whatever the others leave, so the sum is exactly linhas. casa must not be
    // empty.
    for (const auto& u : casa) partes.push_back(linhas * u.perfil->parte_por_mil / 1000);
    // O primeiro usuário fica com o arredondamento.
    partes.front() = linhas - std::accumulate(partes.begin() + 1, partes.end(), int64_t{0});
    std::vector<HistoriaGravada> historias;
    for (std::size_t i = 0; i < casa.size(); ++i) {
        auto faixa = gerar_historia(**db, acaso, casa[i], hoje, partes[i]);
        if (!faixa) return std::unexpected(faixa.error());
        // Keeps a pointer into casa, so that vector must not be resized or destroyed while the
        // histories are in use.
        historias.push_back({&casa[i], *faixa});
    }
    if (auto r = tx->confirmar(); !r) return std::unexpected(r.error());
    return historias;
}

Resultado<int64_t> contar_lancamentos(AppState& estado) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    Comando c(**db, "SELECT COUNT(*) FROM lancamentos");
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    return c.inteiro(0);
}

Resultado<ResumoCasa> gerar_em(const std::filesystem::path& arquivo, const PedidoCasa& pedido) {
    auto banco = open_database(arquivo.string());
    if (!banco) return std::unexpected(banco.error());
    // Arquivo descartável até ficar pronto: sem esperar o disco a cada gravação.
    if (auto r = banco->executar("PRAGMA synchronous = OFF; PRAGMA cache_size = -262144;"); !r)
        return std::unexpected(r.error());
    AppState estado(arquivo.parent_path(), std::move(*banco));
    estado.hoje_fixo = escrever_data(pedido.hoje);
    Acaso acaso(pedido.semente);

    std::vector<UsuarioGerado> casa;
    for (const auto& perfil : perfis_da_casa()) {
        auto u = cadastrar(estado, perfil, senha_de_teste);
        if (!u) return std::unexpected(u.error());
        casa.push_back(std::move(*u));
    }
    // The rows to be deleted are generated in addition: for 60000, the history has 60060, and
    // retocar is asked to edit 60 and delete 60.
    int64_t retoques = retoques_para(pedido.lancamentos);
    auto historias =
        gravar_historias(estado, acaso, casa, pedido.lancamentos + retoques, pedido.hoje);
    if (!historias) return std::unexpected(historias.error());
    auto feitos = retocar(estado, acaso, *historias, retoques, retoques);
    if (!feitos) return std::unexpected(feitos.error());
    // Sign-up left the last user as the current one; this clears it.
    if (auto r = definir_usuario(estado, std::nullopt); !r) return std::unexpected(r.error());

    ResumoCasa resumo;
    for (const auto& h : *historias)
        resumo.usuarios.push_back({h.usuario->perfil->login, h.usuario->id, h.faixa.linhas,
                                   h.usuario->chave_recuperacao});
    resumo.editadas = feitos->editadas;
    resumo.apagadas = feitos->apagadas;
    // Counted in the table after the touch-ups, while the rows listed per user are those generated
    // before any deletion.
    auto total = contar_lancamentos(estado);
    if (!total) return std::unexpected(total.error());
    resumo.lancamentos = *total;
    return resumo;
}

}  // namespace

Resultado<ResumoCasa> gerar_casa(const PedidoCasa& pedido) {
    auto parcial = pedido.saida;
    parcial += ".parcial";
    std::error_code ec;
    // Removes what an interrupted run may have left; a file that does not exist is not an error.
    std::filesystem::remove(parcial, ec);
    auto resumo = gerar_em(parcial, pedido);
    if (!resumo) {
        std::filesystem::remove(parcial, ec);
        return resumo;
    }
    // By now gerar_em has returned and its AppState is gone. Both names are in the same folder, so
    // the finished file takes the place of an earlier one in a single step.
    std::filesystem::rename(parcial, pedido.saida, ec);
    if (ec) return falha(texto_erro_sistema(ec.value()));
    return resumo;
}
