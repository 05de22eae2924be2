#include "dados/lancamentos/lancamento_criar.hpp"

#include "dados/lancamentos/lancamento_novo.hpp"
#include "lib/aleatorio.hpp"

Resultado<Nulo> lancamento_criar(AppState& estado, const LancamentoIn& l) {
    auto usuario = require_user(estado);
    if (!usuario) return std::unexpected(usuario.error());
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    const Banco& banco = **db;

    auto novo = preparar_lancamento(banco, *usuario, l, [] { return hex_aleatorio(8); });
    if (!novo) return std::unexpected(novo.error());
    auto tx = Transacao::iniciar(banco);
    if (!tx) return std::unexpected(tx.error());
    if (auto r = inserir_parcelas(banco, *novo); !r) return std::unexpected(r.error());
    if (auto r = tx->confirmar(); !r) return std::unexpected(r.error());
    return Nulo{};
}
