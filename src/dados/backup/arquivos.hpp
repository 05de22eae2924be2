#pragma once
// Arquivos de texto pedidos pela interface (planilhas CSV, relatórios).
#include <string>

#include "lib/contrato/registro.hpp"

// Grava os bytes UTF-8 exatamente como vieram, criando o arquivo ou substituindo o que havia.
Resultado<Nulo> salvar_texto(AppState& estado, std::string caminho, std::string conteudo);

void registrar_arquivos(Registro& registro);
