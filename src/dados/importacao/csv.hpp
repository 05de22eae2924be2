#pragma once
// Planilhas de extrato (CSV) de bancos, de cartões e de outros programas: separador ";" ou ","
// (ou tabulação) descoberto pelo próprio arquivo, linhas de resumo antes do título, campos
// entre aspas, números e datas brasileiros, uma coluna de valor ou débito e crédito
// separados, e a coluna de parcela das faturas de cartão.
#include <optional>
#include <string_view>

#include "dados/importacao/extrato.hpp"
#include "lib/erro.hpp"

// `texto` já em UTF-8. Sem `colunas`, elas são adivinhadas pelos títulos (ou pelo conteúdo,
// sem títulos); a resposta diz quais foram usadas e, quando nenhuma foi reconhecida, volta
// sem linhas e com a amostra para a pessoa escolher. Sem `inverter`, os sinais são trocados
// quando a planilha traz as compras positivas; com ele, a pessoa decide. Vazio: o texto não é
// uma planilha.
Resultado<std::optional<LeituraExtrato>> ler_csv(std::string_view texto,
                                                 std::optional<ColunasCsv> colunas,
                                                 std::optional<bool> inverter = std::nullopt);
