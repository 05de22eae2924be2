/*
 * Turns a purchase into rows of lancamentos, one per instalment. lancamento_criar takes the lock,
 * has the input checked and computed by preparar_lancamento, then writes inside a transaction
 * through inserir_parcelas. That function is a thin wrapper over InsercaoParcelas, which holds the
 * prepared INSERT and can be kept by callers that write many entries.
 */
#include "dados/lancamentos/lancamento_criar.hpp"

#include <optional>
#include <string>

#include "dados/lancamentos/lancamento_preparar.hpp"
#include "dados/meses.hpp"
#include "lib/sistema/aleatorio.hpp"
#include "lib/sqlite/banco.hpp"

// Keeps a reference to the connection, not a copy, so banco has to outlive this object.
InsercaoParcelas::InsercaoParcelas(const Banco& banco)
    : banco_(banco),
      c_(banco,
         "INSERT INTO lancamentos (usuario_id, tipo, conta_id, conta_destino_id, "
         "categoria_id, descricao, "
         "valor, data, fatura_ref, parcela_num, parcela_total, grupo, recorrencia_id, "
         "recorrencia_ref) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)") {}

Resultado<std::vector<int64_t>> InsercaoParcelas::inserir(const LancamentoNovo& novo,
                                             const std::optional<std::string>& grupo) {
    auto n = static_cast<int64_t>(novo.valores.size());
    // A total of 0 falls back to the number of values. With parcela_inicial 3, parcela_total 10
    // and 8 values, the rows are numbered 3 to 10, each with total 10.
    auto total = novo.parcela_total ? novo.parcela_total : n;
    std::vector<int64_t> ids;
    for (int64_t j = 0; j < n; ++j) {
        // The statement is reused, so it is reset before binding again. All 14 parameters are
        // bound on each pass, so nothing of the previous row is carried over.
        c_.reiniciar()
            .bind(1, novo.usuario)
            .bind(2, novo.tipo)
            .bind(3, novo.conta_id)
            .bind(4, novo.conta_destino_id)
            .bind(5, novo.categoria_id)
            .bind(6, novo.descricao)
            .bind(7, novo.valores[static_cast<std::size_t>(j)])
            .bind(8, escrever_data(somar_meses(novo.data, j)))
            .bind(9, novo.fatura.transform(
                         [j](Mes m) { return escrever_referencia(somar_meses(m, j)); }))
            .bind(10, novo.parcela_inicial + j)
            .bind(11, total)
            .bind(12, grupo)
            .bind(13, novo.recorrencia_id)
            .bind(14, novo.recorrencia_ref);
        if (auto r = c_.executar(); !r) return std::unexpected(r.error());
        // Read right after its own INSERT, since the next pass replaces the connection's last id.
        ids.push_back(banco_.ultimo_id());
    }
    return ids;
}

Resultado<void> inserir_parcelas(const Banco& banco, const LancamentoNovo& novo,
                                 const std::optional<std::string>& grupo) {
    if (auto r = InsercaoParcelas(banco).inserir(novo, grupo); !r)
        return std::unexpected(r.error());
    return {};
}

Resultado<Nulo> lancamento_criar(AppState& estado, int64_t usuario, const LancamentoIn& l) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    const Banco& banco = **db;

    // Checks run before the transaction opens, so refused input has nothing to undo.
    auto novo = preparar_lancamento(banco, usuario, l);
    if (!novo) return std::unexpected(novo.error());
    // 16 dígitos hexadecimais sorteados identificam as parcelas de uma compra.
    std::optional<std::string> grupo;
    // A single instalment stays without a group.
    if (novo->valores.size() > 1) grupo = hex_aleatorio(8);
    auto tx = Transacao::iniciar(banco);
    if (!tx) return std::unexpected(tx.error());
    if (auto r = inserir_parcelas(banco, *novo, grupo); !r) return std::unexpected(r.error());
    // Leaving before this point means that no instalment is kept.
    if (auto r = tx->confirmar(); !r) return std::unexpected(r.error());
    return Nulo{};
}
