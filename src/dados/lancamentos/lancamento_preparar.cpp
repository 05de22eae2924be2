/*
 * Checks a creation request and computes the rows it would give, reading the database but writing
 * nothing. Both forms of preparar_lancamento first run conferir_campos, then hand the fields and
 * the origin account to montar, which does the checks that need the database and fills
 * LancamentoNovo. The first failure ends the work and its message goes back to the caller.
 */
#include "dados/lancamentos/lancamento_preparar.hpp"

#include <algorithm>
#include <utility>

#include "dados/contas/conta_busca.hpp"
#include "dados/lancamentos/lancamento_regras.hpp"
#include "dados/lancamentos/parcelas.hpp"

namespace {

// Mês da fatura da primeira parcela; vazio quando o lançamento não entra em fatura (e
// então uma `fatura_ref` enviada nem é lida).
Resultado<std::optional<Mes>> fatura_da_primeira(const LancamentoIn& l, Data data,
                                                 const ContaBuscada& origem,
                                                 const std::optional<ContaBuscada>& destino) {
    auto fatura = fatura_do_lancamento(l.tipo, origem, destino);
    if (fatura == FaturaDoLancamento::nenhuma) return std::nullopt;
    // An invoice sent in the request wins over the calculated one, for purchases and payments
    // alike.
    if (l.fatura_ref) return ler_referencia(*l.fatura_ref);
    // Without one, a purchase gets its month from the card's closing and due days, while a card
    // payment goes to the month of its own date.
    if (fatura == FaturaDoLancamento::compra_no_cartao)
        return atribuir_fatura(data, origem.fechamento(), origem.vencimento());
    return Mes{data.ano, data.mes};
}

// Either both fields are filled or both are empty.
struct Vinculo {
    std::optional<int64_t> id;
    std::optional<std::string> ref;
};

// O vínculo com a conta fixa só vale com os dois membros e uma conta fixa do usuário;
// fora disso o lançamento é gravado sem vínculo, sem erro.
Resultado<Vinculo> vinculo_recorrente(const Banco& banco, int64_t usuario, const LancamentoIn& l) {
    if (!l.recorrencia_id || !l.recorrencia_ref) return Vinculo{};
    // An unreadable reference refuses the entry, even though a missing one merely drops the link.
    // What is stored is the rewritten text, not the one received.
    auto ref = reescrever_referencia(*l.recorrencia_ref);
    if (!ref) return std::unexpected(ref.error());
    Comando c(banco, "SELECT id FROM recorrencias WHERE id = ?1 AND usuario_id = ?2");
    c.bind(1, *l.recorrencia_id).bind(2, usuario);
    auto achou = c.passo();
    if (!achou) return std::unexpected(achou.error());
    if (!*achou) return Vinculo{};
    return Vinculo{l.recorrencia_id, *ref};
}

// O que se confere sem o banco, na ordem em que a pessoa vê as mensagens.
struct Campos {
    Data data;
    std::string descricao;
    // Number of instalments.
    int64_t n;
};

Resultado<Campos> conferir_campos(const LancamentoIn& l) {
    if (auto v = conferir_valor(l.valor); !v) return std::unexpected(v.error());
    if (std::ranges::find(tipos_lancamento, l.tipo) == std::end(tipos_lancamento))
        return falha("Tipo de lançamento inválido.");
    auto data = ler_data_lancamento(l.data);
    if (!data) return std::unexpected(data.error());
    auto descricao = ler_descricao(l.descricao);
    if (!descricao) return std::unexpected(descricao.error());
    return Campos{*data, std::move(*descricao), contar_parcelas(l.parcelas)};
}

// campos comes by value because its description is moved into the result.
Resultado<LancamentoNovo> montar(const Banco& banco, int64_t usuario, const LancamentoIn& l,
                                 Campos campos, const ContaBuscada& origem) {
    // A reference into campos stays valid here: the later move takes the description and leaves
    // the date alone.
    const auto& data = campos.data;
    const auto n = campos.n;
    bool transferencia = l.tipo == "transferencia";
    std::optional<ContaBuscada> destino;
    // destino stays empty outside transfers, and the category is checked just for the other types.
    if (transferencia) {
        auto d = buscar_destino(banco, usuario, l.conta_id, l.conta_destino_id);
        if (!d) return std::unexpected(d.error());
        destino = *d;
    } else if (auto r = conferir_categoria(banco, usuario, l.categoria_id); !r) {
        return std::unexpected(r.error());
    }
    // Two layers: the outer one is failure, the inner one is "no invoice", hence the ** below.
    // Date and invoice are tested separately because the invoice month can differ from the date's.
    // Three instalments from November 9999 end n - 1 = 2 months later, in January 10000, and are
    // refused.
    auto fatura = fatura_da_primeira(l, data, origem, destino);
    if (!fatura) return std::unexpected(fatura.error());
    // Datas e referências têm ano de quatro dígitos: a última parcela não pode passar dele.
    if (somar_meses(data, n - 1).ano > 9999 ||
        (*fatura && somar_meses(**fatura, n - 1).ano > 9999))
        return falha(mensagem_alem_de_9999);
    auto vinculo = vinculo_recorrente(banco, usuario, l);
    if (!vinculo) return std::unexpected(vinculo.error());

    LancamentoNovo novo;
    novo.usuario = usuario;
    novo.tipo = l.tipo;
    novo.conta_id = l.conta_id;
    // A category sent with a transfer, or a destination sent with another type, is dropped without
    // an error.
    if (transferencia)
        novo.conta_destino_id = l.conta_destino_id;
    else
        novo.categoria_id = l.categoria_id;
    novo.descricao = std::move(campos.descricao);
    novo.data = data;
    novo.valores = dividir_valor(l.valor, n);
    novo.fatura = *fatura;
    novo.recorrencia_id = vinculo->id;
    novo.recorrencia_ref = vinculo->ref;
    return novo;
}

}  // namespace

Resultado<LancamentoNovo> preparar_lancamento(const Banco& banco, int64_t usuario,
                                              const LancamentoIn& l) {
    // Comes before the account lookup, so a bad field is reported ahead of an unknown account.
    auto campos = conferir_campos(l);
    if (!campos) return std::unexpected(campos.error());
    auto origem = buscar_conta(banco, usuario, l.conta_id);
    if (!origem) return std::unexpected(origem.error());
    return montar(banco, usuario, l, std::move(*campos), *origem);
}

// origem must be the account of l.conta_id: the match is not checked here, and a different one
// would give the wrong invoice month.
Resultado<LancamentoNovo> preparar_lancamento(const Banco& banco, int64_t usuario,
                                              const LancamentoIn& l, const ContaBuscada& origem) {
    auto campos = conferir_campos(l);
    if (!campos) return std::unexpected(campos.error());
    return montar(banco, usuario, l, std::move(*campos), origem);
}
