#pragma once
// Base dos testes de importação: uma pessoa com um banco e um cartão (fechamento 3, vencimento
// 10), e as linhas como os leitores as entregam à prévia e à confirmação.
#include "apoio/comandos.hpp"

class TesteImportacao : public TesteComandos {
  protected:
    void SetUp() override {
        TesteComandos::SetUp();
        ana = criar_e_entrar("ana");
        banco = gravar_conta(*estado, ana, "Banco", "banco");
        cartao = gravar_conta(*estado, ana, "Cartão", "cartao", 3, 10);
    }

    static Json linha(const std::string& data, const std::string& descricao, int64_t valor,
                      const std::string& id, Json parcela = nullptr) {
        return {{"data", data},
                {"descricao", descricao},
                {"valor", valor},
                {"id_externo", id},
                {"parcela", parcela}};
    }

    int64_t ana = 0, banco = 0, cartao = 0;
};
