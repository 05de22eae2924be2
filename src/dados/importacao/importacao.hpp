#pragma once
// Importação de extratos de banco e de cartão.
#include <string>

#include "dados/importacao/extrato.hpp"
#include "lib/contrato/registro.hpp"

// Lê o arquivo escolhido e devolve os extratos que ele traz; não grava nada.
Resultado<LeituraExtrato> importar_ler(AppState& estado, int64_t usuario, std::string caminho);

void registrar_importacao(Registro& registro);
