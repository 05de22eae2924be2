// Windows. A compilação escolhe este arquivo no Windows.
#include "lib/sistema/hora_local.hpp"

std::tm hora_local(std::time_t instante) {
    std::tm local{};
    localtime_s(&local, &instante);
    return local;
}
