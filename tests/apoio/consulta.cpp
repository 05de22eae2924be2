/*
 * Runs SQL directly for tests and turns the rows into JSON. The Banco overloads do the work, with
 * `valor` and the parameterised `executar` both going through `linhas`. The AppState overloads
 * take the database lock through `com_trava` and then call them. SQL errors are recorded as test
 * failures without stopping the test, but failing to get the lock throws.
 */
#include "apoio/consulta.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Preparado = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

bool ligar(sqlite3_stmt* st, const ParametrosSql& parametros) {
    // SQLite numbers its markers from 1, so the first element of `parametros` goes to ?1.
    int marca = 1;
    for (const auto& p : parametros) {
        int rc;
        if (p.is_null()) {
            rc = sqlite3_bind_null(st, marca);
        } else if (p.is_number_integer()) {
            rc = sqlite3_bind_int64(st, marca, p.get<int64_t>());
        } else if (p.is_string()) {
            const auto& t = p.get_ref<const std::string&>();
            // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not depend on how
            // long the parameter lives.
            rc = sqlite3_bind_text(st, marca, t.data(), static_cast<int>(t.size()),
                                   SQLITE_TRANSIENT);
        } else {
            // Booleans and fractional numbers end up here, as do arrays and objects.
            ADD_FAILURE() << "parâmetro sem tipo no banco: " << p.dump();
            return false;
        }
        if (rc != SQLITE_OK) return false;
        ++marca;
    }
    return true;
}

Json coluna(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(st, i);
        case SQLITE_NULL:
            return nullptr;
        default:
            // Taking the length from SQLite keeps text with embedded zero bytes whole. Fractional
            // values also pass through here and come out as text.
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                               static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
    }
}

// A consulta com a trava do banco do estado, solta ao responder.
template <class F>
auto com_trava(AppState& estado, F consulta) {
    // `db` lives until the return, so the whole query runs under the lock.
    auto db = estado.db.travar();
    if (!db) throw std::runtime_error(db.error().texto);
    return consulta(**db);
}

}  // namespace

Json linhas(const Banco& banco, const std::string& sql, const ParametrosSql& parametros) {
    Json resultado = Json::array();
    sqlite3_stmt* bruto = nullptr;
    // Compiles only the first statement in `sql`; text after it is ignored. On error `bruto` stays
    // null, which the check below catches.
    sqlite3_prepare_v2(banco.bruto(), sql.c_str(), -1, &bruto, nullptr);
    Preparado st(bruto, &sqlite3_finalize);
    if (!st || !ligar(st.get(), parametros)) {
        ADD_FAILURE() << sql << ": " << banco.mensagem();
        return resultado;
    }
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        Json linha = Json::object();
        // Column names become object keys, so two columns with the same name leave only the later
        // value; an alias keeps both.
        for (int i = 0; i < sqlite3_column_count(st.get()); ++i)
            linha[sqlite3_column_name(st.get(), i)] = coluna(st.get(), i);
        resultado.push_back(std::move(linha));
    }
    // The loop also ends on an error; only SQLITE_DONE means every row was read. Rows gathered
    // before the error are still returned.
    if (rc != SQLITE_DONE) ADD_FAILURE() << sql << ": " << banco.mensagem();
    return resultado;
}

std::string valor(const Banco& banco, const std::string& sql, const ParametrosSql& parametros) {
    auto achadas = linhas(banco, sql, parametros);
    if (achadas.empty() || achadas[0].empty()) {
        ADD_FAILURE() << sql << ": nenhuma linha";
        return {};
    }
    const Json& v = achadas[0].begin().value();
    if (v.is_string()) return v.get<std::string>();
    // The number 16 becomes "16". SQL NULL becomes an empty string, as does a missing row, but
    // only the missing row fails the test.
    return v.is_null() ? std::string() : v.dump();
}

int64_t executar(const Banco& banco, const std::string& sql, const ParametrosSql& parametros) {
    if (parametros.empty()) {
        // Only this branch runs several statements; with parameters, `linhas` executes just the
        // first.
        auto r = banco.executar(sql.c_str());
        EXPECT_TRUE(r) << sql << ": " << (r ? "" : r.error().texto);
    } else {
        linhas(banco, sql, parametros);
    }
    return banco.ultimo_id();
}

Json linhas(AppState& estado, const std::string& sql, const ParametrosSql& parametros) {
    return com_trava(estado, [&](const Banco& b) { return linhas(b, sql, parametros); });
}

std::string valor(AppState& estado, const std::string& sql, const ParametrosSql& parametros) {
    return com_trava(estado, [&](const Banco& b) { return valor(b, sql, parametros); });
}

int64_t executar(AppState& estado, const std::string& sql, const ParametrosSql& parametros) {
    return com_trava(estado, [&](const Banco& b) { return executar(b, sql, parametros); });
}
