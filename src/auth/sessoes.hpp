#pragma once
// Entrada, entrada por token de sessão lembrada e saída. Quem está dentro vive só em
// AppState::current_user.
#include <optional>
#include <string>

#include "lib/contrato/registro.hpp"

struct SignedInUser {
    static constexpr const char* nome_registro = "Usuario";
    int64_t id = 0;
    std::string nome;
    std::string login;
    // Só quando a entrada foi lembrada; sem token, a chave nem aparece no JSON.
    std::optional<std::string> token;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("id", s.id);
        v("nome", s.nome);
        v("login", s.login);
        v("token", s.token, omitir_vazio);
    }
};

Resultado<SignedInUser> auth_entrar(AppState& estado, const std::string& login,
                                    const std::string& senha, bool manter);
// Token malformado, desconhecido ou que não confere: null, nunca erro.
Resultado<std::optional<SignedInUser>> auth_entrar_token(AppState& estado,
                                                         const std::string& token);
// Encerra a sessão do token (se ele conferir) e esvazia o usuário atual.
Resultado<Nulo> auth_sair(AppState& estado, const std::optional<std::string>& token);

void registrar_sessoes(Registro& registro);
