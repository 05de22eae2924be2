/*
 * Lists, saves and deletes a user's accounts and registers these operations as commands. The
 * current and forecast balances are computed by the listing SQL from the initial balance and the
 * sums in saldo_conta and saldo_dia. Saving trims and checks the input first and takes the
 * database only once it is acceptable. Deleting goes ahead only when no entry and no recurrence of
 * the user refers to the account.
 */
#include "dados/contas/contas.hpp"

#include <algorithm>

#include "dados/contas/conta_busca.hpp"
#include "dados/valores.hpp"
#include "lib/limites.hpp"
#include "lib/sqlite/percorrer.hpp"
#include "lib/texto.hpp"

namespace {

// Movimento total de uma conta, mantido pelos gatilhos do arquivo (saídas e entradas por
// `conta_id`, transferências recebidas por `conta_destino_id`).
constexpr const char* movimento_total =
    " + COALESCE((SELECT soma FROM saldo_conta WHERE conta_id = c.id), 0)";
// O saldo de hoje é o total sem os dias futuros, que são poucos: não depende da história.
constexpr const char* movimento_futuro =
    " - COALESCE((SELECT SUM(soma) FROM saldo_dia WHERE conta_id = c.id AND data > ?2), 0)";

}  // namespace

// Selects eleven columns that contas_listar reads by position, so both must change together.
// Column 9 is the initial balance plus all movement minus the days after ?2; column 10 leaves out
// the subtraction. With an initial 1000, movement of 500 and 200 of it in future days, they give
// 1300 and 1500. An account without movement keeps its initial balance, since COALESCE turns the
// missing sum into 0.
std::string sql_contas_listar(bool todas) {
    return std::string(
               "SELECT c.id, c.nome, c.tipo, c.saldo_inicial, c.limite, c.dia_fechamento,"
               " c.dia_vencimento, c.cor, c.ativa, c.saldo_inicial") +
           movimento_total + movimento_futuro + ", c.saldo_inicial" + movimento_total +
           " FROM contas c WHERE c.usuario_id = ?1" + (todas ? "" : " AND c.ativa = 1") +
           " ORDER BY CASE c.tipo WHEN 'banco' THEN 0 WHEN 'carteira' THEN 1 ELSE 2 END, c.nome";
}

namespace {

// An absent day is invalid, and && tests that before the value is read. 31 is accepted for any
// month because datas_fatura limits the day to the month's length.
bool dia_valido(const std::optional<int64_t>& dia) {
    return dia && *dia >= 1 && *dia <= 31;
}

// Quantas linhas citam a conta (?1 usuário, ?2 conta).
Resultado<int64_t> contar(const Banco& banco, const char* sql, int64_t usuario, int64_t id) {
    Comando c(banco, sql);
    c.bind(1, usuario).bind(2, id);
    // COUNT(*) gives one row even when nothing matches, so column 0 can be read once this
    // succeeds.
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    return c.inteiro(0);
}

// Os oito valores gravados de uma conta, nos parâmetros a partir de `primeiro`.
void ligar_valores(Comando& cmd, int primeiro, const std::string& nome, const ContaIn& c) {
    // Fills primeiro to primeiro + 7 in the column order that both statements share. The insert
    // starts at 2, after usuario_id, and ends at 9; the update starts at 1 and ends at 8, leaving
    // 9 and 10 for its WHERE. A change of order here must be made in both SQL texts.
    cmd.bind(primeiro, nome).bind(primeiro + 1, c.tipo).bind(primeiro + 2, c.saldo_inicial);
    cmd.bind(primeiro + 3, c.limite).bind(primeiro + 4, c.dia_fechamento);
    cmd.bind(primeiro + 5, c.dia_vencimento).bind(primeiro + 6, c.cor);
    cmd.bind(primeiro + 7, c.ativa ? 1 : 0);
}

}  // namespace

Resultado<std::vector<Conta>> contas_listar(AppState& estado, int64_t usuario, bool todas) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto sql = sql_contas_listar(todas);
    // sql is a named variable so that the pointer from c_str() outlives the construction of the
    // command.
    Comando c(**db, sql.c_str());
    // Today is the cutoff: a movement dated today counts in saldo_atual, one dated tomorrow only
    // in saldo_previsto.
    c.bind(1, usuario).bind(2, estado.hoje());
    return juntar_linhas(c, [](const Comando& l) {
        Conta r;
        r.id = l.inteiro(0);
        r.nome = l.texto(1);
        r.tipo = l.texto(2);
        r.saldo_inicial = l.inteiro(3);
        r.limite = l.inteiro(4);
        r.dia_fechamento = l.inteiro_opcional(5);
        r.dia_vencimento = l.inteiro_opcional(6);
        r.cor = l.texto(7);
        r.ativa = l.inteiro(8) != 0;
        r.saldo_atual = l.inteiro(9);
        r.saldo_previsto = l.inteiro(10);
        return r;
    });
}

