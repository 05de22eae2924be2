#include "dados/lancamentos/linhas.hpp"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "lib/percorrer.hpp"

CondicaoLinhas& CondicaoLinhas::acrescentar(PedacoSql pedaco,
                                            std::initializer_list<ParametroLinha> parametros) {
    std::string_view t = pedaco.texto;
    // Uma marca sem valor ficaria NULL em silêncio e a consulta voltaria vazia.
    if (static_cast<std::size_t>(std::ranges::count(t, '?')) != parametros.size())
        throw std::logic_error("marcas e parâmetros não conferem: " + std::string(t));
    texto_ += t;
    parametros_.insert(parametros_.end(), parametros);
    return *this;
}

std::string sql_linhas(const CondicaoLinhas& condicao) {
    return "SELECT l.id, l.tipo, l.conta_id, c.nome, l.conta_destino_id, d.nome, l.categoria_id, "
           "g.nome, g.cor, "
           "l.descricao, l.valor, l.data, l.fatura_ref, l.parcela_num, l.parcela_total, l.grupo "
           "FROM lancamentos l "
           "JOIN contas c ON c.id = l.conta_id "
           "LEFT JOIN contas d ON d.id = l.conta_destino_id "
           "LEFT JOIN categorias g ON g.id = l.categoria_id "
           "WHERE l.usuario_id = ? " +
           condicao.texto();
}

Resultado<std::vector<LinhaLancamento>> consultar_linhas(const Banco& banco, int64_t usuario,
                                                         const CondicaoLinhas& condicao) {
    auto sql = sql_linhas(condicao);
    Comando c(banco, sql.c_str());
    c.bind(1, usuario);
    int marca = 2;
    for (const auto& p : condicao.parametros())
        std::visit([&](const auto& v) { c.bind(marca++, v); }, p);

    std::vector<LinhaLancamento> linhas;
    auto r = percorrer(c, [&](const Comando& l) {
        linhas.push_back({l.inteiro(0), l.texto(1), l.inteiro(2), l.texto(3), l.inteiro_opcional(4),
                          l.texto_opcional(5), l.inteiro_opcional(6), l.texto_opcional(7),
                          l.texto_opcional(8), l.texto(9), l.inteiro(10), l.texto(11),
                          l.texto_opcional(12), l.inteiro(13), l.inteiro(14),
                          l.texto_opcional(15)});
    });
    if (!r) return std::unexpected(r.error());
    return linhas;
}
