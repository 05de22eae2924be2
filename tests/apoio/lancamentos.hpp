#pragma once
// Base dos testes de lançamentos: um usuário com conta bancária, carteira e dois cartões
// gravados direto no banco, e leitura das colunas como ficaram gravadas.
#include <optional>
#include <string>

#include "apoio/comandos.hpp"

class TesteLancamentos : public TesteComandos {
  protected:
    void SetUp() override;

    // Do usuário do teste, a menos que `dono` diga outro.
    int64_t conta(const std::string& nome, const std::string& tipo,
                  std::optional<int64_t> fechamento = {}, std::optional<int64_t> vencimento = {},
                  std::optional<int64_t> dono = {});
    int64_t categoria(const std::string& nome, std::optional<int64_t> dono = {});
    // Cria pelo comando e espera sucesso.
    void criar(const Json& l);
    // R$ 300,00 em 3 parcelas no cartão A a partir de 2026-03-10: faturas 2026-04 a 2026-06.
    void criar_compra_parcelada();
    // Tudo o que está gravado em `lancamentos`, na ordem de criação, para comparar antes e
    // depois de uma recusa.
    Json tudo();
    // Uma coluna de `lancamentos` em todas as linhas, na ordem de criação.
    Json coluna(const std::string& nome);

    int64_t usuario = 0;
    int64_t banco = 0;
    int64_t carteira = 0;
    int64_t cartao_1_10 = 0;   // fecha dia 1, vence dia 10
    int64_t cartao_15_25 = 0;  // fecha dia 15, vence dia 25
};
