/*
 * Ages a freshly written household by correcting some entries and deleting others through the same
 * commands the program uses. For each change a random existing row is drawn, read from the
 * database, and passed on to the edit or delete command. Edits come first and deletions after, all
 * drawing from one random source, so changing the number or order of draws changes everything that
 * follows. The first error ends the run.
 */
#include "gerador/retoques.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "dados/lancamentos/lancamento_atualizar.hpp"
#include "dados/lancamentos/lancamento_excluir.hpp"

namespace {

// Trocar o cartão de uma compra percorre todas as linhas do usuário atrás do grupo (não
// há índice por grupo): poucas bastam para o arquivo ter faturas refeitas.
constexpr int64_t trocas_de_cartao = 5;

// O que a edição lê de uma linha gravada.
struct LinhaGravada {
    // Filled from the id that was asked for, as the SELECT does not return it.
    int64_t id = 0;
    std::string tipo;
    int64_t conta_id = 0;
    std::optional<int64_t> categoria_id;
    std::string descricao;
    int64_t valor = 0;
    std::string data;
    std::optional<std::string> fatura_ref;
};

// Borrows the user from the caller's history list, which must outlive it; the row itself is its
// own copy.
struct Sorteada {
    const UsuarioGerado* usuario;
    LinhaGravada linha;
};

// A linha `id` do usuário, se ainda existe.
Resultado<std::optional<LinhaGravada>> ler_linha(const Banco& banco, int64_t usuario, int64_t id) {
    Comando c(banco,
              "SELECT tipo, conta_id, categoria_id, descricao, valor, data, fatura_ref "
              "FROM lancamentos WHERE id = ?1 AND usuario_id = ?2");
    c.bind(1, id).bind(2, usuario);
    auto achou = c.passo();
    if (!achou) return std::unexpected(achou.error());
    // A missing row is an ordinary result and not an error, because the drawn id may have been
    // deleted or may belong to someone else.
    if (!*achou) return std::nullopt;
    return LinhaGravada{id,         c.texto(0),   c.inteiro(1), c.inteiro_opcional(2),
                        c.texto(3), c.inteiro(4), c.texto(5),   c.texto_opcional(6)};
}

// A swap needs a second card to move to, hence the test for more than one.
bool compra_no_cartao(const Sorteada& s) {
    return s.linha.tipo == "saida" && s.linha.fatura_ref && s.usuario->cartoes.size() > 1;
}

// Uma linha ainda existente, de um usuário sorteado pelo tamanho da sua história; com
// `so_compras`, só compras num cartão de quem tem mais de um.
Resultado<Sorteada> sortear_linha(AppState& estado, Acaso& acaso,
                                  std::span<const HistoriaGravada> casa, bool so_compras) {
    int64_t total = 0;
    for (const auto& h : casa) total += h.faixa.linhas;
    // Ends only on a match or an error. The household must therefore still hold a row and, with
    // `so_compras`, a card purchase by someone with at least two cards.
    for (;;) {
        // Weighted draw: with histories of 900, 70 and 30 rows, a draw of 950 leaves 50 after the
        // first and -20 after the second, so the second user is chosen.
        auto sorteio = acaso.entre(1, total);
        const HistoriaGravada* h = &casa.front();
        for (const auto& candidata : casa) {
            h = &candidata;
            if ((sorteio -= candidata.faixa.linhas) <= 0) break;
        }
        int64_t id = acaso.entre(h->faixa.primeiro_id, h->faixa.ultimo_id);
        // Locked anew on each pass and released when it ends, so no lock taken here is still held
        // when the caller runs the edit or delete command.
        auto db = estado.db.travar();
        if (!db) return std::unexpected(db.error());
        auto achada = ler_linha(**db, h->usuario->id, id);
        if (!achada) return std::unexpected(achada.error());
        if (!*achada) continue;
        Sorteada s{h->usuario, std::move(**achada)};
        if (!so_compras || compra_no_cartao(s)) return s;
    }
}

Resultado<Nulo> editar(AppState& estado, Acaso& acaso, const Sorteada& s, bool trocar_cartao) {
    const LinhaGravada& l = s.linha;
    LancamentoEdit e;
    e.descricao = l.descricao + " (corrigido)";
    // Moves the value by up to a tenth either way: 800 ends between 720 and 880. Integer division
    // leaves values under 10 unchanged, and the floor of 1 keeps the result positive.
    e.valor = std::max<int64_t>(1, l.valor + acaso.entre(-l.valor / 10, l.valor / 10));
    e.data = l.data;
    e.categoria_id = l.categoria_id;
    // The last card other than the current one wins: with cards A, B and C, a purchase on A or B
    // goes to C, and one on C goes to B.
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
        // Swaps use up the first edits, so asking for three edits gives three swaps and no plain
        // correction.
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
