// POSIX (Linux). A compilação escolhe este arquivo no Linux.
#include "lib/sistema/hora_local.hpp"

std::tm hora_local(std::time_t instante) {
    std::tm local{};
    localtime_r(&instante, &local);
    return local;
}
