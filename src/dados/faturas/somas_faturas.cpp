#include "dados/faturas/somas_faturas.hpp"

#include "lib/percorrer.hpp"

namespace {

// Soma agrupada por referência (coluna 0 a referência, coluna 1 a soma) no membro dado.
Resultado<void> acumular(const Banco& banco, const char* sql, int64_t cartao,
                         SomasPorReferencia& somas, int64_t SomasFatura::*membro) {
    Comando c(banco, sql);
    c.bind(1, cartao);
    return percorrer(c, [&](const Comando& l) { somas[l.texto(0)].*membro += l.inteiro(1); });
}

}  // namespace

Resultado<SomasPorReferencia> somas_das_faturas(const Banco& banco, int64_t cartao) {
    SomasPorReferencia somas;
    if (auto r = acumular(banco, sql_compras_por_fatura, cartao, somas, &SomasFatura::total); !r)
        return std::unexpected(r.error());
    if (auto r = acumular(banco, sql_pagamentos_por_fatura, cartao, somas, &SomasFatura::pago); !r)
        return std::unexpected(r.error());
    return somas;
}
