#include "lib/erro.hpp"

#include <cerrno>
#include <cstring>

namespace {

// O texto do sistema para o código. No Windows o msvcrt descreve alguns códigos de outro jeito
// ("Resource device"): os que o programa produz saem com o texto do Linux, o mesmo nos dois.
const char* descricao(int codigo) {
#ifdef _WIN32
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
            break;
    }
#endif
    return std::strerror(codigo);
}

}  // namespace

std::string texto_erro_sistema(int codigo) {
    return std::string(descricao(codigo)) + " (os error " + std::to_string(codigo) + ")";
}
