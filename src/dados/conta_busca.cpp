/*
 * Fetches an account's type and card days by account id and owner together, so another user's
 * account gives the same not-found failure as a missing one.
 */
#include "conta_busca.hpp"

Resultado<ContaBuscada> buscar_conta(const Banco& banco, int64_t usuario, int64_t conta_id) {
    Comando c(banco,
              "SELECT tipo, dia_fechamento, dia_vencimento FROM contas WHERE id = ?1 AND "
              "usuario_id = ?2");
    c.bind(1, conta_id).bind(2, usuario);
    auto r = c.passo();
    if (!r) return std::unexpected(r.error());
    if (!*r) return falha(mensagem_conta_nao_encontrada);
    return ContaBuscada{c.texto(0), c.inteiro_opcional(1), c.inteiro_opcional(2)};
}
