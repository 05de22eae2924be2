#pragma once
// Arquivos de texto pedidos pela interface (planilhas CSV, relatórios).
#include <string>

#include "lib/contrato/registro.hpp"

// Grava os bytes UTF-8 exatamente como vieram, criando o arquivo ou substituindo o que havia;
// nunca na pasta de dados. Só com alguém conectado: a planilha leva as finanças de alguém.
Resultado<Nulo> salvar_texto(AppState& estado, int64_t usuario, std::string caminho,
                             std::string conteudo);

void registrar_arquivos(Registro& registro);
