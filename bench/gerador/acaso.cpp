/*
 * Turns one 64-bit seed into a repeatable stream of integers, reals, amounts and hexadecimal text.
 * The constructor fills the state and the other methods all draw from proximo, so an extra draw
 * anywhere changes the values that follow.
 */
#include "gerador/acaso.hpp"

#include <cmath>
#include <vector>

#include "lib/texto.hpp"

namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t girar(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

Acaso::Acaso(uint64_t semente) {
    for (auto& s : s_) s = splitmix64(semente);
}

uint64_t Acaso::proximo() {
    uint64_t r = girar(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = girar(s_[3], 45);
    return r;
}

int64_t Acaso::entre(int64_t a, int64_t b) {
    // a must not exceed b. For 2 to 12 the remainder is taken by 11, so 0 to 10 becomes 2 to 12.
    auto faixa = static_cast<uint64_t>(b - a) + 1;
    return a + static_cast<int64_t>(proximo() % faixa);
}

double Acaso::real() {
    // Keeps 53 bits, what a double holds exactly, so the result cannot round up to 1.
    return static_cast<double>(proximo() >> 11) * 0x1.0p-53;
}

int64_t Acaso::centavos(int64_t minimo, int64_t maximo) {
    // Uniform in the logarithm: between 100 and 10000, about half the draws fall below 1000.
    // minimo must be positive.
    double v = std::exp(
        std::log(static_cast<double>(minimo)) +
        real() * (std::log(static_cast<double>(maximo)) - std::log(static_cast<double>(minimo))));
    return static_cast<int64_t>(v);
}

std::string Acaso::hex(std::size_t n) {
    std::vector<unsigned char> bytes(n);
    for (auto& b : bytes) b = static_cast<unsigned char>(proximo() >> 56);
    return em_hex(bytes.data(), n);
}
