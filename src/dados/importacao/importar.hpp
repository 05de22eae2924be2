#pragma once
// Do extrato lido aos lançamentos: a prévia diz, linha a linha, o que já está lançado e o que
// é novo; a confirmação grava só as novas, numa transação. Uma linha nunca entra duas vezes:
// nem o mesmo arquivo confirmado de novo, nem duas janelas confirmando ao mesmo tempo (os
// pedidos passam um por vez, e a confirmação classifica de novo antes de gravar).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dados/importacao/extrato.hpp"
#include "lib/contrato/registro.hpp"

// A parcela de uma linha mandada pela página: cada sentido do contrato tem o seu registro.
struct ParcelaAImportar : ParcelaExtrato {
    static constexpr const char* nome_registro = "ParcelaAImportar";
};

// Uma linha como o extrato a trouxe, com a categoria escolhida na prévia.
struct LinhaAImportar : CamposDaLinha<ParcelaAImportar> {
    static constexpr const char* nome_registro = "LinhaAImportar";
    std::optional<int64_t> categoria_id;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        CamposDaLinha::membros(s, v);
        v("categoria_id", s.categoria_id);
    }
};

struct PedidoImportacao {
    static constexpr const char* nome_registro = "PedidoImportacao";
    int64_t conta_id = 0;
    std::vector<LinhaAImportar> linhas;
    // Num cartão, a fatura em que o extrato inteiro cai; sem ela, a da linha mais recente.
    std::optional<std::string> fatura_ref;
    // Lembrados na confirmação: a conta do extrato (ACCTID) é esta conta, e as colunas da
    // planilha desta conta são estas.
    std::optional<std::string> conta_externa;
    std::optional<ColunasCsv> colunas;
    // Num cartão, a conta de onde saiu o pagamento da fatura anterior que o extrato mostra e
    // que ainda não está lançado; sem ela, essas linhas ficam de fora.
    std::optional<int64_t> conta_pagamento_id;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("conta_id", s.conta_id);
        v("linhas", s.linhas);
        v("fatura_ref", s.fatura_ref);
        v("conta_externa", s.conta_externa);
        v("colunas", s.colunas);
        v("conta_pagamento_id", s.conta_pagamento_id);
    }
};

// "pagamento": no extrato de um cartão, o pagamento da fatura anterior ainda não lançado; vira
// a transferência que paga aquela fatura, da conta que a pessoa escolher.
inline constexpr const char* situacoes_importacao[] = {"nova", "repetida", "pagamento"};

struct LinhaPrevia : CamposDaLinha<ParcelaExtrato> {
    static constexpr const char* nome_registro = "LinhaPrevia";
    std::string situacao;
    std::optional<int64_t> lancamento_id;
    std::optional<int64_t> categoria_id;
    std::optional<std::string> fatura_ref;
    // Quantos lançamentos a linha grava: numa parcela de cartão, ela e as que vêm depois.
    int64_t lancamentos = 0;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        CamposDaLinha::membros(s, v);
        v("situacao", s.situacao, Valores(situacoes_importacao));
        v("lancamento_id", s.lancamento_id);
        v("categoria_id", s.categoria_id);
        v("fatura_ref", s.fatura_ref);
        v("lancamentos", s.lancamentos);
    }
};

struct ResultadoImportacao {
    static constexpr const char* nome_registro = "ResultadoImportacao";
    int64_t criados = 0;
    int64_t repetidos = 0;
    // Parcelas gravadas além das linhas do arquivo (as que vêm depois da parcela do extrato).
    int64_t parcelas_futuras = 0;
    // Pagamentos da fatura anterior deixados de fora por falta da conta de onde saíram.
    int64_t ignorados = 0;
    // O mês (AAAA-MM) da linha mais recente do extrato, para a página mostrá-lo.
    std::optional<std::string> mes;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("criados", s.criados);
        v("repetidos", s.repetidos);
        v("parcelas_futuras", s.parcelas_futuras);
        v("ignorados", s.ignorados);
        v("mes", s.mes);
    }
};

Resultado<std::vector<LinhaPrevia>> importar_previa(AppState& estado, int64_t usuario,
                                                    const PedidoImportacao& i);
Resultado<ResultadoImportacao> importar_confirmar(AppState& estado, int64_t usuario,
                                                  const PedidoImportacao& i);
