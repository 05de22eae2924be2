#pragma once
#include <cstdint>
#include <string>

#include "dados/lancamentos/linhas.hpp"
#include "lib/estado.hpp"

// Condição e ordem dos itens de uma fatura sobre a consulta de linhas.
CondicaoLinhas condicao_fatura_itens(int64_t cartao, const std::string& referencia);

// Compras, estornos e pagamentos de uma fatura, do mais antigo para o mais novo. A
// referência é comparada como veio.
Resultado<ListaEscrita<LinhaLancamento>> fatura_itens(AppState& estado, int64_t usuario,
                                                      int64_t cartao, std::string referencia);
