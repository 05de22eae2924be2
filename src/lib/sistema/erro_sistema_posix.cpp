// POSIX (Linux). A compilação escolhe este arquivo no Linux.
#include <cstring>

#include "lib/sistema/erro_sistema.hpp"

const char* descricao_erro_sistema(int codigo) {
    return std::strerror(codigo);
}
