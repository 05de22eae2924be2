/*
 * Edits one stored entry and, when its accounts change, moves it together with the rest of its
 * instalment group. Description, amount, date and category change only in the row asked for, while
 * accounts and bills are rewritten across the group. The input is checked first; then one
 * transaction holds the edit, the optional move and the commit. The move reads the rows back after
 * the edit, so it works from the new date and bill.
 */
#include "dados/lancamentos/lancamento_atualizar.hpp"

#include <vector>

#include "dados/contas/conta_busca.hpp"
#include "dados/lancamentos/lancamento_regras.hpp"
#include "dados/meses.hpp"
#include "lib/sqlite/percorrer.hpp"

namespace {

// The row as it was before the edit. Its tipo is not editable here and decides which rules apply;
// the accounts are compared with the requested ones.
struct Guardado {
    std::string tipo;
    int64_t conta_id;
    std::optional<int64_t> conta_destino_id;
    std::optional<std::string> grupo;
};

Resultado<Guardado> carregar(const Banco& banco, int64_t usuario, int64_t id) {
    Comando c(banco,
              "SELECT tipo, conta_id, conta_destino_id, grupo FROM lancamentos WHERE id = ?1 AND "
              "usuario_id = ?2");
    c.bind(1, id).bind(2, usuario);
    auto r = c.passo();
    if (!r) return std::unexpected(r.error());
    // An id that belongs to another user gets the same answer as one that does not exist.
    if (!*r) return falha(mensagem_lancamento_nao_encontrado);
    return Guardado{c.texto(0), c.inteiro(1), c.inteiro_opcional(2), c.texto_opcional(3)};
}

// fatura_ref is read from the row, replaced in memory by refazer_faturas and then written back by
// mover.
struct Parcela {
    int64_t id;
    std::string data;
    int64_t parcela_num;
    std::optional<std::string> fatura_ref;
};

// As linhas que mudam de conta juntas, da menor parcela à maior.
Resultado<std::vector<Parcela>> parcelas_a_mover(const Banco& banco, int64_t usuario, int64_t id,
                                                 const std::optional<std::string>& grupo) {
    // The order matters to refazer_faturas, which takes the front as the lowest instalment and the
    // back as the highest. ?1 is the group or the id, depending on the query chosen; ?2 is the
    // user in both.
    Comando c(banco, grupo ? "SELECT id, data, parcela_num, fatura_ref FROM lancamentos "
                             "WHERE grupo = ?1 AND usuario_id = ?2 ORDER BY parcela_num"
                           : "SELECT id, data, parcela_num, fatura_ref FROM lancamentos "
                             "WHERE id = ?1 AND usuario_id = ?2");
    if (grupo)
        c.bind(1, *grupo);
    else
        c.bind(1, id);
    c.bind(2, usuario);
    std::vector<Parcela> parcelas;
    auto lidas = percorrer(c, [&](const Comando& l) {
        parcelas.push_back({l.inteiro(0), l.texto(1), l.inteiro(2), l.texto_opcional(3)});
    });
    if (!lidas) return std::unexpected(lidas.error());
    // Refusing an empty list here is what lets refazer_faturas call front() and back().
    if (parcelas.empty()) return falha(mensagem_lancamento_nao_encontrado);
    return parcelas;
}

// Fatura de cada linha nas contas novas. Uma compra parte da primeira parcela que
// restou e avança um mês por parcela; um pagamento mantém a sua referência.
Resultado<void> refazer_faturas(std::vector<Parcela>& parcelas, FaturaDoLancamento fatura,
                                const ContaBuscada& origem) {
    switch (fatura) {
        case FaturaDoLancamento::compra_no_cartao: {
            auto base = ler_data_lancamento(parcelas.front().data);
            if (!base) return std::unexpected(base.error());
            Mes mes = atribuir_fatura(*base, origem.fechamento(), origem.vencimento());
            // Bills follow the instalment number, not the position in the list. If 3, 4 and 6
            // remain and the first falls in 2026-05, they get 2026-05, 2026-06 and 2026-08.
            int64_t primeira = parcelas.front().parcela_num;
            // Numbers ascend, so checking the last instalment covers the others, and it happens
            // before any reference is changed.
            if (somar_meses(mes, parcelas.back().parcela_num - primeira).ano > 9999)
                return falha(mensagem_alem_de_9999);
            for (auto& p : parcelas)
                p.fatura_ref = escrever_referencia(somar_meses(mes, p.parcela_num - primeira));
            break;
        }
        case FaturaDoLancamento::pagamento_de_cartao:
            for (auto& p : parcelas) {
                // Only a payment that had no bill yet gets one, from the month of its own date;
                // this happens when an entry becomes a card payment through the move.
                if (p.fatura_ref) continue;
                auto d = ler_data_lancamento(p.data);
                if (!d) return std::unexpected(d.error());
                p.fatura_ref = escrever_referencia({d->ano, d->mes});
            }
            break;
        case FaturaDoLancamento::nenhuma:
            // Outside a card there is no bill, so a reference left from the old account is
            // cleared.
            for (auto& p : parcelas) p.fatura_ref.reset();
            break;
    }
    return {};
}

// Leva a linha (e o seu grupo) para as contas novas; roda dentro da transação de quem chama.
Resultado<void> mover(const Banco& banco, int64_t usuario, int64_t id, const Guardado& atual,
                      int64_t origem_id, std::optional<int64_t> destino_id) {
    auto origem = buscar_conta(banco, usuario, origem_id);
    if (!origem) return std::unexpected(origem.error());
    // Stays empty for entries that are not transfers, so fatura_do_lancamento sees no destination.
    std::optional<ContaBuscada> destino;
    if (atual.tipo == "transferencia") {
        auto d = buscar_destino(banco, usuario, origem_id, destino_id);
        if (!d) return std::unexpected(d.error());
        destino = *d;
    }
    auto parcelas = parcelas_a_mover(banco, usuario, id, atual.grupo);
    if (!parcelas) return std::unexpected(parcelas.error());
    if (auto r =
            refazer_faturas(*parcelas, fatura_do_lancamento(atual.tipo, *origem, destino), *origem);
        !r)
        return r;
    for (const auto& p : *parcelas) {
        // The id is enough in this WHERE because parcelas_a_mover has already selected the rows by
        // user.
        Comando c(banco,
                  "UPDATE lancamentos SET conta_id = ?1, conta_destino_id = ?2, fatura_ref = ?3 "
                  "WHERE id = ?4");
        c.bind(1, origem_id).bind(2, destino_id).bind(3, p.fatura_ref).bind(4, p.id);
        if (auto r = c.executar(); !r) return r;
    }
    return {};
}

}  // namespace

