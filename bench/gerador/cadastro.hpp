#pragma once
// Usuários, contas e contas fixas da casa, cadastrados pelos próprios comandos.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gerador/perfis.hpp"
#include "lib/estado.hpp"

struct ContaGerada {
    int64_t id;
    const ContaModelo* modelo;
};

struct FixaGerada {
    int64_t id;
    const FixaModelo* modelo;
};

struct UsuarioGerado {
    const PerfilUsuario* perfil = nullptr;
    int64_t id = 0;
    std::string chave_recuperacao;
    std::map<Papel, int64_t> contas;  // o primeiro de cada papel
    std::vector<ContaGerada> cartoes;
    std::map<std::string, int64_t, std::less<>> categorias;
    std::vector<FixaGerada> fixas;

    bool tem(Papel p) const { return contas.contains(p); }
};

// Cadastro com hash Argon2id real da senha; cada cadastro é uma transação própria.
Resultado<UsuarioGerado> cadastrar(AppState& estado, const PerfilUsuario& perfil,
                                   const std::string& senha);
