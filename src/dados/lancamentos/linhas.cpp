/*
 * Grows the SQL text and its parameter list in the same calls, then runs the finished query and
 * writes each row straight to JSON. A caller opens a branch first, appends conditions to it, may
 * open further branches, and appends the ordering last. Because text and values advance together,
 * binding only has to walk the list from position 1.
 */
#include "dados/lancamentos/linhas.hpp"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <variant>

#include "lib/contrato/linha_json.hpp"
#include "lib/sqlite/percorrer.hpp"

ConsultaLinhas& ConsultaLinhas::ramo(PedacoSql indice) {
    return comecar_ramo((std::string("INDEXED BY ") + indice.texto).c_str());
}

ConsultaLinhas& ConsultaLinhas::ramo_pelo_id() {
    return comecar_ramo("NOT INDEXED");
}

ConsultaLinhas& ConsultaLinhas::comecar_ramo(const char* acesso) {
    if (!texto_.empty()) texto_ += "\nUNION ALL\n";
    // As colunas vêm na ordem dos membros de LinhaLancamento.
    texto_ +=
        "SELECT l.id, l.tipo, l.conta_id, c.nome, l.conta_destino_id, d.nome, "
        "l.categoria_id, g.nome, g.cor, l.descricao, l.valor, l.data, l.fatura_ref, "
        "l.parcela_num, l.parcela_total, l.grupo, l.grupo IS NOT NULL FROM lancamentos l ";
    texto_ += acesso;
    // The join on contas drops a row whose account is missing, while the LEFT JOINs keep rows
    // without a destination or category. The text ends inside the WHERE, which is why later
    // conditions start with " AND", and ?1 repeats in each branch so the user is bound once.
    texto_ +=
        " CROSS JOIN contas c ON c.id = l.conta_id "
        "LEFT JOIN contas d ON d.id = l.conta_destino_id "
        "LEFT JOIN categorias g ON g.id = l.categoria_id "
        "WHERE l.usuario_id = ?1";
    return *this;
}

SqlMontado& SqlMontado::acrescentar(PedacoSql pedaco,
                                    std::initializer_list<ParametroLinha> parametros) {
    std::string_view t = pedaco.texto;
    // Uma marca sem valor ficaria NULL em silêncio e a consulta voltaria vazia.
    if (static_cast<std::size_t>(std::ranges::count(t, '?')) != parametros.size())
        throw std::logic_error("marcas e parâmetros não conferem: " + std::string(t));
    // Nothing is changed until the counts agree, so a mismatch leaves text and values as they
    // were.
    texto_ += t;
    parametros_.insert(parametros_.end(), parametros);
    return *this;
}

void SqlMontado::ligar(Comando& c) const {
    int marca = 1;
    for (const auto& p : parametros_) std::visit([&](const auto& v) { c.bind(marca++, v); }, p);
}

ConsultaLinhas& ConsultaLinhas::acrescentar(PedacoSql pedaco,
                                            std::initializer_list<ParametroLinha> parametros) {
    // Without a branch there is no WHERE to extend.
    if (texto_.empty())
        throw std::logic_error("consulta de linhas sem ramo: " + std::string(pedaco.texto));
    SqlMontado::acrescentar(pedaco, parametros);
    return *this;
}

Resultado<ListaEscrita<LinhaLancamento>> listar_linhas(const Banco& banco,
                                                       const ConsultaLinhas& consulta) {
    Comando c(banco, consulta.texto().c_str());
    consulta.ligar(c);
    ListaEscrita<LinhaLancamento> lista;
    auto r = percorrer(c, [&lista](const Comando& l) {
        escrever_linha_json<LinhaLancamento>(lista.proximo(), l);
    });
    // A failure midway discards the rows already written instead of returning a partial list.
    if (!r) return std::unexpected(r.error());
    return lista;
}
