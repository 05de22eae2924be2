#include "gerador/retoques.hpp"

#include <optional>

#include "dados/lancamentos/lancamento_atualizar.hpp"
#include "dados/lancamentos/lancamento_excluir.hpp"
#include "dados/lancamentos/linhas.hpp"

namespace {

// Trocar o cartão de uma compra percorre todas as linhas do usuário atrás do grupo (não
// há índice por grupo): poucas bastam para o arquivo ter faturas refeitas.
constexpr int64_t trocas_de_cartao = 5;

struct Sorteada {
    const UsuarioGerado* usuario;
    LinhaLancamento linha;
};

bool compra_no_cartao(const Sorteada& s) {
    return s.linha.tipo == "saida" && s.linha.fatura_ref && s.usuario->cartoes.size() > 1;
}

// Uma linha ainda existente, de um usuário sorteado pelo tamanho da sua história; com
// `so_compras`, só compras num cartão de quem tem mais de um.
Resultado<Sorteada> sortear_linha(AppState& estado, Acaso& acaso,
                                  std::span<const HistoriaGravada> casa, bool so_compras) {
    int64_t total = 0;
    for (const auto& h : casa) total += h.faixa.linhas;
    for (;;) {
        auto sorteio = acaso.entre(1, total);
        const HistoriaGravada* h = &casa.front();
        for (const auto& candidata : casa) {
            h = &candidata;
            if ((sorteio -= candidata.faixa.linhas) <= 0) break;
        }
        int64_t id = acaso.entre(h->faixa.primeiro_id, h->faixa.ultimo_id);
        CondicaoLinhas condicao;
        condicao.acrescentar(" AND l.id = ?", {id});
        auto db = estado.db.travar();
        if (!db) return std::unexpected(db.error());
        std::optional<LinhaLancamento> achada;
        auto r = percorrer_linhas(**db, h->usuario->id, condicao,
                                  [&achada](const LinhaLancamento& l) { achada = l; });
        if (!r) return std::unexpected(r.error());
        if (!achada) continue;
        Sorteada s{h->usuario, std::move(*achada)};
        if (!so_compras || compra_no_cartao(s)) return s;
    }
}

Resultado<Nulo> editar(AppState& estado, Acaso& acaso, const Sorteada& s, bool trocar_cartao) {
    const LinhaLancamento& l = s.linha;
    LancamentoEdit e;
    e.descricao = l.descricao + " (corrigido)";
    e.valor = std::max<int64_t>(1, l.valor + acaso.entre(-l.valor / 10, l.valor / 10));
    e.data = l.data;
    e.categoria_id = l.categoria_id;
    if (trocar_cartao)
        for (const auto& c : s.usuario->cartoes)
            if (c.id != l.conta_id) e.conta_id = c.id;
    return lancamento_atualizar(estado, s.usuario->id, l.id, e);
}

}  // namespace

Resultado<Retoques> retocar(AppState& estado, Acaso& acaso, std::span<const HistoriaGravada> casa,
                            int64_t edicoes, int64_t exclusoes) {
    Retoques feitos;
    for (; feitos.editadas < edicoes; ++feitos.editadas) {
        bool trocar = feitos.editadas < trocas_de_cartao;
        auto s = sortear_linha(estado, acaso, casa, trocar);
        if (!s) return std::unexpected(s.error());
        if (auto r = editar(estado, acaso, *s, trocar); !r) return std::unexpected(r.error());
    }
    for (; feitos.apagadas < exclusoes; ++feitos.apagadas) {
        auto s = sortear_linha(estado, acaso, casa, false);
        if (!s) return std::unexpected(s.error());
        if (auto r = lancamento_excluir(estado, s->usuario->id, s->linha.id, false); !r)
            return std::unexpected(r.error());
    }
    return feitos;
}