Resultado<Nulo> lancamento_atualizar(AppState& estado, int64_t usuario, int64_t id,
                                     const LancamentoEdit& l) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    const Banco& banco = **db;

    // These checks need only the request, so bad input is refused before the row is read.
    if (auto v = conferir_valor(l.valor); !v) return std::unexpected(v.error());
    if (auto d = ler_data_lancamento(l.data); !d) return std::unexpected(d.error());
    auto descricao = ler_descricao(l.descricao);
    if (!descricao) return std::unexpected(descricao.error());
    // A referência é gravada na forma YYYY-MM, como todas as outras, para que o mesmo
    // mês não apareça como duas faturas.
    std::optional<std::string> fatura_ref;
    if (l.fatura_ref) {
        auto r = reescrever_referencia(*l.fatura_ref);
        if (!r) return std::unexpected(r.error());
        fatura_ref = *r;
    }
    auto atual = carregar(banco, usuario, id);
    if (!atual) return std::unexpected(atual.error());
    // Uma transferência não guarda categoria: a enviada nem é lida.
    if (atual->tipo != "transferencia")
        if (auto r = conferir_categoria(banco, usuario, l.categoria_id); !r)
            return std::unexpected(r.error());

    // An account missing from the request means "keep the current one", not "clear it"; the same
    // goes for the destination of a transfer.
    int64_t origem = l.conta_id.value_or(atual->conta_id);
    std::optional<int64_t> destino;
    if (atual->tipo == "transferencia")
        destino = l.conta_destino_id ? l.conta_destino_id : atual->conta_destino_id;
    // Comparing optionals treats two empty destinations as equal, so an ordinary edit skips the
    // move and leaves the other instalments untouched.
    bool contas_mudam = origem != atual->conta_id || destino != atual->conta_destino_id;

    auto tx = Transacao::iniciar(banco);
    if (!tx) return std::unexpected(tx.error());
    // The bill can be changed here but neither created nor removed. A null row sent 2026-05 stays
    // null, a row with 2026-04 and nothing sent keeps it, and a row with 2026-04 sent 2026-05
    // takes the new one.
    Comando c(
        banco,
        "UPDATE lancamentos SET descricao = ?1, valor = ?2, data = ?3, "
        "categoria_id = CASE WHEN tipo = 'transferencia' THEN NULL ELSE ?4 END, "
        "fatura_ref = CASE WHEN fatura_ref IS NULL THEN NULL ELSE COALESCE(?5, fatura_ref) END "
        "WHERE id = ?6 AND usuario_id = ?7");
    c.bind(1, *descricao)
        .bind(2, l.valor)
        .bind(3, l.data)
        .bind(4, l.categoria_id)
        .bind(5, fatura_ref)
        .bind(6, id)
        .bind(7, usuario);
    if (auto r = c.executar(); !r) return std::unexpected(r.error());
    // Has to follow the UPDATE, because mover reads data and fatura_ref from the table. A card
    // purchase then has its bill recomputed, replacing one sent in the request, while a card
    // payment keeps the reference just written.
    if (contas_mudam)
        if (auto r = mover(banco, usuario, id, *atual, origem, destino); !r)
            return std::unexpected(r.error());
    // Edit and move are confirmed together; an error in either returns before this point.
    if (auto r = tx->confirmar(); !r) return std::unexpected(r.error());
    return Nulo{};
}
