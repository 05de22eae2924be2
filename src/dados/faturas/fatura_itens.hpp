#pragma once
#include <cstdint>
#include <string>

#include "dados/lancamentos/linhas.hpp"
#include "lib/estado.hpp"

// A consulta dos itens de uma fatura: só as linhas dela, nunca a história do usuário.
ConsultaLinhas consulta_fatura_itens(int64_t usuario, int64_t cartao,
                                     const std::string& referencia);

// Compras, estornos e pagamentos de uma fatura, do mais antigo para o mais novo. A
// referência é comparada como veio.
Resultado<ListaEscrita<LinhaLancamento>> fatura_itens(AppState& estado, int64_t usuario,
                                                      int64_t cartao, std::string referencia);
