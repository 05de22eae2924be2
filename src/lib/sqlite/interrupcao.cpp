#include "lib/sqlite/interrupcao.hpp"

#include <mutex>
#include <set>

namespace {

// A trava também impede que uma conexão feche enquanto é interrompida.
std::mutex trava;
std::set<sqlite3*>& abertas() {
    static std::set<sqlite3*> conjunto;
    return conjunto;
}

}  // namespace

void conexao_aberta(sqlite3* con) {
    if (!con) return;
    std::lock_guard lk(trava);
    abertas().insert(con);
}

void conexao_fechando(sqlite3* con) {
    std::lock_guard lk(trava);
    abertas().erase(con);
}

void interromper_conexoes() {
    std::lock_guard lk(trava);
    for (sqlite3* con : abertas()) sqlite3_interrupt(con);
}
