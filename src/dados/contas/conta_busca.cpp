#include "dados/contas/conta_busca.hpp"

Resultado<ContaBuscada> buscar_conta(const Banco& banco, int64_t usuario, int64_t conta_id) {
    Comando c(banco, sql_buscar_conta);
    c.bind(1, conta_id).bind(2, usuario);
    auto r = c.passo();
    if (!r) return std::unexpected(r.error());
    if (!*r) return falha(mensagem_conta_nao_encontrada);
    return ContaBuscada{c.texto(0), c.inteiro_opcional(1), c.inteiro_opcional(2)};
}
