#pragma once
// Um zeviduzo.db de uma casa inteira, pelo esquema e pelas regras dos comandos.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dados/meses.hpp"
#include "lib/erro.hpp"

// Senha de todos os usuários gerados (para entrar na janela com o arquivo).
inline constexpr const char* senha_de_teste = "marvu-bench";
// Fim da história; as medições usam o mesmo dia como hoje.
inline constexpr Data hoje_da_casa{2026, 12, 15};

struct PedidoCasa {
    std::filesystem::path saida;
    int64_t lancamentos = 60000;
    uint64_t semente = 1;
    Data hoje = hoje_da_casa;
};

struct UsuarioResumo {
    std::string login;
    int64_t id;
    int64_t linhas;
    std::string chave_recuperacao;
};

struct ResumoCasa {
    std::vector<UsuarioResumo> usuarios;
    int64_t editadas = 0;
    int64_t apagadas = 0;
    int64_t lancamentos = 0;  // linhas no arquivo ao fim
};

// Grava num arquivo ao lado e só o põe no lugar de `saida` quando estiver completo. Os
// lançamentos entram numa única transação; o resultado depende só do pedido, a não ser
// pelos sais dos hashes, pela chave de recuperação e pelas datas de criação (`criado_em`).
Resultado<ResumoCasa> gerar_casa(const PedidoCasa& pedido);
