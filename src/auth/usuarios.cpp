#include "usuarios.hpp"

Resultado<bool> auth_tem_usuario(AppState& estado) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    Comando c(**db, "SELECT COUNT(*) FROM usuarios");
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    return c.inteiro(0) > 0;
}

void registrar_usuarios(Registro& registro) {
    registro.livre("auth_tem_usuario", &auth_tem_usuario, {});
}
