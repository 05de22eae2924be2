#include "apoio/conferencias.hpp"

#include <dlfcn.h>
#include <sodium.h>

#include <atomic>

namespace {
std::atomic<uint64_t> conferencias{0};
}  // namespace

// A libsodium vem da biblioteca compartilhada: esta definição, no executável dos testes, toma
// o lugar da dela, conta e passa adiante à original. Assim o produto não guarda um contador
// só para os testes. Entra no executável junto com conferencias_feitas, quando um teste a usa.
extern "C" int crypto_pwhash_str_verify(const char str[crypto_pwhash_STRBYTES],
                                        const char* const passwd, unsigned long long passwdlen) {
    using Original = int (*)(const char*, const char*, unsigned long long);
    static const auto original =
        reinterpret_cast<Original>(dlsym(RTLD_NEXT, "crypto_pwhash_str_verify"));
    conferencias.fetch_add(1, std::memory_order_relaxed);
    return original(str, passwd, passwdlen);
}

uint64_t conferencias_feitas() {
    return conferencias.load(std::memory_order_relaxed);
}
