#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Tira o espaço em branco Unicode das duas pontas (nomes, logins e descrições).
std::string aparar(std::string_view s);

// Bytes escritos como dígitos hexadecimais minúsculos, dois por byte.
std::string em_hex(const unsigned char* bytes, std::size_t n);

// Quantidade de caracteres Unicode (pontos de código) de um texto UTF-8.
std::size_t contar_caracteres(std::string_view s);

// UTF-8 bem formado (nomes de arquivo lidos do disco podem não ser).
bool texto_valido(std::string_view s);
