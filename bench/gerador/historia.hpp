#pragma once
// Os anos de lançamentos de um usuário, gravados pelas regras da criação de lançamentos.
#include <cstdint>

#include "dados/meses.hpp"
#include "gerador/acaso.hpp"
#include "gerador/cadastro.hpp"
#include "lib/sqlite/banco.hpp"

struct FaixaGerada {
    int64_t linhas = 0;
    int64_t primeiro_id = 0;
    int64_t ultimo_id = 0;
};

// Mês a mês até `hoje`: contas fixas, rendas, transferências, gastos (no cartão, às vezes
// parcelados) e o pagamento de cada fatura no vencimento, somando exatamente `orcamento`
// linhas quando ele comporta o que todo mês traz. Roda dentro da transação de quem chama.
Resultado<FaixaGerada> gerar_historia(const Banco& banco, Acaso& acaso, const UsuarioGerado& u,
                                      Data hoje, int64_t orcamento);
