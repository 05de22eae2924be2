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
// A string tem exatamente a forma que hash_secret grava: Argon2id, versão 19, m=19456, t=2,
// p=1, sal de 16 bytes e hash de 32 em Base64 sem preenchimento. Os parâmetros vêm da própria
// string: outros, de um backup forjado, pediriam gigabytes de memória ou horas de cálculo.
bool hash_do_programa(std::string_view phc);
// O que o programa guardou confere com o segredo; uma string fora da forma de
// hash_do_programa nunca confere e nem chega ao Argon2id.
bool conferir_guardado(std::string_view segredo, const std::string& phc);
// Confere com o hash guardado ou, sem ele (login desconhecido) ou com ele fora da forma do
// programa, com um hash de engano dos mesmos parâmetros, que nunca confere: as recusas
// custam o mesmo Argon2id e o tempo de resposta não diz quais logins existem.
bool verify_secret_ou_engano(std::string_view segredo, const std::string* phc);
// Hash de um segredo sorteado e esquecido, nos parâmetros de hash_secret.
extern const std::string hash_de_engano;
