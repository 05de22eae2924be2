/*
 * Fills buffers and builds hex text from libsodium's random generator, starting the library before
 * every draw so callers need no set-up.
 */
#include "lib/sistema/aleatorio.hpp"

#include <sodium.h>

#include <vector>

#include "lib/sistema/cripto.hpp"
#include "lib/texto.hpp"

void bytes_aleatorios(void* destino, std::size_t n) {
    iniciar_cripto();
    randombytes_buf(destino, n);
}

std::string hex_aleatorio(std::size_t n) {
    std::vector<unsigned char> bytes(n);
    bytes_aleatorios(bytes.data(), n);
    return em_hex(bytes.data(), n);
}
