/*
 * Inserts users, accounts, entries and recurrences with plain SQL, passing on what executar
 * returns as the row's id. The user comes first, since the other helpers take its id, and accounts
 * come before the entries and recurrences that point to them.
 */
#include "apoio/linhas_diretas.hpp"

#include <gtest/gtest.h>

#include "apoio/consulta.hpp"
#include "auth/segredo.hpp"
#include "lib/sqlite/semente.hpp"

namespace {

template <class T>
Json ou_nulo(const std::optional<T>& v) {
    // An empty optional is bound as SQL NULL, not as 0 or an empty string.
    return v ? Json(*v) : Json(nullptr);
}

}  // namespace

int64_t gravar_usuario(AppState& estado, const std::string& login) {
    // ?1 fills both name and login, and ?2 puts the same decoy hash in the password and recovery
    // columns. No password matches that hash, so these users cannot sign in with one.
    int64_t id = executar(estado,
                          "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) "
                          "VALUES (?1, ?1, ?2, ?2)",
                          {login, hash_de_engano});
    auto db = estado.db.travar();
    // The seed needs the id of the row just inserted, so it runs second.
    EXPECT_TRUE(seed_new_user(**db, id));
    return id;
}

int64_t gravar_conta(AppState& estado, int64_t usuario, const std::string& nome,
                     const std::string& tipo, std::optional<int64_t> fechamento,
                     std::optional<int64_t> vencimento) {
    return executar(estado,
                    "INSERT INTO contas (usuario_id, nome, tipo, dia_fechamento, dia_vencimento) "
                    "VALUES (?1, ?2, ?3, ?4, ?5)",
                    {usuario, nome, tipo, ou_nulo(fechamento), ou_nulo(vencimento)});
}

int64_t gravar_lancamento(AppState& estado, int64_t usuario, const LancamentoDireto& l) {
    // Values are bound in the order of the column list, not of the struct: descricao is the last
    // field but the sixth value.
    return executar(
        estado,
        "INSERT INTO lancamentos (usuario_id, tipo, conta_id, conta_destino_id, "
        "categoria_id, descricao, valor, data, fatura_ref, recorrencia_id, "
        "recorrencia_ref) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
        {usuario, l.tipo, l.conta, ou_nulo(l.destino), ou_nulo(l.categoria), l.descricao, l.valor,
         l.data, ou_nulo(l.fatura_ref), ou_nulo(l.recorrencia_id), ou_nulo(l.recorrencia_ref)});
}

int64_t gravar_recorrencia(AppState& estado, int64_t usuario, int64_t conta,
                           std::optional<int64_t> categoria) {
    return executar(
        estado,
        "INSERT INTO recorrencias (usuario_id, tipo, conta_id, categoria_id, descricao, valor, dia)"
        " VALUES (?1, 'saida', ?2, ?3, 'Aluguel', 150000, 5)",
        {usuario, conta, ou_nulo(categoria)});
}
