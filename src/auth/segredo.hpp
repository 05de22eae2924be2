#pragma once
// Senhas, chaves de recuperação e segredos de sessão só são guardados como Argon2id no
// formato PHC: $argon2id$v=19$m=19456,t=2,p=1$<sal>$<hash>.
#include <string>
#include <string_view>

#include "lib/erro.hpp"

// Sal novo a cada chamada: o mesmo segredo dá strings diferentes.
Resultado<std::string> hash_secret(std::string_view segredo);
// Confere com o algoritmo, a versão, os parâmetros e o sal que a própria string traz;
// string malformada é simplesmente false.
bool verify_secret(std::string_view segredo, const std::string& phc);
