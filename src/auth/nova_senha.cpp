// Troca de senha (sabendo a atual) e recuperação (sabendo a chave): as duas terminam do
// mesmo jeito, com a senha nova gravada e as sessões lembradas encerradas.
#include "auth/nova_senha.hpp"

#include "auth/chave_recuperacao.hpp"
#include "auth/segredo.hpp"
#include "auth/senha.hpp"
#include "lib/texto.hpp"

namespace {
struct HashGuardado {
    int64_t usuario;
    std::string hash;
};

// Grava a senha nova e apaga as sessões lembradas numa só transação: um token antigo nunca
// sobrevive a uma senha trocada.
Resultado<void> gravar_nova_senha(const Banco& banco, int64_t usuario, const std::string& nova) {
    auto hash = hash_secret(nova);
    if (!hash) return std::unexpected(hash.error());
    auto t = Transacao::iniciar(banco);
    if (!t) return std::unexpected(t.error());
    Comando senha(banco, "UPDATE usuarios SET senha_hash = ?1 WHERE id = ?2");
    senha.bind(1, *hash).bind(2, usuario);
    if (auto r = senha.executar(); !r) return r;
    Comando sessoes(banco, "DELETE FROM sessoes WHERE usuario_id = ?1");
    sessoes.bind(1, usuario);
    if (auto r = sessoes.executar(); !r) return r;
    return t->confirmar();
}

Resultado<std::string> senha_guardada(const Banco& banco, int64_t usuario) {
    Comando c(banco, "SELECT senha_hash FROM usuarios WHERE id = ?1");
    c.bind(1, usuario);
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    return c.texto(0);
}

Resultado<std::optional<HashGuardado>> chave_guardada(const Banco& banco,
                                                      const std::string& login) {
    Comando c(banco, "SELECT id, recuperacao_hash FROM usuarios WHERE login = ?1");
    c.bind(1, login);
    auto achou = c.passo();
    if (!achou) return std::unexpected(achou.error());
    if (!*achou) return std::nullopt;
    return HashGuardado{c.inteiro(0), c.texto(1)};
}
}  // namespace

Resultado<Nulo> auth_trocar_senha(AppState& estado, int64_t usuario, const std::string& atual,
                                  const std::string& nova) {
    if (auto r = validate_password(nova); !r) return std::unexpected(r.error());
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto hash = senha_guardada(**db, usuario);
    if (!hash) return std::unexpected(hash.error());
    if (!conferir_guardado(atual, *hash)) return falha("Senha atual incorreta.");
    if (auto r = gravar_nova_senha(**db, usuario, nova); !r) return std::unexpected(r.error());
    return Nulo{};
}

Resultado<Nulo> auth_recuperar(AppState& estado, const std::string& login, const std::string& chave,
                               const std::string& nova) {
    if (auto r = validate_password(nova); !r) return std::unexpected(r.error());
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto guardado = chave_guardada(**db, aparar(login));
    if (!guardado) return std::unexpected(guardado.error());
    // Login desconhecido e chave errada dão a mesma resposta, no mesmo tempo.
    const std::string* hash = *guardado ? &(*guardado)->hash : nullptr;
    if (!verify_secret_ou_engano(normalize_recovery_key(chave), hash))
        return falha("Usuário ou chave de recuperação incorretos.");
    if (auto r = gravar_nova_senha(**db, (*guardado)->usuario, nova); !r)
        return std::unexpected(r.error());
    return Nulo{};
}
