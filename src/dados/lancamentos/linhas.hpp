#pragma once
// Consulta de linhas de lançamentos, com os nomes das contas e da categoria, que a
// listagem e os itens de fatura compartilham: cada um escolhe por onde entrar em
// `lancamentos`, a condição e a ordem.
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

// SQL montado só de pedaços fixos, com um valor para cada marca "?" anônima, contadas pela
// posição.
class SqlMontado {
  public:
    // Cada pedaço traz exatamente um valor para cada "?" que contém.
    SqlMontado& acrescentar(PedacoSql pedaco, std::initializer_list<ParametroLinha> parametros = {});
    const std::string& texto() const { return texto_; }
    const std::vector<ParametroLinha>& parametros() const { return parametros_; }
    // Liga os valores às marcas de `c`, preparado com texto().
    void ligar(Comando& c) const;

  protected:
    std::string texto_;
    std::vector<ParametroLinha> parametros_;
};

// A consulta inteira: o usuário em ?1 e as outras marcas "?" anônimas, contadas pela posição
// a partir de ?2. Cada ramo lê as linhas do usuário por um índice escrito no texto (INDEXED
// BY), com as contas e a categoria buscadas depois (CROSS JOIN): o plano é o mesmo com
// estatísticas honestas, sem elas ou com estatísticas que enganam. Vários ramos se somam
// (UNION ALL): cada um exclui o que outro já trouxe.
class ConsultaLinhas : public SqlMontado {
  public:
    explicit ConsultaLinhas(int64_t usuario) { parametros_.emplace_back(usuario); }

    // Começa um ramo que lê `lancamentos l` pelo índice dado.
    ConsultaLinhas& ramo(PedacoSql indice);
    // Começa um ramo que lê `lancamentos l` só pelo id, sem índice nenhum: a condição do ramo
    // diz quais ids (um "l.id IN (...)").
    ConsultaLinhas& ramo_pelo_id();
    // Condição do ramo atual ou, depois do último ramo, a ordem (só por colunas de `l`).
    ConsultaLinhas& acrescentar(PedacoSql pedaco,
                                std::initializer_list<ParametroLinha> parametros = {});

  private:
    ConsultaLinhas& comecar_ramo(const char* acesso);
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
    // Parte de uma compra parcelada (tem grupo): excluir e trocar de conta valem para o grupo.
    bool parcelada = false;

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
        v("parcelada", s.parcelada);
    }
};

// A resposta das listagens: as linhas em texto JSON, escritas das colunas enquanto a consulta
// anda, na ordem dos membros de LinhaLancamento. Quem chama já fez a verificação de sessão e
// segura a trava do banco.
Resultado<ListaEscrita<LinhaLancamento>> listar_linhas(const Banco& banco,
                                                       const ConsultaLinhas& consulta);