Resultado<int64_t> conta_salvar(AppState& estado, int64_t usuario, ContaIn c) {
    auto nome = aparar(c.nome);
    if (nome.empty()) return falha("Informe o nome da conta.");
    if (auto r = conferir_tamanho(nome, limite_nome, "O nome"); !r)
        return std::unexpected(r.error());
    if (std::ranges::find(tipos_conta, c.tipo) == std::end(tipos_conta))
        return falha("Tipo de conta inválido.");
    for (int64_t v : {c.saldo_inicial, c.limite})
        if (auto r = conferir_saldo(v); !r) return std::unexpected(r.error());
    // A card must have both days, as its invoice dates are derived from them.
    if (c.tipo == "cartao") {
        if (!dia_valido(c.dia_fechamento) || !dia_valido(c.dia_vencimento))
            return falha("Informe dia de fechamento e de vencimento (1 a 31).");
    } else {
        // Days sent for a bank or wallet are dropped, so turning a card into another type also
        // clears them in the stored row.
        c.dia_fechamento.reset();
        c.dia_vencimento.reset();
    }

    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    if (!c.id) {
        Comando ins(
            **db,
            "INSERT INTO contas (usuario_id, nome, tipo, saldo_inicial, limite, dia_fechamento,"
            " dia_vencimento, cor, ativa) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        ins.bind(1, usuario);
        ligar_valores(ins, 2, nome, c);
        if (auto r = ins.executar(); !r) return std::unexpected(r.error());
        return (*db)->ultimo_id();
    }
    Comando upd(
        **db,
        "UPDATE contas SET nome=?1, tipo=?2, saldo_inicial=?3, limite=?4, dia_fechamento=?5,"
        " dia_vencimento=?6, cor=?7, ativa=?8 WHERE id=?9 AND usuario_id=?10");
    ligar_valores(upd, 1, nome, c);
    upd.bind(9, *c.id).bind(10, usuario);
    if (auto r = upd.executar(); !r) return std::unexpected(r.error());
    // SQLite counts the rows an UPDATE matched, even when the values are the same. Saving without
    // changes therefore succeeds, and 0 means that this user has no account with the id.
    if ((*db)->alteradas() == 0) return falha(mensagem_conta_nao_encontrada);
    return *c.id;
}

Resultado<Nulo> conta_excluir(AppState& estado, int64_t usuario, int64_t id) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    // A transfer cites two accounts, so either side blocks the deletion; the OR still counts each
    // entry once.
    auto lancamentos = contar(**db,
                              "SELECT COUNT(*) FROM lancamentos WHERE usuario_id = ?1"
                              " AND (conta_id = ?2 OR conta_destino_id = ?2)",
                              usuario, id);
    if (!lancamentos) return std::unexpected(lancamentos.error());
    if (*lancamentos > 0)
        return falha("Esta conta tem " + std::to_string(*lancamentos) +
                     " lançamento(s). Para não perder o histórico, edite a conta e desmarque "
                     "\"Ativa\".");
    // Checked second, so an account with both entries and recurrences gets the message about
    // entries.
    auto fixas =
        contar(**db, "SELECT COUNT(*) FROM recorrencias WHERE usuario_id = ?1 AND conta_id = ?2",
               usuario, id);
    if (!fixas) return std::unexpected(fixas.error());
    if (*fixas > 0)
        return falha("Esta conta é usada em " + std::to_string(*fixas) +
                     " conta(s) fixa(s). Troque a conta delas antes de excluir.");
    // db is still held since before the two counts, so another operation that takes it through
    // travar() cannot add a reference in between.
    Comando del(**db, "DELETE FROM contas WHERE id = ?1 AND usuario_id = ?2");
    del.bind(1, id).bind(2, usuario);
    if (auto r = del.executar(); !r) return std::unexpected(r.error());
    return Nulo{};
}

void registrar_contas(Registro& registro) {
    registro.com_usuario("contas_listar", &contas_listar, {"todas"});
    registro.com_usuario("conta_salvar", &conta_salvar, {"c"});
    registro.com_usuario("conta_excluir", &conta_excluir, {"id"});
}
