#pragma once
// Consultas diretas dos testes: o que ficou gravado, lido e mexido sem passar pelos comandos.
// Cada uma vem para um Banco qualquer ou para o banco do estado, com a trava.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/sqlite/banco.hpp"
#include "lib/estado.hpp"
#include "lib/contrato/json.hpp"

// Valores das marcas ?1, ?2, ... na ordem: inteiro, texto ou null.
using ParametrosSql = std::vector<Json>;

// Todas as linhas, cada uma um objeto coluna -> valor (inteiro, texto ou null).
Json linhas(const Banco& banco, const std::string& sql, const ParametrosSql& parametros = {});
Json linhas(AppState& estado, const std::string& sql, const ParametrosSql& parametros = {});

// Primeira coluna da primeira linha, como texto (contagens saem como "16"); sem linha, o teste
// falha.
std::string valor(const Banco& banco, const std::string& sql, const ParametrosSql& parametros = {});
std::string valor(AppState& estado, const std::string& sql, const ParametrosSql& parametros = {});

// Sem parâmetros aceita vários comandos separados por ";". Uma falha reprova o teste com o texto
// do SQLite. Responde o id da última linha inserida.
int64_t executar(const Banco& banco, const std::string& sql, const ParametrosSql& parametros = {});
int64_t executar(AppState& estado, const std::string& sql, const ParametrosSql& parametros = {});
