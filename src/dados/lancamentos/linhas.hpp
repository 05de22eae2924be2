#pragma once
// Consulta de linhas de lançamentos, com os nomes das contas e da categoria, que a
// listagem e os itens de fatura compartilham: cada um acrescenta condição e ordem.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dados/lancamentos/tipos.hpp"
#include "lib/sqlite/banco.hpp"
#include "lib/contrato/contrato.hpp"
#include "lib/contrato/escrever_json.hpp"

// Pedaço de SQL conhecido na compilação: texto vindo do usuário não cabe aqui.
struct PedacoSql {
    consteval PedacoSql(const char* t) : texto(t) {}
    const char* texto;
};

using ParametroLinha = std::variant<int64_t, std::string>;

// Condição e ordenação do chamador, com marcas "?" anônimas contadas pela posição.
class CondicaoLinhas {
  public:
    // Cada pedaço traz exatamente um valor para cada "?" que contém.
    CondicaoLinhas& acrescentar(PedacoSql pedaco,
                                std::initializer_list<ParametroLinha> parametros = {});
    const std::string& texto() const { return texto_; }
    const std::vector<ParametroLinha>& parametros() const { return parametros_; }

  private:
    std::string texto_;
    std::vector<ParametroLinha> parametros_;
};

// Uma linha listada: o lançamento com os nomes das contas e da categoria.
struct LinhaLancamento {
    static constexpr const char* nome_registro = "Lancamento";
    int64_t id = 0;
    std::string tipo;
    int64_t conta_id = 0;
    std::string conta_nome;
    std::optional<int64_t> conta_destino_id;
    std::optional<std::string> conta_destino_nome;
    std::optional<int64_t> categoria_id;
    std::optional<std::string> categoria_nome;
    std::optional<std::string> categoria_cor;
    std::string descricao;
    int64_t valor = 0;
    std::string data;
    std::optional<std::string> fatura_ref;
    int64_t parcela_num = 1;
    int64_t parcela_total = 1;
    std::optional<std::string> grupo;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("id", s.id);
        v("tipo", s.tipo, Valores(tipos_lancamento));
        v("conta_id", s.conta_id);
        v("conta_nome", s.conta_nome);
        v("conta_destino_id", s.conta_destino_id);
        v("conta_destino_nome", s.conta_destino_nome);
        v("categoria_id", s.categoria_id);
        v("categoria_nome", s.categoria_nome);
        v("categoria_cor", s.categoria_cor);
        v("descricao", s.descricao);
        v("valor", s.valor);
        v("data", s.data);
        v("fatura_ref", s.fatura_ref);
        v("parcela_num", s.parcela_num);
        v("parcela_total", s.parcela_total);
        v("grupo", s.grupo);
    }
};

// O texto completo da consulta: a parte fixa, um espaço e a condição do chamador. As colunas
// vêm na ordem dos membros de LinhaLancamento.
std::string sql_linhas(const CondicaoLinhas& condicao);

// A resposta das listagens: as linhas em texto JSON, escritas das colunas enquanto a consulta
// anda. Quem chama já fez a verificação de sessão e segura a trava do banco.
Resultado<ListaEscrita<LinhaLancamento>> listar_linhas(const Banco& banco, int64_t usuario,
                                                       const CondicaoLinhas& condicao);
