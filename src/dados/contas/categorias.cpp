/*
 * Lists, saves and deletes a user's categories and registers these operations as commands. Each
 * operation takes the database through estado.db.travar(), and the category statements filter or
 * fill usuario_id with the user received. Saving checks the input before it takes the database,
 * then writes the category and its optional limit in one transaction.
 */
#include "dados/contas/categorias.hpp"

#include <algorithm>

#include "dados/orcamentos/orcamento_salvar.hpp"
#include "lib/limites.hpp"
#include "lib/sqlite/percorrer.hpp"
#include "lib/texto.hpp"

Resultado<std::vector<Categoria>> categorias_listar(AppState& estado, int64_t usuario) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    Comando c(**db,
              "SELECT id, nome, tipo, cor FROM categorias WHERE usuario_id = ?1"
              " ORDER BY nome COLLATE NOCASE");
    c.bind(1, usuario);
    return juntar_linhas(c, [](const Comando& l) {
        Categoria r;
        r.id = l.inteiro(0);
        r.nome = l.texto(1);
        r.tipo = l.texto(2);
        r.cor = l.texto(3);
        return r;
    });
}

namespace {

// Inserts when c.id is absent and updates otherwise; either way the returned id is what
// categoria_salvar passes on to gravar_limite. nome is the trimmed text, while c.nome still holds
// what was typed.
Resultado<int64_t> gravar_categoria(const Banco& banco, int64_t usuario, const CategoriaIn& c,
                                    const std::string& nome) {
    if (!c.id) {
        Comando ins(banco,
                    "INSERT INTO categorias (usuario_id, nome, tipo, cor) VALUES (?1, ?2, ?3, ?4)");
        ins.bind(1, usuario).bind(2, nome).bind(3, c.tipo).bind(4, c.cor);
        if (auto r = ins.executar(); !r) return std::unexpected(r.error());
        // Read right after the insert, before gravar_limite can run another statement on the same
        // connection.
        return banco.ultimo_id();
    }
    // Um id que não é do usuário não muda nada e volta como veio.
    Comando upd(banco,
                "UPDATE categorias SET nome=?1, tipo=?2, cor=?3 WHERE id=?4 AND usuario_id=?5");
    upd.bind(1, nome).bind(2, c.tipo).bind(3, c.cor).bind(4, *c.id).bind(5, usuario);
    if (auto r = upd.executar(); !r) return std::unexpected(r.error());
    return *c.id;
}

}  // namespace

Resultado<int64_t> categoria_salvar(AppState& estado, int64_t usuario, CategoriaIn c) {
    auto nome = aparar(c.nome);
    if (nome.empty()) return falha("Informe o nome da categoria.");
    // Measured after trimming, so surrounding spaces do not count towards the limit.
    if (auto r = conferir_tamanho(nome, limite_nome, "O nome"); !r)
        return std::unexpected(r.error());
    // The match is exact: "entrada" passes, "Entrada" fails.
    if (std::ranges::find(tipos_categoria, c.tipo) == std::end(tipos_categoria))
        return falha("Tipo de categoria inválido.");

    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    // A categoria e o seu limite entram juntos, ou nada entra.
    auto t = Transacao::iniciar(**db);
    if (!t) return std::unexpected(t.error());
    // A return before confirmar leaves t unconfirmed, so a failed limit also undoes the category
    // written here.
    auto id = gravar_categoria(**db, usuario, c, nome);
    if (!id) return id;
    // Tests presence, not value: a limit of 0 still reaches gravar_limite, while an absent one
    // leaves the stored limit alone.
    if (c.limite)
        if (auto r = gravar_limite(**db, usuario, *id, *c.limite); !r)
            return std::unexpected(r.error());
    if (auto r = t->confirmar(); !r) return std::unexpected(r.error());
    return id;
}

// As referências em lançamentos e contas fixas viram NULL pelo próprio esquema.
Resultado<Nulo> categoria_excluir(AppState& estado, int64_t usuario, int64_t id) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    Comando del(**db, "DELETE FROM categorias WHERE id = ?1 AND usuario_id = ?2");
    del.bind(1, id).bind(2, usuario);
    if (auto r = del.executar(); !r) return std::unexpected(r.error());
    return Nulo{};
}

void registrar_categorias(Registro& registro) {
    // The names in braces label the parameters after estado and usuario, in order; a listing
    // without further parameters gets an empty list.
    registro.com_usuario("categorias_listar", &categorias_listar, {});
    registro.com_usuario("categoria_salvar", &categoria_salvar, {"c"});
    registro.com_usuario("categoria_excluir", &categoria_excluir, {"id"});
}
