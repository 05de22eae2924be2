#pragma once
// O orçamento de um mês: quanto cada categoria de saída com limite já gastou dele.
#include <cstdint>
#include <string>
#include <vector>

#include "dados/orcamentos/percentual.hpp"
#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"

struct OrcamentoCategoria {
    static constexpr const char* nome_registro = "OrcamentoCategoria";
    int64_t categoria_id = 0;
    std::string nome;
    std::string cor;
    int64_t limite = 0;
    int64_t gasto = 0;
    int64_t restante = 0;  // negativo quando passou do limite
    // Com uma casa (o lado nativo arredonda; a página só escreve) e a faixa de cor da barra.
    double percentual = 0;
    std::string faixa = faixas_orcamento[0];

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("categoria_id", s.categoria_id);
        v("nome", s.nome);
        v("cor", s.cor);
        v("limite", s.limite);
        v("gasto", s.gasto);
        v("restante", s.restante);
        v("percentual", s.percentual);
        v("faixa", s.faixa, Valores(faixas_orcamento));
    }
};

struct OrcamentoMes {
    static constexpr const char* nome_registro = "OrcamentoMes";
    std::vector<OrcamentoCategoria> categorias;
    int64_t limite_total = 0;
    int64_t gasto_total = 0;  // só das categorias com limite

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("categorias", s.categorias);
        v("limite_total", s.limite_total);
        v("gasto_total", s.gasto_total);
    }
};

// À vista para a medição: ?1 usuário. Na ordem do nome, que desempata percentuais iguais.
inline constexpr const char* sql_limites_do_usuario =
    "SELECT g.id, g.nome, g.cor, o.limite FROM orcamentos o "
    "JOIN categorias g ON g.id = o.categoria_id "
    "WHERE g.usuario_id = ?1 AND g.tipo = 'saida' ORDER BY g.nome COLLATE NOCASE, g.id";

// Cada categoria de saída com limite, do maior percentual para o menor. O gasto é o mesmo
// total que o relatório por categoria dá para o mês (a mesma leitura).
Resultado<OrcamentoMes> orcamento_mes(AppState& estado, int64_t usuario, std::string referencia);
