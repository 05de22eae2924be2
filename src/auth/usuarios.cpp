/*
 * Signs up local users and binds the account commands to their names. Sign-up trims and checks the
 * input, hashes the password and a new recovery key, then stores the user with its seed in one
 * transaction under the database lock. The lock is released when that write step returns, and only
 * then does the new id become the current user.
 */
#include "auth/usuarios.hpp"

#include "auth/chave_recuperacao.hpp"
#include "auth/nova_senha.hpp"
#include "auth/segredo.hpp"
#include "auth/senha.hpp"
#include "lib/limites.hpp"
#include "lib/sqlite/semente.hpp"
#include "lib/texto.hpp"

namespace {
// The row about to be inserted: auth_cadastrar trims the first two fields at once and fills the
// hashes after validation, so gravar_usuario never sees the plain password.
struct NovoUsuario {
    std::string nome;
    std::string login;
    std::string senha_hash;
    std::string recuperacao_hash;
};

// A comparação segue o COLLATE NOCASE da coluna: "Ana" e "ANA" são o mesmo login.
Resultado<bool> login_existe(const Banco& banco, const std::string& login) {
    Comando c(banco, "SELECT id FROM usuarios WHERE login = ?1");
    c.bind(1, login);
    return c.passo();
}

// Segura a trava do banco só aqui dentro: quem chama define o usuário atual depois.
Resultado<int64_t> gravar_usuario(AppState& estado, const NovoUsuario& u) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    const Banco& banco = **db;
    // Checked under the same lock as the insert, so another sign-up going through this lock cannot
    // take the login in between; a duplicate gets a readable message.
    auto existe = login_existe(banco, u.login);
    if (!existe) return std::unexpected(existe.error());
    if (*existe) return falha("Já existe um usuário com esse nome de acesso.");

    auto t = Transacao::iniciar(banco);
    if (!t) return std::unexpected(t.error());
    Comando c(
        banco,
        "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES (?1, ?2, ?3, ?4)");
    c.bind(1, u.nome).bind(2, u.login).bind(3, u.senha_hash).bind(4, u.recuperacao_hash);
    if (auto r = c.executar(); !r) return std::unexpected(r.error());
    // Read before the seed runs, because further inserts on this connection would change the last
    // id.
    int64_t id = banco.ultimo_id();
    if (auto r = seed_new_user(banco, id); !r) return std::unexpected(r.error());
    // Confirmed only once both the user row and its seed are in; a failure in either returns
    // before this point.
    if (auto r = t->confirmar(); !r) return std::unexpected(r.error());
    return id;
}
}  // namespace

Resultado<bool> auth_tem_usuario(AppState& estado) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    Comando c(**db, "SELECT COUNT(*) FROM usuarios");
    // COUNT(*) yields one row even for an empty table, so a missing row is a real error and zero
    // users answers false.
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    return c.inteiro(0) > 0;
}

Resultado<std::string> auth_cadastrar(AppState& estado, const std::string& nome,
                                      const std::string& login, const std::string& senha) {
    // Trimmed before the checks, so a name made of spaces counts as empty. The password is taken
    // exactly as typed.
    NovoUsuario u{aparar(nome), aparar(login), {}, {}};
    if (u.nome.empty() || u.login.empty()) return falha("Preencha nome e usuário.");
    // Só o cadastro limita o login: na entrada um login longo demais é só um login desconhecido.
    if (auto r = conferir_tamanho(u.nome, limite_nome, "O nome"); !r)
        return std::unexpected(r.error());
    if (auto r = conferir_tamanho(u.login, limite_login, "O usuário"); !r)
        return std::unexpected(r.error());
    if (auto r = validate_password(senha); !r) return std::unexpected(r.error());
    std::string chave = new_recovery_key();
    // Os dois Argon2id rodam antes de pegar a trava do banco.
    auto senha_hash = hash_secret(senha);
    if (!senha_hash) return std::unexpected(senha_hash.error());
    // The hash is of the normalized key while the caller receives the key as generated, so
    // whatever checks it later must normalize the typed key the same way.
    auto chave_hash = hash_secret(normalize_recovery_key(chave));
    if (!chave_hash) return std::unexpected(chave_hash.error());
    u.senha_hash = std::move(*senha_hash);
    u.recuperacao_hash = std::move(*chave_hash);

    auto id = gravar_usuario(estado, u);
    if (!id) return std::unexpected(id.error());
    if (auto r = definir_usuario(estado, *id); !r) return std::unexpected(r.error());
    return chave;
}

void registrar_usuarios(Registro& registro) {
    // The names in braces follow the order of the function's parameters after the state.
    registro.livre("auth_tem_usuario", &auth_tem_usuario, {});
    registro.livre("auth_cadastrar", &auth_cadastrar, {"nome", "login", "senha"});
    registro.com_usuario("auth_trocar_senha", &auth_trocar_senha, {"atual", "nova"});
    registro.livre("auth_recuperar", &auth_recuperar, {"login", "chave", "nova"});
}
