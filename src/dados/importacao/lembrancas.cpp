/*
 * Stores and recalls two import choices in the database: which account an external account code
 * belongs to, for each user, and which spreadsheet columns an account uses. lembrar writes both
 * with upserts, so the latest choice replaces the earlier one, and the two readers return an empty
 * optional when there is nothing usable. The columns are kept as a JSON object that
 * colunas_lembradas checks again on reading.
 */
#include "dados/importacao/lembrancas.hpp"

#include "lib/contrato/json.hpp"

Resultado<std::optional<int64_t>> conta_lembrada(const Banco& banco, int64_t usuario,
                                                 const std::string& conta_externa) {
    if (conta_externa.empty()) return std::nullopt;
    Comando c(banco,
              "SELECT conta_id FROM importacao_contas WHERE usuario_id = ?1 AND conta_externa = ?2");
    c.bind(1, usuario).bind(2, conta_externa);
    auto r = c.passo();
    if (!r) return std::unexpected(r.error());
    if (!*r) return std::nullopt;
    return c.inteiro(0);
}

Resultado<std::optional<ColunasCsv>> colunas_lembradas(const Banco& banco, int64_t conta_id) {
    Comando c(banco, "SELECT mapa FROM importacao_colunas WHERE conta_id = ?1");
    c.bind(1, conta_id);
    auto r = c.passo();
    if (!r) return std::unexpected(r.error());
    if (!*r) return std::nullopt;
    // Um mapa gravado estragado (à mão, ou por versões que não o conferiam) é esquecido: as
    // colunas voltam a ser adivinhadas.
    auto mapa = Json::parse(c.texto(0), nullptr, false);
    // is_object has to be tested first, because indexing a scalar or an array by name throws.
    // Indexing an absent key yields null, so a missing column and one stored as null are treated
    // alike.
    if (!mapa.is_object() || !mapa["data"].is_number_integer() ||
        !mapa["descricao"].is_number_integer())
        return std::nullopt;
    auto coluna = [&](const char* nome) -> std::optional<int64_t> {
        if (!mapa[nome].is_number_integer()) return std::nullopt;
        return mapa[nome].get<int64_t>();
    };
    ColunasCsv lembradas{mapa["data"].get<int64_t>(), mapa["descricao"].get<int64_t>(),
                         coluna("valor"), coluna("debito"), coluna("credito"), coluna("parcela")};
    if (!conferir_colunas(lembradas)) return std::nullopt;
    return lembradas;
}

Resultado<void> lembrar(const Banco& banco, int64_t usuario, int64_t conta_id,
                        const std::optional<std::string>& conta_externa,
                        const std::optional<ColunasCsv>& colunas) {
    // An empty code is not stored, matching conta_lembrada, which does not look one up; otherwise
    // a user's statements without a code would all share one account.
    if (conta_externa && !conta_externa->empty()) {
        Comando c(banco,
                  "INSERT INTO importacao_contas (usuario_id, conta_externa, conta_id) "
                  "VALUES (?1, ?2, ?3) ON CONFLICT (usuario_id, conta_externa) "
                  "DO UPDATE SET conta_id = excluded.conta_id");
        c.bind(1, usuario).bind(2, *conta_externa).bind(3, conta_id);
        if (auto r = c.executar(); !r) return r;
    }
    if (colunas) {
        if (auto ok = conferir_colunas(*colunas); !ok) return ok;
        // Absent columns are written as null, which coluna reads back as empty: valor 3 alone
        // gives "valor": 3 with "debito" and "credito" null.
        Json mapa{{"data", colunas->data}, {"descricao", colunas->descricao},
                  {"valor", colunas->valor ? Json(*colunas->valor) : Json()},
                  {"debito", colunas->debito ? Json(*colunas->debito) : Json()},
                  {"credito", colunas->credito ? Json(*colunas->credito) : Json()},
                  {"parcela", colunas->parcela ? Json(*colunas->parcela) : Json()}};
        Comando c(banco,
                  "INSERT INTO importacao_colunas (conta_id, mapa) VALUES (?1, ?2) "
                  "ON CONFLICT (conta_id) DO UPDATE SET mapa = excluded.mapa");
        c.bind(1, conta_id).bind(2, mapa.dump());
        if (auto r = c.executar(); !r) return r;
    }
    return {};
}
