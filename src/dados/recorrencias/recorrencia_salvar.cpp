/*
 * Saves a recurring bill. With the database locked it checks the fields, then the account and the
 * category, and only then writes. The first check that fails returns its error with nothing
 * stored. Both the insert and the update answer with the id of the row.
 */
#include "dados/recorrencias/recorrencia_salvar.hpp"

#include <algorithm>

#include "dados/contas/conta_busca.hpp"
#include "dados/lancamentos/lancamento_regras.hpp"
#include "lib/limites.hpp"
#include "lib/texto.hpp"

Resultado<int64_t> recorrencia_salvar(AppState& estado, int64_t usuario, RecorrenciaIn r) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    const Banco& banco = **db;

    // The checks and both statements use this result, not r.descricao, so the text that was
    // checked is the text stored.
    std::string descricao = aparar(r.descricao);
    if (descricao.empty()) return falha("Informe a descrição (ex.: Aluguel).");
    // A descrição da conta fixa é o seu nome.
    if (auto v = conferir_tamanho(descricao, limite_nome, "A descrição"); !v)
        return std::unexpected(v.error());
    if (auto v = conferir_valor(r.valor); !v) return std::unexpected(v.error());
    // Day 31 is accepted although some months lack it; the listing passes the stored day through
    // dia_limitado together with the month.
    if (r.dia.valor < 1 || r.dia.valor > 31) return falha("O dia precisa ser de 1 a 31.");
    if (std::ranges::find(tipos_categoria, r.tipo) == std::end(tipos_categoria))
        return falha("Tipo inválido.");
    if (auto conta = buscar_conta(banco, usuario, r.conta_id); !conta)
        return std::unexpected(conta.error());
    if (auto cat = conferir_categoria(banco, usuario, r.categoria_id); !cat)
        return std::unexpected(cat.error());

    int64_t dia = r.dia.valor;
    int64_t ativa = r.ativa ? 1 : 0;
    if (!r.id) {
        Comando c(banco,
                  "INSERT INTO recorrencias (usuario_id, tipo, conta_id, categoria_id, descricao, "
                  "valor, dia, ativa) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        c.bind(1, usuario).bind(2, r.tipo).bind(3, r.conta_id).bind(4, r.categoria_id);
        c.bind(5, descricao).bind(6, r.valor).bind(7, dia).bind(8, ativa);
        if (auto e = c.executar(); !e) return std::unexpected(e.error());
        return banco.ultimo_id();
    }
    Comando c(
        banco,
        "UPDATE recorrencias SET tipo = ?1, conta_id = ?2, categoria_id = ?3, descricao = ?4, "
        "valor = ?5, dia = ?6, ativa = ?7 WHERE id = ?8 AND usuario_id = ?9");
    c.bind(1, r.tipo).bind(2, r.conta_id).bind(3, r.categoria_id).bind(4, descricao);
    c.bind(5, r.valor).bind(6, dia).bind(7, ativa).bind(8, *r.id).bind(9, usuario);
    if (auto e = c.executar(); !e) return std::unexpected(e.error());
    // An UPDATE that matches no row still succeeds in SQLite, so the count is what reveals an id
    // that does not exist or belongs to another user. Saving unchanged values still counts the row
    // as altered.
    if (banco.alteradas() == 0) return falha("Conta fixa não encontrada.");
    return *r.id;
}
