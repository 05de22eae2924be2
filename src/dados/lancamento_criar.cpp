/*
 * Turns one request into one or more rows of lancamentos. The session is checked first, then the
 * database is taken, and the request, its accounts, its bill and its recurring link are settled
 * before a transaction opens. The loop then inserts one row per instalment, each with its own
 * share of the amount and with date and bill moved on by a month. A failure on the way returns
 * before confirmar is reached.
 */
#include "lancamento_criar.hpp"

#include <algorithm>
#include <array>

#include "aleatorio.hpp"
#include "conta_busca.hpp"
#include "lancamento_regras.hpp"
#include "meses.hpp"
#include "parcelas.hpp"
#include "texto.hpp"

DetalheErro decodificar(const Json& v, LancamentoIn& l) {
    return Campos(v, "LancamentoIn")
        .campo("tipo", l.tipo)
        .campo("conta_id", l.conta_id)
        .campo("conta_destino_id", l.conta_destino_id)
        .campo("categoria_id", l.categoria_id)
        .campo("descricao", l.descricao)
        .campo("valor", l.valor)
        .campo("data", l.data)
        .campo("parcelas", l.parcelas)
        .campo("fatura_ref", l.fatura_ref)
        .campo("recorrencia_id", l.recorrencia_id)
        .campo("recorrencia_ref", l.recorrencia_ref)
        .erro();
}

namespace {

constexpr std::array<std::string_view, 3> tipos_lancamento = {"entrada", "saida", "transferencia"};

// Mês da fatura da primeira parcela; vazio quando o lançamento não entra em fatura (e
// então uma `fatura_ref` enviada nem é lida).
Resultado<std::optional<Mes>> fatura_da_primeira(const LancamentoIn& l, Data data,
                                                 const ContaBuscada& origem,
                                                 const std::optional<ContaBuscada>& destino) {
    auto fatura = fatura_do_lancamento(l.tipo, origem, destino);
    if (fatura == FaturaDoLancamento::nenhuma) return std::nullopt;
    // A reference sent in the request wins over the computed bill, and one that cannot be read is
    // an error.
    if (l.fatura_ref) return ler_referencia(*l.fatura_ref);
    if (fatura == FaturaDoLancamento::compra_no_cartao)
        return atribuir_fatura(data, origem.fechamento(), origem.vencimento());
    // What is left is a card payment, which takes the month of its own date.
    return Mes{data.ano, data.mes};
}

// Both members are filled or both are empty; vinculo_recorrente does not return one without the
// other.
struct Vinculo {
    std::optional<int64_t> id;
    std::optional<std::string> ref;
};

// O vínculo com a conta fixa só vale com os dois membros e uma conta fixa do usuário;
// fora disso o lançamento é gravado sem vínculo, sem erro.
Resultado<Vinculo> vinculo_recorrente(const Banco& banco, int64_t usuario, const LancamentoIn& l) {
    if (!l.recorrencia_id || !l.recorrencia_ref) return Vinculo{};
    // Read before the query, so a malformed reference stops the request even when the recurrence
    // would not be found.
    auto ref = reescrever_referencia(*l.recorrencia_ref);
    if (!ref) return std::unexpected(ref.error());
    Comando c(banco, "SELECT id FROM recorrencias WHERE id = ?1 AND usuario_id = ?2");
    c.bind(1, *l.recorrencia_id).bind(2, usuario);
    auto achou = c.passo();
    if (!achou) return std::unexpected(achou.error());
    if (!*achou) return Vinculo{};
    return Vinculo{l.recorrencia_id, *ref};
}

}  // namespace

Resultado<void> criar_lancamento(AppState& estado, const LancamentoIn& l) {
    auto usuario = require_user(estado);
    if (!usuario) return std::unexpected(usuario.error());
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    // Reached through db, which therefore has to stay in scope until the transaction is over.
    const Banco& banco = **db;

    // The amount is positive for each type; the direction of the money is told by tipo.
    if (l.valor < 1) return falha(mensagem_valor_invalido);
    if (std::ranges::find(tipos_lancamento, l.tipo) == tipos_lancamento.end())
        return falha("Tipo de lançamento inválido.");
    auto data = ler_data_lancamento(l.data);
    if (!data) return std::unexpected(data.error());
    int64_t n = contar_parcelas(l.parcelas);

    auto origem = buscar_conta(banco, *usuario, l.conta_id);
    if (!origem) return std::unexpected(origem.error());
    bool transferencia = l.tipo == "transferencia";
    // Stays empty unless this is a transfer, and fatura_da_primeira receives it that way.
    std::optional<ContaBuscada> destino;
    if (transferencia) {
        auto d = buscar_destino(banco, *usuario, l.conta_id, l.conta_destino_id);
        if (!d) return std::unexpected(d.error());
        destino = *d;
    }
    auto fatura = fatura_da_primeira(l, *data, *origem, destino);
    if (!fatura) return std::unexpected(fatura.error());
    auto vinculo = vinculo_recorrente(banco, *usuario, l);
    if (!vinculo) return std::unexpected(vinculo.error());

    std::optional<std::string> grupo;
    // A single entry keeps a null group. Instalments share one, and lancamento_atualizar uses it
    // to move them to another account together.
    if (n > 1) grupo = hex_aleatorio(8);
    // The loop indexes valores by j, so it must hold n shares.
    auto valores = dividir_valor(l.valor, n);
    auto descricao = aparar(l.descricao);

    // Opened only after the checks above, and it covers the whole loop: if instalment 7 of 10
    // fails, the first six are not confirmed either.
    auto tx = Transacao::iniciar(banco);
    if (!tx) return std::unexpected(tx.error());
    for (int64_t j = 0; j < n; ++j) {
        Comando c(banco,
                  "INSERT INTO lancamentos (usuario_id, tipo, conta_id, conta_destino_id, "
                  "categoria_id, descricao, "
                  "valor, data, fatura_ref, parcela_num, parcela_total, grupo, recorrencia_id, "
                  "recorrencia_ref) "
                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
        // A transfer is stored without category and anything else without destination, whatever
        // the request sent. Dates and bills are counted from the first one rather than from the
        // previous row: with a first bill of 2026-11, j = 2 writes 2027-01 as instalment 3.
        // Without a bill, transform keeps the null.
        c.bind(1, *usuario)
            .bind(2, l.tipo)
            .bind(3, l.conta_id)
            .bind(4, transferencia ? l.conta_destino_id : std::nullopt)
            .bind(5, transferencia ? std::nullopt : l.categoria_id)
            .bind(6, descricao)
            .bind(7, valores[static_cast<std::size_t>(j)])
            .bind(8, escrever_data(somar_meses(*data, j)))
            .bind(9,
                  fatura->transform([j](Mes m) { return escrever_referencia(somar_meses(m, j)); }))
            .bind(10, j + 1)
            .bind(11, n)
            .bind(12, grupo)
            .bind(13, vinculo->id)
            .bind(14, vinculo->ref);
        if (auto r = c.executar(); !r) return r;
    }
    return tx->confirmar();
}
