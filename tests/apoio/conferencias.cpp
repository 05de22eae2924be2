#include "apoio/conferencias.hpp"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>

namespace {
std::atomic<uint64_t> conferencias{0};
std::atomic<uint64_t> caras{0};

// O número depois de `chave` ("m=", "t=") na string PHC; 0 sem ele.
unsigned long long parametro(std::string_view phc, std::string_view chave) {
    auto i = phc.find(chave);
    if (i == std::string_view::npos) return 0;
    unsigned long long v = 0;
    for (i += chave.size(); i < phc.size() && phc[i] >= '0' && phc[i] <= '9'; ++i)
        v = std::min(v * 10 + static_cast<unsigned>(phc[i] - '0'), 1ull << 40);
    return v;
}

// Conta; true quando a conferência pode seguir para a original.
bool contar(const char* str) {
    conferencias.fetch_add(1, std::memory_order_relaxed);
    std::string_view phc(str, ::strnlen(str, crypto_pwhash_STRBYTES));
    if (parametro(phc, "$m=") * parametro(phc, ",t=") <= 19456 * 2) return true;
    caras.fetch_add(1, std::memory_order_relaxed);
    return false;
}
}  // namespace

// Conta e passa adiante à original, sem que o produto guarde um contador só para os testes.
// Entra no executável junto com conferencias_feitas, quando um teste a usa.
#ifdef _WIN32
// A libsodium é estática: o ligador manda as chamadas para cá (--wrap, em tests/CMakeLists.txt).
extern "C" int __real_crypto_pwhash_str_verify(const char*, const char*, unsigned long long);
extern "C" int __wrap_crypto_pwhash_str_verify(const char* str, const char* passwd,
                                               unsigned long long passwdlen) {
    if (!contar(str)) return -1;
    return __real_crypto_pwhash_str_verify(str, passwd, passwdlen);
}
#else
#include <dlfcn.h>

// A libsodium vem da biblioteca compartilhada: esta definição, no executável dos testes, toma
// o lugar da dela.
extern "C" int crypto_pwhash_str_verify(const char str[crypto_pwhash_STRBYTES],
                                        const char* const passwd, unsigned long long passwdlen) {
    using Original = int (*)(const char*, const char*, unsigned long long);
    static const auto original =
        reinterpret_cast<Original>(dlsym(RTLD_NEXT, "crypto_pwhash_str_verify"));
    if (!contar(str)) return -1;
    return original(str, passwd, passwdlen);
}
#endif

uint64_t conferencias_feitas() {
    return conferencias.load(std::memory_order_relaxed);
}

uint64_t conferencias_caras() {
    return caras.load(std::memory_order_relaxed);
}
