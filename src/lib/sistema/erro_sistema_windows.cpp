// Windows. A compilação escolhe este arquivo no Windows.
#include <cerrno>
#include <cstring>

#include "lib/sistema/erro_sistema.hpp"

// O msvcrt descreve alguns códigos de outro jeito ("Resource device"): os que o programa
// produz saem com o texto do Linux, o mesmo nos dois.
const char* descricao_erro_sistema(int codigo) {
    switch (codigo) {
        case EBUSY:
            return "Device or resource busy";
        case EFBIG:
            return "File too large";
        case ENOTSUP:
            return "Operation not supported";
        case EIO:
            return "Input/output error";
        default:
            return std::strerror(codigo);
    }
}
