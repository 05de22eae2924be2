#pragma once
// Restauração de um backup: troca o banco inteiro (todos os usuários) pelo do arquivo.
#include <string>

#include "lib/estado.hpp"
#include "lib/contrato/json.hpp"

Resultado<Nulo> backup_importar(AppState& estado, int64_t usuario, std::string caminho);

// A mesma conferência da restauração, sem restaurar: null quando o arquivo seria aceito.
// A página pergunta se a pessoa quer substituir os dados só depois dela.
Resultado<Nulo> backup_conferir(AppState& estado, int64_t usuario, std::string caminho);
