#pragma once
// Lançamentos gravados direto por SQL, para montar faturas, meses e relatórios exatos
// sem passar pelas regras de criação.
#include <optional>
#include <string>

#include "lancamentos_apoio.hpp"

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

class TesteDados : public TesteLancamentos {
  protected:
    // Do usuário atual, a menos que `dono` diga outro.
    int64_t gravar(const Lanc& l, std::optional<int64_t> dono = std::nullopt);
};
