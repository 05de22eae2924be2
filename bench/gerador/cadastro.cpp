/*
 * Signs up one user of the house and creates the accounts and recurring entries of the profile.
 * The ids of the rows that sign-up seeds are read back first, then accounts are created, then the
 * recurring entries, which look up their account and category in the maps filled before. The first
 * error ends the work and is returned.
 */
#include "gerador/cadastro.hpp"

#include "auth/usuarios.hpp"
#include "dados/contas/contas.hpp"
#include "dados/recorrencias/recorrencia_salvar.hpp"
#include "lib/sqlite/percorrer.hpp"

namespace {

// Id por nome das linhas do usuário que a consulta devolve (?1 usuário).
Resultado<std::map<std::string, int64_t, std::less<>>> ids_por_nome(AppState& estado,
                                                                    const char* sql,
                                                                    int64_t usuario) {
    // The lock ends with this function, before the caller goes on to save accounts through the
    // same estado.
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    Comando c(**db, sql);
    c.bind(1, usuario);
    std::map<std::string, int64_t, std::less<>> ids;
    // The query must return the id first and the name second. If a name repeats, the first row
    // read wins.
    auto r = percorrer(c, [&](const Comando& l) { ids.emplace(l.texto(1), l.inteiro(0)); });
    if (!r) return std::unexpected(r.error());
    return ids;
}

Resultado<int64_t> criar_conta(AppState& estado, int64_t usuario, const ContaModelo& m) {
    ContaIn c;
    c.nome = m.nome;
    c.tipo = m.tipo;
    c.saldo_inicial = m.saldo_inicial;
    c.limite = m.limite;
    // The two days go together: without a fechamento, neither is sent.
    if (m.fechamento) {
        c.dia_fechamento = m.fechamento;
        c.dia_vencimento = m.vencimento;
    }
    c.cor = m.cor;
    return conta_salvar(estado, usuario, c);
}

Resultado<int64_t> criar_fixa(AppState& estado, const UsuarioGerado& u, const FixaModelo& m) {
    RecorrenciaIn r;
    r.tipo = m.tipo;
    // A user can have several cards but contas holds one account per role, so a card is chosen by
    // its position in cartoes.
    r.conta_id = m.papel == Papel::cartao ? u.cartoes.at(static_cast<std::size_t>(m.cartao)).id
                                          : u.contas.at(m.papel);
    r.categoria_id = u.categorias.at(m.categoria);
    r.descricao = m.descricao;
    r.valor = m.valor;
    r.dia = Uint32{static_cast<uint32_t>(m.dia)};
    r.ativa = m.ativa;
    return recorrencia_salvar(estado, u.id, r);
}

}  // namespace

Resultado<UsuarioGerado> cadastrar(AppState& estado, const PerfilUsuario& perfil,
                                   const std::string& senha) {
    UsuarioGerado u;
    u.perfil = &perfil;
    auto chave = auth_cadastrar(estado, perfil.nome, perfil.login, senha);
    if (!chave) return std::unexpected(chave.error());
    u.chave_recuperacao = *chave;
    // Relies on auth_cadastrar having left the new user as the current one.
    auto id = require_user(estado);
    if (!id) return std::unexpected(id.error());
    u.id = *id;

    auto categorias =
        ids_por_nome(estado, "SELECT id, nome FROM categorias WHERE usuario_id = ?1", u.id);
    if (!categorias) return std::unexpected(categorias.error());
    u.categorias = std::move(*categorias);
    auto semeadas = ids_por_nome(estado, "SELECT id, nome FROM contas WHERE usuario_id = ?1", u.id);
    if (!semeadas) return std::unexpected(semeadas.error());

    for (const auto& m : perfil.contas) {
        // The carteira already exists after sign-up, so its id is looked up by name instead of
        // creating a second one.
        auto conta = m.papel == Papel::carteira ? Resultado<int64_t>(semeadas->at(m.nome))
                                                : criar_conta(estado, u.id, m);
        if (!conta) return std::unexpected(conta.error());
        // try_emplace keeps the first account of a role.
        u.contas.try_emplace(m.papel, *conta);
        // All cards enter in profile order, which the cartao index of a FixaModelo depends on. The
        // pointer refers to the profile, which must outlive the result.
        if (m.papel == Papel::cartao) u.cartoes.push_back({*conta, &m});
    }
    for (const auto& m : perfil.fixas) {
        auto fixa = criar_fixa(estado, u, m);
        if (!fixa) return std::unexpected(fixa.error());
        u.fixas.push_back({*fixa, &m});
    }
    return u;
}
