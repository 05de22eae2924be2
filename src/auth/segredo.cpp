/*
 * Hashes secrets with Argon2id and checks them against stored strings. Stored hashes go through
 * hash_do_programa before verification, so the cost parameters they carry are known before any
 * memory is spent.
 */
#include "auth/segredo.hpp"

#include <sodium.h>

#include "lib/sistema/cripto.hpp"

namespace {
constexpr unsigned long long passes = 2;
constexpr std::size_t memoria_bytes = 19456u * 1024u;
}  // namespace

const std::string hash_de_engano =
    "$argon2id$v=19$m=19456,t=2,p=1$UdC4jen7rAYI6GoVaWutmw$"
    "EbihtDjMJ3jd8b9jCFSGkRIB9UL0APzj9nBNMoOJ2Bg";

Resultado<std::string> hash_secret(std::string_view segredo) {
    iniciar_cripto();
    char phc[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(phc, segredo.data(), segredo.size(), passes, memoria_bytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return falha("Não foi possível calcular o hash do segredo.");
    return std::string(phc);
}

bool verify_secret(std::string_view segredo, const std::string& phc) {
    iniciar_cripto();
    // A libsodium lê a string até o primeiro NUL; com um NUL no meio ela não é a guardada.
    if (phc.find('\0') != std::string::npos) return false;
    return crypto_pwhash_str_verify(phc.c_str(), segredo.data(), segredo.size()) == 0;
}

bool hash_do_programa(std::string_view phc) {
    // Must change together with passes and memoria_bytes; otherwise hashes newly made by
    // hash_secret would be refused here.
    constexpr std::string_view cabeca = "$argon2id$v=19$m=19456,t=2,p=1$";
    // Unpadded Base64 turns 16 bytes into 22 characters and 32 bytes into 43.
    constexpr std::size_t sal = 22, hash = 43;
    if (phc.size() != cabeca.size() + sal + 1 + hash || !phc.starts_with(cabeca)) return false;
    phc.remove_prefix(cabeca.size());
    auto base64 = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '/';
    };
    for (std::size_t i = 0; i < phc.size(); ++i)
        if (i == sal ? phc[i] != '$' : !base64(phc[i])) return false;
    return true;
}

bool conferir_guardado(std::string_view segredo, const std::string& phc) {
    return hash_do_programa(phc) && verify_secret(segredo, phc);
}

bool verify_secret_ou_engano(std::string_view segredo, const std::string* phc) {
    bool guardado = phc && hash_do_programa(*phc);
    // Verification runs before guardado is consulted, so a missing hash costs the same work.
    // Returning true therefore also guarantees that phc was not null, which callers rely on.
    bool confere = verify_secret(segredo, guardado ? *phc : hash_de_engano);
    return guardado && confere;
}
