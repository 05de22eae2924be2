#pragma once
// Cenários pequenos gravados direto por SQL, sem passar pelas regras de criação.
#include <optional>
#include <string>

#include "apoio.hpp"

struct Lanc {
    const char* tipo;
    int64_t conta;
    int64_t valor;
    const char* data;
    std::optional<std::string> fatura_ref = std::nullopt;
    std::optional<int64_t> destino = std::nullopt;
    std::optional<int64_t> categoria = std::nullopt;
    std::optional<int64_t> recorrencia_id = std::nullopt;
    std::optional<std::string> recorrencia_ref = std::nullopt;
};

class TesteDados : public TesteComandos {
  protected:
    int64_t gravar_conta(int64_t usuario, const char* tipo,
                         std::optional<int64_t> fechamento = std::nullopt,
                         std::optional<int64_t> vencimento = std::nullopt);
    int64_t gravar_categoria(int64_t usuario, const char* nome, const char* tipo, const char* cor);
    int64_t gravar_lancamento(int64_t usuario, const Lanc& l);
    void executar_sql(const char* sql);
    int64_t contar(const char* sql);
};
