#pragma once
// O que se mede em cada casa: cada comando de leitura com os argumentos que a interface
// mandaria e as consultas que ele roda, para o piso.
#include <functional>
#include <string>
#include <vector>

#include "medir/casa_medida.hpp"
#include "medir/piso.hpp"

struct CasoLeitura {
    std::string comando;
    std::string argumentos;  // JSON em texto, como chega pela ponte
    std::vector<Consulta> piso;
};

// O nome vem antes da casa aberta, para registrar as medições sem gerar arquivo nenhum.
struct ReceitaCaso {
    std::string nome;
    std::function<CasoLeitura(const CasaMedida&)> montar;
    bool listagem = false;  // lista de linhas: vale a razão sobre o piso, não o tempo
    // Limite próprio na casa de um milhão, para o que cresce com as parcelas ainda abertas e
    // não com o histórico (0: o limite da casa).
    double limite_estresse_ms = 0;
};

// O mês medido é o último completo antes de hoje; o ano, o de hoje.
std::vector<ReceitaCaso> receitas_de_leitura();

// Uma compra de 12 parcelas no primeiro cartão.
std::string compra_parcelada(const CasaMedida& casa);
