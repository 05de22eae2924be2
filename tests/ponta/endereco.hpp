#pragma once
// A linha que a ponte escreve ao subir, com a porta e a chave de acesso.
#include <optional>
#include <string>

#include "ponta/processo.hpp"

struct EnderecoPonte {
    int porta = 0;
    std::string chave;
};

// Nada se a linha não vier a tempo ou não tiver a forma esperada.
std::optional<EnderecoPonte> ler_endereco(Processo& programa);
