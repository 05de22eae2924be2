#include "dados/lancamentos/lancamento_regras.hpp"

#include <string>

#include "lib/limites.hpp"
#include "lib/texto.hpp"

Resultado<Data> ler_data_lancamento(std::string_view texto) {
    if (auto d = ler_data(texto)) return *d;
    return falha("Data inválida: " + std::string(texto));
}

Resultado<std::string> ler_descricao(std::string_view texto) {
    std::string descricao = aparar(texto);
    if (auto r = conferir_tamanho(descricao, limite_descricao, "A descrição"); !r)
        return std::unexpected(r.error());
    return descricao;
}

Resultado<ContaBuscada> buscar_destino(const Banco& banco, int64_t usuario, int64_t origem,
                                       std::optional<int64_t> destino) {
    if (!destino) return falha("Escolha a conta de destino.");
    if (*destino == origem) return falha("A conta de destino precisa ser diferente da de origem.");
    return buscar_conta(banco, usuario, *destino);
}

FaturaDoLancamento fatura_do_lancamento(std::string_view tipo, const ContaBuscada& origem,
                                        const std::optional<ContaBuscada>& destino) {
    if (origem.tipo == "cartao" && (tipo == "entrada" || tipo == "saida"))
        return FaturaDoLancamento::compra_no_cartao;
    if (tipo == "transferencia" && destino && destino->tipo == "cartao")
        return FaturaDoLancamento::pagamento_de_cartao;
    return FaturaDoLancamento::nenhuma;
}
