/*
 * Looks for rows in a backup database that break the rules the program keeps. The small text
 * functions build SQL conditions that are true for a bad row, and the rule list joins them into
 * queries, so a rule holds when its query finds nothing. conferir_regras first registers the SQL
 * function hash_do_programa, which some rules call, then checks the references between tables,
 * then runs the rules in list order. The first failure ends the check and its message is what the
 * caller gets.
 */
#include "dados/backup/regras_backup.hpp"

#include <string>
#include <vector>

#include "auth/segredo.hpp"
#include "dados/lancamentos/parcelas.hpp"
#include "dados/valores.hpp"
#include "lib/limites.hpp"

namespace {

// Shared by the rule for users and the one for sessions, so a bad hash reads the same in both.
constexpr const char* mensagem_senhas_invalidas =
    "O backup tem senhas guardadas de um jeito que o programa não usa.";

// The query describes the fault, not the good state: one row returned is enough to refuse the
// backup.
struct Regra {
    // Files of a lower version skip the rule, so its query may name tables and columns that such
    // files need not have.
    int64_t desde_versao;
    // Uma linha que quebra a regra.
    std::string violacao;
    // Points to a string constant, so it stays valid for as long as the program runs.
    const char* mensagem;
};

// Limits go into the SQL as plain text instead of bound values; being integers, they need no
// quoting.
std::string n(int64_t v) { return std::to_string(v); }

// Texto de até `limite` caracteres.
std::string texto_longo(const char* coluna, std::size_t limite) {
    // The typeof test also catches NULL: length(NULL) > 32 is NULL, which would let the row pass.
    // Empty text is accepted. The outer parentheses keep the OR together when a rule puts "IS NOT
    // NULL AND" in front.
    return std::string("(typeof(") + coluna + ") <> 'text' OR length(" + coluna + ") > " +
           n(static_cast<int64_t>(limite)) + ")";
}

// Inteiro entre `minimo` e `maximo`.
std::string fora(const char* coluna, int64_t minimo, int64_t maximo) {
    // Both ends are allowed. Without typeof, a stored 10.5 would pass as a day between 1 and 31.
    // NULL counts as a violation, so rules for optional columns, such as dia_fechamento, test IS
    // NOT NULL first.
    return std::string("(typeof(") + coluna + ") <> 'integer' OR " + coluna + " NOT BETWEEN " +
           n(minimo) + " AND " + n(maximo) + ")";
}

// Data "AAAA-MM-DD" que existe no calendário: o dia juliano de 2026-02-31 volta como
// 2026-03-03, e um texto que não é data volta nulo.
std::string data_invalida(const std::string& expressao) {
    // IS NOT, unlike <>, treats the null of an unreadable date as different from the text.
    // Comparing with the original also refuses extra text: "2026-03-05 10:00" comes back as
    // "2026-03-05". The typeof test is needed for a NULL value, because NULL IS NOT NULL is false.
    return "(typeof(" + expressao + ") <> 'text' OR date(julianday(" + expressao +
           ")) IS NOT " + expressao + ")";
}

// Referência de mês "AAAA-MM", quando há.
std::string mes_invalido(const char* coluna) {
    // Day 01 exists in every month, so only the year and month are put to the test: "2026-02"
    // becomes "2026-02-01" and passes, "2026-13" becomes "2026-13-01" and is refused.
    return std::string("(") + coluna + " IS NOT NULL AND " +
           data_invalida(std::string("(") + coluna + " || '-01')") + ")";
}

// Uma linha de `tabela` (com usuario_id) cujo `coluna` aponta para uma linha de `dono` de
// outro usuário.
std::string de_outro_usuario(const char* tabela, const char* coluna, const char* dono) {
    // A null or dangling reference finds no partner in the JOIN and gives no row here; dangling
    // ones are left to the foreign key check that runs before the rules.
    return std::string("SELECT 1 FROM ") + tabela + " x JOIN " + dono + " d ON d.id = x." +
           coluna + " WHERE d.usuario_id <> x.usuario_id";
}

// The list is built on the first call and kept, so the returned reference stays valid and later
// checks reuse the same strings.
const std::vector<Regra>& regras() {
    static const std::vector<Regra> lista = [] {
        // Balances and limits may go from -maximo to maximo, while amounts of entries, recurring
        // bills and budgets start at 1.
        const int64_t maximo = valor_maximo;
        const char* de_outro = "O backup tem lançamentos ligados a dados de outro usuário.";
        // Only a prefix: each + makes a new string, so the rules can share it unchanged.
        std::string lancamentos = "SELECT 1 FROM lancamentos WHERE ";
        // The order decides which message appears when several rules are broken. UNION ALL lets
        // one rule join several queries, since any row from any of them counts. For instalments, a
        // group holding 1 and 3 of 5 passes, with two distinct numbers in two rows; a group
        // holding 2 twice fails, with one distinct number in two rows.
        return std::vector<Regra>{
            {1,
             "SELECT 1 FROM usuarios WHERE " + texto_longo("nome", limite_nome) + " OR " +
                 texto_longo("login", limite_login),
             "O backup tem usuários com nome ou login inválido."},
            // Outros parâmetros do Argon2id fariam a entrada seguinte calcular por horas.
            {1,
             "SELECT 1 FROM usuarios WHERE NOT hash_do_programa(senha_hash) OR "
             "NOT hash_do_programa(recuperacao_hash)",
             mensagem_senhas_invalidas},
            {2, "SELECT 1 FROM sessoes WHERE NOT hash_do_programa(segredo_hash)",
             mensagem_senhas_invalidas},
            {1,
             "SELECT 1 FROM contas WHERE " + texto_longo("nome", limite_nome) + " OR " +
                 texto_longo("cor", 32) + " OR " + fora("saldo_inicial", -maximo, maximo) +
                 " OR " + fora("limite", -maximo, maximo) +
                 " OR (dia_fechamento IS NOT NULL AND " + fora("dia_fechamento", 1, 31) +
                 ") OR (dia_vencimento IS NOT NULL AND " + fora("dia_vencimento", 1, 31) +
                 ") OR ativa NOT IN (0, 1)",
             "O backup tem contas com dados inválidos."},
            {1,
             "SELECT 1 FROM categorias WHERE " + texto_longo("nome", limite_nome) + " OR " +
                 texto_longo("cor", 32),
             "O backup tem categorias com dados inválidos."},
            {1, lancamentos + fora("valor", 1, maximo),
             "O backup tem lançamentos com valores inválidos."},
            {1, lancamentos + data_invalida("data"),
             "O backup tem lançamentos com datas inválidas."},
            {1, lancamentos + mes_invalido("fatura_ref"),
             "O backup tem lançamentos com referências de fatura inválidas."},
            // Parcelas apagadas uma a uma deixam buracos no grupo; repetidas ou com totais
            // diferentes, nenhuma versão grava.
            {1,
             lancamentos + fora("parcela_total", 1, maximo_parcelas) + " OR " +
                 fora("parcela_num", 1, maximo_parcelas) +
                 " OR parcela_num > parcela_total UNION ALL SELECT 1 FROM lancamentos "
                 "WHERE grupo IS NOT NULL GROUP BY grupo HAVING COUNT(DISTINCT parcela_total) > 1 "
                 "OR COUNT(DISTINCT parcela_num) < COUNT(*)",
             "O backup tem parcelas com números inválidos."},
            {1,
             lancamentos + "tipo = 'transferencia' AND (conta_destino_id IS NULL OR "
                           "conta_destino_id = conta_id)",
             "O backup tem transferências sem conta de destino ou para a própria conta."},
            {1,
             lancamentos + "grupo IS NOT NULL AND " + texto_longo("grupo", 64) +
                 " UNION ALL SELECT 1 FROM lancamentos WHERE grupo IS NOT NULL GROUP BY grupo "
                 "HAVING COUNT(DISTINCT conta_id) > 1 OR COUNT(DISTINCT usuario_id) > 1",
             "O backup tem compras parceladas divididas entre contas."},
            {1, lancamentos + texto_longo("descricao", limite_descricao),
             "O backup tem lançamentos com descrições inválidas."},
            {1, de_outro_usuario("lancamentos", "conta_id", "contas"), de_outro},
            {1, de_outro_usuario("lancamentos", "conta_destino_id", "contas"), de_outro},
            {1, de_outro_usuario("lancamentos", "categoria_id", "categorias"), de_outro},
            {2,
             "SELECT 1 FROM recorrencias WHERE " + texto_longo("descricao", limite_nome) +
                 " OR " + fora("valor", 1, maximo) + " OR " + fora("dia", 1, 31) +
                 " UNION ALL " + de_outro_usuario("recorrencias", "conta_id", "contas") +
                 " UNION ALL " + de_outro_usuario("recorrencias", "categoria_id", "categorias"),
             "O backup tem contas fixas com dados inválidos."},
            {2,
             lancamentos + mes_invalido("recorrencia_ref") + " UNION ALL " +
                 de_outro_usuario("lancamentos", "recorrencia_id", "recorrencias"),
             "O backup tem lançamentos de contas fixas inválidos."},
            {4,
             "SELECT 1 FROM orcamentos o JOIN categorias c ON c.id = o.categoria_id WHERE " +
                 fora("o.limite", 1, maximo) + " OR c.tipo <> 'saida'",
             "O backup tem orçamentos inválidos."},
            {4,
             lancamentos + "id_externo IS NOT NULL AND " + texto_longo("id_externo", 300) +
                 " UNION ALL SELECT 1 FROM importacao_contas WHERE " +
                 texto_longo("conta_externa", 300) + " UNION ALL " +
                 de_outro_usuario("importacao_contas", "conta_id", "contas") +
                 " UNION ALL SELECT 1 FROM importacao_colunas WHERE " +
                 texto_longo("mapa", 10000),
             "O backup tem dados de importação de extratos inválidos."},
        };
    }();
    return lista;
}

// A mesma conferência da entrada, para as regras em SQL.
Resultado<void> ensinar_hash_do_programa(const Banco& banco) {
    // Captures nothing, so it converts to the plain function pointer SQLite asks for.
    auto funcao = [](sqlite3_context* ctx, int, sqlite3_value** args) {
        // The type is tested first, so NULL, numbers and blobs give false without being read as
        // text. The length comes from the byte count, not from a terminator, so a hash with a zero
        // byte inside is checked whole.
        bool forma = sqlite3_value_type(args[0]) == SQLITE_TEXT &&
                     hash_do_programa(std::string_view(
                         reinterpret_cast<const char*>(sqlite3_value_text(args[0])),
                         static_cast<std::size_t>(sqlite3_value_bytes(args[0]))));
        // The result is 0 or 1 and never NULL, so NOT hash_do_programa(x) is true for a missing
        // hash and the row is reported.
        sqlite3_result_int(ctx, forma ? 1 : 0);
    };
    // The function exists only on this connection, and registering it again replaces the earlier
    // one, so repeated checks on the same connection work.
    if (sqlite3_create_function_v2(banco.bruto(), "hash_do_programa", 1,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcao, nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
        return falha(banco.mensagem());
    return {};
}

}  // namespace

// The function must be registered before any rule is prepared, otherwise SQLite refuses the
// queries that name it.
Resultado<void> conferir_regras(const Banco& banco, int64_t versao) {
    if (auto r = ensinar_hash_do_programa(banco); !r) return r;
    {
        // Chaves estrangeiras ligadas ou não no arquivo, toda referência tem de existir.
        Comando c(banco, "SELECT 1 FROM pragma_foreign_key_check LIMIT 1");
        // Here a row is the bad case: it names a broken reference. No row means that all
        // references exist.
        auto r = c.passo();
        if (!r) return std::unexpected(r.error());
        if (*r) return falha("O backup tem registros que apontam para dados que não existem.");
    }
    for (const auto& regra : regras()) {
        // A file of version 2 goes through the rules marked 1 and 2 and skips those marked 4.
        if (regra.desde_versao > versao) continue;
        // EXISTS stops at the first bad row and gives exactly one row, 0 or 1, even for empty
        // tables. A failure of uma_linha is therefore an error in running the query, not a broken
        // rule.
        Comando c(banco, ("SELECT EXISTS (" + regra.violacao + ")").c_str());
        if (auto r = c.uma_linha(); !r) return r;
        if (c.inteiro(0)) return falha(regra.mensagem);
    }
    return {};
}
