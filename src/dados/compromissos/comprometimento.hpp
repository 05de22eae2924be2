#pragma once
// Peças comuns aos compromissos e à simulação: os cartões do usuário, o que falta pagar em
// cada fatura e o que o cartão ainda deve.
#include <cstdint>
#include <string>
#include <vector>

#include "dados/faturas/somas_faturas.hpp"
#include "dados/meses.hpp"
#include "lib/sqlite/banco.hpp"

struct CartaoLido {
    int64_t id = 0;
    std::string nome;
    std::string cor;
    int64_t limite = 0;
    bool ativo = true;
    int64_t fechamento = 1;
    int64_t vencimento = 10;
};

// À vista para a medição: ?1 usuário. Na ordem de contas_listar (pelo nome), para que placas,
// gráfico e tabelas mostrem os cartões na mesma ordem.
inline constexpr const char* sql_cartoes_do_usuario =
    "SELECT id, nome, cor, limite, ativa, dia_fechamento, dia_vencimento FROM contas "
    "WHERE usuario_id = ?1 AND tipo = 'cartao' ORDER BY nome, id";
// ?1 cartão, ?2 a primeira referência contada. Só no índice das parcelas em andamento, escrito
// para não depender das estatísticas (ix_lanc_fatura também serviria, lendo a tabela).
inline constexpr const char* sql_compras_em_andamento =
    "SELECT COUNT(DISTINCT grupo) FROM lancamentos INDEXED BY ix_lanc_andamento WHERE "
    "conta_id = ?1 AND fatura_ref >= ?2 AND grupo IS NOT NULL AND tipo = 'saida'";

// Cartões do usuário, ativos e inativos (um inativo ainda pode ter parcelas a pagar).
Resultado<std::vector<CartaoLido>> ler_cartoes(const Banco& banco, int64_t usuario);

// Primeira fatura que ainda não venceu em `hoje`: a do mês, se o vencimento dela não passou,
// senão a do mês seguinte. Uma fatura fechada e por vencer ainda é dinheiro comprometido.
Mes primeira_a_vencer(Data hoje, int64_t vencimento);

// O que falta pagar numa fatura; uma com crédito (estornos, pagamento a mais) não deve nada.
inline int64_t a_pagar(const SomasFatura& s) {
    return s.em_aberto() > 0 ? s.em_aberto() : 0;
}

// Tudo o que falta pagar no cartão, faturas vencidas incluídas, menos o crédito de uma fatura
// que recebeu mais do que devia (estorno, pagamento a mais): o que tira do limite. É o mesmo
// que o saldo previsto do cartão diz que ele deve.
int64_t comprometido(const SomasPorReferencia& somas);

// Compras parceladas com alguma parcela em fatura de `desde` em diante.
Resultado<int64_t> compras_em_andamento(const Banco& banco, int64_t cartao,
                                        const std::string& desde);
