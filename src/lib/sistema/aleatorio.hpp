#pragma once
// Única fonte de acaso do programa: o gerador criptográfico do sistema (via libsodium).
#include <cstddef>
#include <string>

void bytes_aleatorios(void* destino, std::size_t n);
// n bytes aleatórios escritos como 2n dígitos hexadecimais minúsculos.
std::string hex_aleatorio(std::size_t n);
