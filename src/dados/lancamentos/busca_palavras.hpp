#pragma once
// O texto digitado numa busca, do jeito que o índice o compara: dobrado pelo mesmo SQL que
// grava o índice e partido em palavras.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/sqlite/banco.hpp"

struct PalavrasBusca {
    // De três caracteres ou mais: o índice de trigramas as acha, na expressão do MATCH.
    std::string expressao_indice;
    // Todas as palavras, para conferir no texto de cada linha (instr); as curtas (uma ou duas
    // letras) só assim.
    std::vector<std::string> todas;
    std::vector<std::string> curtas;
};

// Cada palavra vira uma frase entre aspas do FTS5 (aspas dobradas dentro): nada do que a
// pessoa digita é lido como operador.
Resultado<PalavrasBusca> palavras_da_busca(const Banco& banco, const std::string& texto);

// Posição de continuação: a data e o id da última linha entregue.
struct Posicao {
    std::string data;
    int64_t id = 0;
};
std::string escrever_posicao(const Posicao& p);
std::optional<Posicao> ler_posicao(const std::string& texto);
