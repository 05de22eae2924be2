#pragma once
// A busca na história inteira: o texto de cada lançamento (descrição, categoria e contas)
// dobrado — minúsculas, sem acentos — em `busca_texto`, e um índice FTS5 de trigramas sobre
// ele, que acha pedaços de palavras. Gatilhos no próprio arquivo mantêm os dois em dia na
// mesma transação que grava o lançamento, a categoria ou a conta.
#include <string>

#include "lib/sqlite/banco.hpp"

// Versão 5: cria as tabelas e os gatilhos e preenche a busca com as linhas que já existem.
// O texto fica em script_versao_5 (esquema.hpp), montado na mesma unidade que a lista dos
// passos da migração, que o usa já na inicialização estática.
std::string montar_script_versao_5();

// Expressão SQL que dobra `expressao` como o texto guardado na busca: a mesma nos gatilhos e
// no texto que a pessoa digita, para que os dois lados sempre concordem.
std::string dobrar_sql(const std::string& expressao);

// Refaz a busca a partir de `lancamentos`, numa transação: depois de uma restauração, nada do
// que o arquivo trouxe na busca vale.
Resultado<void> refazer_busca(const Banco& banco);
