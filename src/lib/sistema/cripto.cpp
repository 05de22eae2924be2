/*
 * Starts libsodium or throws; repeated calls are harmless, as sodium_init then returns 1.
 */
#include "lib/sistema/cripto.hpp"

#include <sodium.h>

#include <stdexcept>

void iniciar_cripto() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium não pôde ser iniciada");
}
