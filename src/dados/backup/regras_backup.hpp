#pragma once
// As regras que os comandos garantem ao gravar, conferidas nas linhas de um backup antes que
// ele vire os dados do programa: um arquivo de esquema perfeito ainda pode trazer datas que
// não existem, parcelas 99999 de 5, valores que estouram as somas ou uma conta de outro
// usuário, e depois disso as telas recusariam para sempre.
#include <cstdint>

#include "lib/sqlite/banco.hpp"

// Confere as linhas de um banco da versão `versao`; a primeira regra quebrada volta com a
// mensagem dela ("O backup tem lançamentos com datas inválidas.", ...).
Resultado<void> conferir_regras(const Banco& banco, int64_t versao);
