/*
 * Reads a user's cards and works out what they still owe, keeping no state: callers bring the
 * connection and the invoice sums.
 */
#include "dados/compromissos/comprometimento.hpp"

#include "lib/sqlite/percorrer.hpp"

Resultado<std::vector<CartaoLido>> ler_cartoes(const Banco& banco, int64_t usuario) {
    Comando c(banco, sql_cartoes_do_usuario);
    c.bind(1, usuario);
    // Sem dias gravados valem 1 e 10, como na atribuição de fatura.
    return juntar_linhas(c, [](const Comando& l) {
        return CartaoLido{l.inteiro(0),
                          l.texto(1),
                          l.texto(2),
                          l.inteiro(3),
                          l.inteiro(4) != 0,
                          l.inteiro_opcional(5).value_or(1),
                          l.inteiro_opcional(6).value_or(10)};
    });
}

// With due day 10, the 10th still gives the current month and the 11th gives the next.
Mes primeira_a_vencer(Data hoje, int64_t vencimento) {
    Mes atual{hoje.ano, hoje.mes};
    return dia_limitado(atual, vencimento) >= hoje ? atual : somar_meses(atual, 1);
}

// Credit is subtracted before the floor at zero: 300 and -100 give 200, -100 alone gives 0.
int64_t comprometido(const SomasPorReferencia& somas) {
    int64_t total = 0;
    for (const auto& [referencia, soma] : somas) total += soma.em_aberto();
    return total > 0 ? total : 0;
}

Resultado<int64_t> compras_em_andamento(const Banco& banco, int64_t cartao,
                                        const std::string& desde) {
    Comando c(banco, sql_compras_em_andamento);
    c.bind(1, cartao).bind(2, desde);
    // COUNT returns a row even when nothing matches, so column 0 can be read directly.
    auto r = c.passo();
    if (!r) return std::unexpected(r.error());
    return c.inteiro(0);
}
