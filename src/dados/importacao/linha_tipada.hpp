#pragma once
// Uma linha do pedido lida uma vez só: a data já como data, a parcela conferida como os
// leitores conferem, a compra sem o marcador. Classificar, prever e gravar usam só ela.
#include <optional>
#include <string>
#include <vector>

#include "dados/importacao/importar.hpp"
#include "dados/meses.hpp"

struct LinhaTipada {
    const LinhaAImportar* linha = nullptr;
    Data data{};
    int64_t centavos = 0;  // o valor sem sinal
    // Só numa parcela de cartão (saída com marcador numa conta de cartão).
    std::optional<ParcelaExtrato> parcela;
    // A descrição sem o marcador da parcela.
    std::string compra;
    // Entrada de cartão que paga a fatura anterior ("Pagamento recebido").
    bool pagamento = false;

    bool entrada() const { return linha->valor > 0; }
};

// Confere cada linha antes de qualquer conta, como os leitores: data, valor até o máximo do
// programa, parcela 1 ≤ n ≤ m ≤ 120 (com m ≥ 2) e o código do extrato dentro do limite.
Resultado<std::vector<LinhaTipada>> tipar_linhas(const std::vector<LinhaAImportar>& linhas,
                                                 bool cartao);
