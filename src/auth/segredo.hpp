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
// Confere com o hash guardado ou, sem ele (login desconhecido), com um hash de engano dos
// mesmos parâmetros, que nunca confere: as duas recusas custam o mesmo Argon2id e o tempo
// de resposta não diz quais logins existem.
bool verify_secret_ou_engano(std::string_view segredo, const std::string* phc);
// Hash de um segredo sorteado e esquecido, nos parâmetros de hash_secret.
extern const std::string hash_de_engano;
