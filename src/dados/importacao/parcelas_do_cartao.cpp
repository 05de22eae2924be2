/*
 * Loads the instalments of one card in a single query into a vector, with two maps holding
 * positions in it, by purchase and by group. The searches walk a map and hand out pointers into
 * the vector, so a later acrescentar may reallocate it and leave those pointers dangling. achar
 * and livres_do_grupo skip rows whose marcada is set, but do not set it themselves.
 */
#include "dados/importacao/parcelas_do_cartao.hpp"

#include <cstdlib>

#include "lib/sqlite/percorrer.hpp"

std::string ParcelasDoCartao::chave(const std::string& compra, int64_t total) {
    // The total is all digits, so the separator shows where it ends: 1 with "0 LOJA" cannot
    // collide with 10 and " LOJA".
    return std::to_string(total) + '\x1f' + compra;
}

Resultado<ParcelasDoCartao> ParcelasDoCartao::ler(const Banco& banco, int64_t conta_id) {
    Comando c(banco,
              "SELECT id, grupo, parcela_num, parcela_total, valor, descricao, "
              "id_externo IS NOT NULL, fatura_ref FROM lancamentos INDEXED BY ix_lanc_andamento "
              "WHERE conta_id = ?1 AND tipo = 'saida' AND grupo IS NOT NULL");
    c.bind(1, conta_id);
    ParcelasDoCartao r;
    auto ok = percorrer(c, [&r](const Comando& l) {
        // An unreadable reference leaves the instalment without a bill instead of failing the
        // whole load.
        auto fatura = ler_referencia(l.texto(7));
        r.acrescentar(l.texto(5), l.inteiro(3),
                      Parcela{l.inteiro(0), l.texto(1), l.inteiro(2), l.inteiro(4),
                              l.inteiro(6) != 0,
                              fatura ? std::optional(*fatura) : std::nullopt});
    });
    if (!ok) return std::unexpected(ok.error());
    return r;
}

void ParcelasDoCartao::acrescentar(const std::string& compra, int64_t total, Parcela p) {
    // Both maps are filled before the push_back, while size() is still the position the new row
    // will take and p.grupo has not been moved away.
    por_compra_[chave(compra, total)].push_back(parcelas_.size());
    por_grupo_[p.grupo].push_back(parcelas_.size());
    parcelas_.push_back(std::move(p));
}

ParcelasDoCartao::Parcela* ParcelasDoCartao::achar(const std::string& compra, int64_t numero,
                                                   int64_t total, int64_t valor) {
    auto it = por_compra_.find(chave(compra, total));
    if (it == por_compra_.end()) return nullptr;
    for (auto k : it->second) {
        auto& p = parcelas_[k];
        if (p.numero == numero && !p.marcada && std::abs(p.valor - valor) <= 1) return &p;
    }
    return nullptr;
}

const ParcelasDoCartao::Parcela* ParcelasDoCartao::comeco_depois(const std::string& compra,
                                                                 int64_t numero, int64_t total,
                                                                 int64_t valor) const {
    auto it = por_compra_.find(chave(compra, total));
    if (it == por_compra_.end()) return nullptr;
    // A menor parcela de cada grupo desta compra.
    std::unordered_map<std::string, const Parcela*> primeiras;
    for (auto k : it->second) {
        const auto& p = parcelas_[k];
        // A group seen for the first time gets a null pointer here, which the next line treats as
        // "no lowest yet".
        auto& primeira = primeiras[p.grupo];
        if (!primeira || p.numero < primeira->numero) primeira = &p;
    }
    for (const auto& [grupo, p] : primeiras)
        if (p->numero > numero && std::abs(p->valor - valor) <= 1) return p;
    return nullptr;
}

std::vector<ParcelasDoCartao::Parcela*> ParcelasDoCartao::livres_do_grupo(const std::string& grupo) {
    std::vector<Parcela*> r;
    if (auto it = por_grupo_.find(grupo); it != por_grupo_.end())
        for (auto k : it->second)
            if (!parcelas_[k].marcada) r.push_back(&parcelas_[k]);
    return r;
}
