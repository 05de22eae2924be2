#pragma once
#include <string>

#include "lib/banco.hpp"

// Versão do esquema que este programa escreve.
inline constexpr int versao_esquema = 2;

// Abre (criando se faltar) e migra o arquivo até a versão 2.
Resultado<Banco> open_database(const std::string& caminho);

// Scripts de cada versão, expostos para os testes montarem arquivos antigos.
extern const char* const script_versao_1;
extern const char* const script_versao_2;
