/*
 * Signs users in by password or by remembered-session token, and signs them out. A password login
 * can create a session row and hand back a token made of the row id and a secret; later logins
 * split that token, find the row by id and check the secret against its hash. Each successful path
 * ends in definir_usuario, which sets the current user in the shared AppState.
 */
#include "auth/sessoes.hpp"

#include "auth/segredo.hpp"
#include "auth/token.hpp"
#include "lib/texto.hpp"

namespace {
constexpr const char* mensagem_entrada_negada = "Usuário ou senha incorretos.";

struct UsuarioComHash {
    SignedInUser usuario;
    std::string hash;
};

// Uma linha de "id, nome, login, <hash>" achada por um único parâmetro, ou nada.
template <class Chave>
Resultado<std::optional<UsuarioComHash>> usuario_com_hash(const Banco& banco, const char* sql,
                                                          const Chave& chave) {
    Comando c(banco, sql);
    c.bind(1, chave);
    auto achou = c.passo();
    if (!achou) return std::unexpected(achou.error());
    if (!*achou) return std::nullopt;
    // Columns are read by position, so every query passed in must select id, name, login and hash
    // in that order. The token starts empty and is filled only when a session is created.
    return UsuarioComHash{{c.inteiro(0), c.texto(1), c.texto(2), std::nullopt}, c.texto(3)};
}

// The hash returned here is that of the session secret, not of the password. The join also means
// that a session without its user counts as not found.
Resultado<std::optional<UsuarioComHash>> buscar_sessao(const Banco& banco, int64_t sessao) {
    return usuario_com_hash(banco,
                            "SELECT u.id, u.nome, u.login, s.segredo_hash FROM sessoes s "
                            "JOIN usuarios u ON u.id = s.usuario_id WHERE s.id = ?1",
                            sessao);
}

// Sessão nova com o segredo guardado só como hash; responde o token, a única cópia em claro.
Resultado<std::string> lembrar(const Banco& banco, int64_t usuario) {
    std::string segredo = novo_segredo_sessao();
    auto hash = hash_secret(segredo);
    if (!hash) return std::unexpected(hash.error());
    Comando c(banco, "INSERT INTO sessoes (usuario_id, segredo_hash) VALUES (?1, ?2)");
    c.bind(1, usuario).bind(2, *hash);
    if (auto r = c.executar(); !r) return std::unexpected(r.error());
    // The id must be read before any other insert on this connection, or the token would point at
    // another row.
    return montar_token(banco.ultimo_id(), segredo);
}

// Tudo o que a entrada faz com a trava do banco, que se solta ao sair daqui.
Resultado<SignedInUser> conferir_senha(AppState& estado, const std::string& login,
                                       const std::string& senha, bool manter) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto achado = usuario_com_hash(
        **db, "SELECT id, nome, login, senha_hash FROM usuarios WHERE login = ?1", login);
    if (!achado) return std::unexpected(achado.error());
    // This points into achado, so achado must stay alive and unmoved until the check below is
    // done.
    const std::string* guardado = *achado ? &(*achado)->hash : nullptr;
    if (!verify_secret_ou_engano(senha, guardado)) return falha(mensagem_entrada_negada);
    // Reached only after verify_secret_ou_engano returned true, which it never does for a null
    // hash, so achado is known to hold a user.
    SignedInUser usuario = std::move((*achado)->usuario);
    if (manter) {
        auto token = lembrar(**db, usuario.id);
        // If the session can't be stored, the whole login fails even though the password matched.
        if (!token) return std::unexpected(token.error());
        usuario.token = std::move(*token);
    }
    return usuario;
}

// Returns the row by value so that the lock is released on return and the caller can do the slow
// hash check without holding it.
Resultado<std::optional<UsuarioComHash>> sessao_do_token(AppState& estado, int64_t sessao) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    return buscar_sessao(**db, sessao);
}

// Apaga a sessão só quando o segredo confere: um id alheio com segredo errado não apaga nada.
Resultado<void> encerrar_sessao(AppState& estado, const TokenLido& token) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto sessao = buscar_sessao(**db, token.sessao);
    if (!sessao) return std::unexpected(sessao.error());
    // An unknown session or a wrong secret counts as success, so signing out still goes on to
    // clear the current user.
    if (!*sessao || !conferir_guardado(token.segredo, (*sessao)->hash)) return {};
    Comando c(**db, "DELETE FROM sessoes WHERE id = ?1");
    c.bind(1, token.sessao);
    return c.executar();
}
}  // namespace

Resultado<SignedInUser> auth_entrar(AppState& estado, const std::string& login,
                                    const std::string& senha, bool manter) {
    // Only the login is trimmed; the password is checked exactly as typed.
    auto usuario = conferir_senha(estado, aparar(login), senha, manter);
    if (!usuario) return usuario;
    if (auto r = definir_usuario(estado, usuario->id); !r) return std::unexpected(r.error());
    return usuario;
}

Resultado<std::optional<SignedInUser>> auth_entrar_token(AppState& estado,
                                                         const std::string& token) {
    auto lido = ler_token(token);
    // An unreadable token, an unknown session and a wrong secret all give an empty result rather
    // than an error, leaving errors for failures such as the database's.
    if (!lido) return std::nullopt;
    auto sessao = sessao_do_token(estado, lido->sessao);
    if (!sessao) return std::unexpected(sessao.error());
    // O Argon2id roda já fora da trava do banco.
    if (!*sessao || !conferir_guardado(lido->segredo, (*sessao)->hash)) return std::nullopt;
    if (auto r = definir_usuario(estado, (*sessao)->usuario.id); !r)
        return std::unexpected(r.error());
    return std::move((*sessao)->usuario);
}

Resultado<Nulo> auth_sair(AppState& estado, const std::optional<std::string>& token) {
    // With no token, or one that can't be read, no session is deleted and only the current user is
    // cleared.
    if (auto lido = token ? ler_token(*token) : std::nullopt) {
        // Falha do banco aqui deixa o usuário atual como estava.
        if (auto r = encerrar_sessao(estado, *lido); !r) return std::unexpected(r.error());
    }
    if (auto r = definir_usuario(estado, std::nullopt); !r) return std::unexpected(r.error());
    return Nulo{};
}

void registrar_sessoes(Registro& registro) {
    // The names follow the order of the handler's parameters after estado, so reordering either
    // side alone would mismatch them.
    registro.livre("auth_entrar", &auth_entrar, {"login", "senha", "manter"});
    registro.livre("auth_entrar_token", &auth_entrar_token, {"token"});
    registro.livre("auth_sair", &auth_sair, {"token"});
}
