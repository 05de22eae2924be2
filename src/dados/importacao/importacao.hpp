#pragma once
// Importação de extratos de banco e de cartão.
#include <string>

#include "dados/importacao/extrato.hpp"
#include "lib/contrato/registro.hpp"

// Lê o arquivo escolhido (OFX ou planilha) e devolve os extratos que ele traz, cada um com a
// conta lembrada para ele; não grava nada. `conteudo` traz os bytes do arquivo em base64 (o
// navegador não dá o caminho); com ele `caminho` é só o nome. `colunas` escolhe as colunas de
// uma planilha; sem ela valem as lembradas de `conta_id` e, sem essas, as adivinhadas.
// `inverter` troca (ou não) os sinais de uma planilha contra o que a leitura adivinhou.
Resultado<LeituraExtrato> importar_ler(AppState& estado, int64_t usuario, std::string caminho,
                                       std::optional<ColunasCsv> colunas,
                                       std::optional<int64_t> conta_id,
                                       std::optional<std::string> conteudo,
                                       std::optional<bool> inverter);

void registrar_importacao(Registro& registro);
