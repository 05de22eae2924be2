/*
 * Runs a query straight through the SQLite C API to give a baseline time for the command that uses
 * the same SQL. It binds the parameters in order, reads every column so that the cost of fetching
 * is included, and returns the row count.
 */
#include "medir/piso.hpp"

#include <benchmark/benchmark.h>

#include <variant>

Resultado<int64_t> rodar_piso(sqlite3* con, const Consulta& consulta) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(con, consulta.sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return falha(sqlite3_errmsg(con));
    int marca = 1;
    for (const auto& p : consulta.parametros) {
        if (const auto* i = std::get_if<int64_t>(&p))
            sqlite3_bind_int64(st, marca++, *i);
        else {
            const auto& t = std::get<std::string>(p);
            // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because
            // consulta outlives the statement.
            sqlite3_bind_text(st, marca++, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
        }
    }
    int64_t linhas = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++linhas;
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
            // Cada valor é lido no tipo em que veio, como a conversão para JSON faria.
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
            } else {
                benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
            }
        }
    }
    sqlite3_finalize(st);
    // The loop ends on completion and on error alike, so rc tells a full result from an
    // interrupted one.
    if (rc != SQLITE_DONE) return falha(sqlite3_errmsg(con));
    return linhas;
}
