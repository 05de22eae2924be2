/*
 * Supplies the current date and the signed-in user to the rest of the program. The user id is read
 * and replaced under its own lock, and a failure to lock is returned as an error.
 */
#include "lib/estado.hpp"

#include <ctime>

#include "lib/sistema/hora_local.hpp"

std::string data_local_hoje() {
    const std::tm local = hora_local(std::time(nullptr));
    // A date such as 2024-03-09 takes 10 characters plus the terminator.
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

std::string AppState::hoje() const {
    // A fixed date wins over the clock.
    return hoje_fixo ? *hoje_fixo : data_local_hoje();
}

Resultado<int64_t> require_user(AppState& estado) {
    auto g = estado.current_user.travar();
    if (!g) return std::unexpected(g.error());
    if (!**g) return falha(mensagem_sessao_expirada);
    // Unwraps the lock result, the guard and the optional, in that order.
    return ***g;
}

Resultado<void> definir_usuario(AppState& estado, std::optional<int64_t> id) {
    auto g = estado.current_user.travar();
    if (!g) return std::unexpected(g.error());
    **g = id;
    return {};
}
