#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "lib/sqlite/banco.hpp"
#include "lib/trava.hpp"

inline constexpr const char* mensagem_sessao_expirada = "Sessão expirada. Entre novamente.";

// Estado do processo inteiro. As duas travas nunca são seguradas juntas.
struct AppState {
    AppState(std::filesystem::path dir, Banco banco)
        : data_dir(std::move(dir)), db(std::move(banco)) {}

    std::filesystem::path data_dir;
    Trava<Banco> db;
    Trava<std::optional<int64_t>> current_user;
    // Fixada pelos testes; vazia, vale a data local do computador.
    std::optional<std::string> hoje_fixo;

    std::string hoje() const;
};

// Verificação de sessão: o id do usuário atual, ou "Sessão expirada. Entre novamente.".
Resultado<int64_t> require_user(AppState& estado);
// Troca o usuário atual; quem chama não pode estar com a trava do banco.
Resultado<void> definir_usuario(AppState& estado, std::optional<int64_t> id);

// Data local de hoje em "%Y-%m-%d".
std::string data_local_hoje();
