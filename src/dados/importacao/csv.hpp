#pragma once
// Planilhas de extrato (CSV) de bancos e de outros programas: separador ";" ou "," (ou
// tabulação) descoberto pelo próprio arquivo, campos entre aspas, números e datas
// brasileiros, uma coluna de valor ou débito e crédito separados.
#include <optional>
#include <string_view>

#include "dados/importacao/extrato.hpp"
#include "lib/erro.hpp"

// `texto` já em UTF-8. Sem `colunas`, elas são adivinhadas pelos títulos (ou pelo conteúdo,
// sem títulos); a resposta diz quais foram usadas.
Resultado<LeituraExtrato> ler_csv(std::string_view texto, std::optional<ColunasCsv> colunas);
