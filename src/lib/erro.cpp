#include "lib/erro.hpp"

#include <cstring>

std::string texto_erro_sistema(int codigo) {
    return std::string(std::strerror(codigo)) + " (os error " + std::to_string(codigo) + ")";
}
