/*
 * Looks up one account or one category of a user, giving other operations a way to confirm an id
 * before they use it. Each lookup takes a single step: a database error is passed on, and no row
 * becomes a not-found failure. conferir_categoria reuses the category lookup and keeps only
 * whether it succeeded.
 */
#include "dados/contas/conta_busca.hpp"

Resultado<ContaBuscada> buscar_conta(const Banco& banco, int64_t usuario, int64_t conta_id) {
    Comando c(banco, sql_buscar_conta);
    c.bind(1, conta_id).bind(2, usuario);
    auto r = c.passo();
    if (!r) return std::unexpected(r.error());
    // The outer test asked whether the step failed; this one asks whether it produced a row.
    if (!*r) return falha(mensagem_conta_nao_encontrada);
    return ContaBuscada{c.texto(0), c.inteiro_opcional(1), c.inteiro_opcional(2)};
}

Resultado<std::string> tipo_da_categoria(const Banco& banco, int64_t usuario,
                                         int64_t categoria_id) {
    Comando c(banco, "SELECT tipo FROM categorias WHERE id = ?1 AND usuario_id = ?2");
    c.bind(1, categoria_id).bind(2, usuario);
    auto r = c.passo();
    if (!r) return std::unexpected(r.error());
    if (!*r) return falha(mensagem_categoria_nao_encontrada);
    return c.texto(0);
}

Resultado<void> conferir_categoria(const Banco& banco, int64_t usuario,
                                   std::optional<int64_t> categoria_id) {
    if (!categoria_id) return {};
    auto tipo = tipo_da_categoria(banco, usuario, *categoria_id);
    if (!tipo) return std::unexpected(tipo.error());
    return {};
}
