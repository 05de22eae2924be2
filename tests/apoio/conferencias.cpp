#include "apoio/conferencias.hpp"

#include <sodium.h>

#include <atomic>

namespace {
std::atomic<uint64_t> conferencias{0};
}  // namespace

// Conta e passa adiante à original, sem que o produto guarde um contador só para os testes.
// Entra no executável junto com conferencias_feitas, quando um teste a usa.
#ifdef _WIN32
// A libsodium é estática: o ligador manda as chamadas para cá (--wrap, em tests/CMakeLists.txt).
extern "C" int __real_crypto_pwhash_str_verify(const char*, const char*, unsigned long long);
extern "C" int __wrap_crypto_pwhash_str_verify(const char* str, const char* passwd,
                                               unsigned long long passwdlen) {
    conferencias.fetch_add(1, std::memory_order_relaxed);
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
    conferencias.fetch_add(1, std::memory_order_relaxed);
    return original(str, passwd, passwdlen);
}
#endif

uint64_t conferencias_feitas() {
    return conferencias.load(std::memory_order_relaxed);
}
