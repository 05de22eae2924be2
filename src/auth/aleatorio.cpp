/*
 * Fills buffers with libsodium's random bytes, making sure the library is initialised first, and
 * offers the same bytes as hexadecimal text.
 */
#include "aleatorio.hpp"

#include <sodium.h>

#include <vector>

#include "cripto.hpp"

void bytes_aleatorios(void* destino, std::size_t n) {
    iniciar_cripto();
    randombytes_buf(destino, n);
}

std::string hex_aleatorio(std::size_t n) {
    std::vector<unsigned char> bytes(n);
    bytes_aleatorios(bytes.data(), n);
    static constexpr char digitos[] = "0123456789abcdef";
    std::string r;
    r.reserve(2 * n);
    for (unsigned char b : bytes) {
        // The high half goes first, so byte 0xA3 becomes "a3".
        r += digitos[b >> 4];
        r += digitos[b & 0xF];
    }
    return r;
}
