/*
 * Formats a system error code as its description plus the number: code 2 ends in "(os error 2)".
 */
#include "lib/erro.hpp"

#include "lib/sistema/erro_sistema.hpp"

std::string texto_erro_sistema(int codigo) {
    return std::string(descricao_erro_sistema(codigo)) + " (os error " + std::to_string(codigo) +
           ")";
}
