/*
 * Holds the rules on date, description, transfer destination and invoice that entries share. The
 * readers return the cleaned value or a message ready to be shown, and fatura_do_lancamento
 * decides from the type and the accounts alone, without the database.
 */
#include "dados/lancamentos/lancamento_regras.hpp"

#include <string>

#include "lib/limites.hpp"
#include "lib/texto.hpp"

namespace {

// A data recusada como a pessoa a lê, DD/MM/AAAA: "22026-03-10" vira "10/03/22026". Um texto
// que nem tem as três partes de número vai como veio.
std::string data_para_mensagem(std::string_view texto) {
    // An empty part is refused too, so "2025--10" is shown as received.
    auto digitos = [](std::string_view p) {
        return !p.empty() && p.find_first_not_of("0123456789") == std::string_view::npos;
    };
    auto t1 = texto.find('-');
    // Without a first hyphen the search stops here, as npos + 1 would wrap to 0 and search from
    // the start again.
    auto t2 = t1 == std::string_view::npos ? t1 : texto.find('-', t1 + 1);
    if (t2 == std::string_view::npos) return std::string(texto);
    // The day is everything after the second hyphen. In "2025-01-02-03" it is "02-03", which fails
    // the digit test, so the text is returned unchanged.
    std::string_view ano = texto.substr(0, t1), mes = texto.substr(t1 + 1, t2 - t1 - 1),
                     dia = texto.substr(t2 + 1);
    if (!digitos(ano) || !digitos(mes) || !digitos(dia)) return std::string(texto);
    return std::string(dia) + "/" + std::string(mes) + "/" + std::string(ano);
}

}  // namespace

Resultado<Data> ler_data_lancamento(std::string_view texto) {
    if (auto d = ler_data(texto)) return *d;
    return falha("Data inválida: " + data_para_mensagem(texto));
}

Resultado<std::string> ler_descricao(std::string_view texto) {
    // Trimmed before measuring, so spaces at the ends don't count towards the limit.
    std::string descricao = aparar(texto);
    if (auto r = conferir_tamanho(descricao, limite_descricao, "A descrição"); !r)
        return std::unexpected(r.error());
    return descricao;
}

Resultado<ContaBuscada> buscar_destino(const Banco& banco, int64_t usuario, int64_t origem,
                                       std::optional<int64_t> destino) {
    // The two checks that need no query come first.
    if (!destino) return falha("Escolha a conta de destino.");
    if (*destino == origem) return falha("A conta de destino precisa ser diferente da de origem.");
    return buscar_conta(banco, usuario, *destino);
}

FaturaDoLancamento fatura_do_lancamento(std::string_view tipo, const ContaBuscada& origem,
                                        const std::optional<ContaBuscada>& destino) {
    // A transfer leaving a card is not a purchase. From card to card, it falls to the next test
    // and counts as a payment of the destination card.
    if (origem.tipo == "cartao" && (tipo == "entrada" || tipo == "saida"))
        return FaturaDoLancamento::compra_no_cartao;
    if (tipo == "transferencia" && destino && destino->tipo == "cartao")
        return FaturaDoLancamento::pagamento_de_cartao;
    return FaturaDoLancamento::nenhuma;
}
