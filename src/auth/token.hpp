#pragma once
// Token de sessão lembrada: "<id da sessão>.<segredo>". O id acha a linha de `sessoes`;
// o segredo prova a posse.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TokenLido {
    int64_t sessao;
    std::string segredo;
};

// Corta no primeiro "."; antes dele, um inteiro decimal de 64 bits (um "+" ou "-" na frente
// é aceito). Sem ponto ou sem número: nada.
std::optional<TokenLido> ler_token(std::string_view token);

// O segredo de uma sessão nova (32 bytes em hexadecimal) e o token que o carrega.
std::string novo_segredo_sessao();
std::string montar_token(int64_t sessao, const std::string& segredo);
