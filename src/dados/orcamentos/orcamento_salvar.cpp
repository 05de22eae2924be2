/*
 * Validates a category's monthly limit, then stores, replaces or removes it. The command takes the
 * database lock and hands the connection to gravar_limite, which does the checks and the write
 * without locking.
 */
#include "dados/orcamentos/orcamento_salvar.hpp"

#include "dados/contas/conta_busca.hpp"
#include "dados/valores.hpp"

namespace {

Resultado<void> conferir_limite(int64_t limite) {
    if (limite < 0) return falha(mensagem_limite_negativo);
    if (limite > valor_maximo) return falha(mensagem_valor_alto);
    return {};
}

}  // namespace

Resultado<void> gravar_limite(const Banco& banco, int64_t usuario, int64_t categoria,
                              int64_t limite) {
    if (auto r = conferir_limite(limite); !r) return r;
    // Runs before either write because neither statement filters by user.
    auto tipo = tipo_da_categoria(banco, usuario, categoria);
    if (!tipo) return std::unexpected(tipo.error());
    // Zero is handled before the type test, so a limit can be removed from a category of another
    // type.
    if (limite == 0) {
        Comando del(banco, "DELETE FROM orcamentos WHERE categoria_id = ?1");
        del.bind(1, categoria);
        return del.executar();
    }
    if (*tipo != "saida") return falha(mensagem_limite_so_saida);
    // Saving again for the same category overwrites its row.
    Comando ins(banco,
                "INSERT INTO orcamentos (categoria_id, limite) VALUES (?1, ?2) "
                "ON CONFLICT (categoria_id) DO UPDATE SET limite = excluded.limite");
    ins.bind(1, categoria).bind(2, limite);
    return ins.executar();
}

Resultado<Nulo> orcamento_salvar(AppState& estado, int64_t usuario, OrcamentoIn o) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    if (auto r = gravar_limite(**db, usuario, o.categoria_id, o.limite); !r)
        return std::unexpected(r.error());
    return Nulo{};
}
