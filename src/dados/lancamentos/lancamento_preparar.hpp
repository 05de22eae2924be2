#pragma once
// As verificações e os cálculos da criação de lançamentos, sem gravar nada: a criação grava
// o que eles dão, e a simulação de compra mostra o que seria gravado.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dados/contas/conta_busca.hpp"
#include "dados/lancamentos/lancamento_criar.hpp"
#include "dados/meses.hpp"
#include "lib/sqlite/banco.hpp"

// Linhas de uma criação já verificada, uma por parcela.
struct LancamentoNovo {
    int64_t usuario = 0;
    std::string tipo;
    int64_t conta_id = 0;
    std::optional<int64_t> conta_destino_id;  // só em transferência
    std::optional<int64_t> categoria_id;      // nunca em transferência
    std::string descricao;                    // já aparada
    Data data;                                // da primeira parcela
    std::vector<int64_t> valores;             // um por parcela
    std::optional<Mes> fatura;                // da primeira parcela; vazio sem fatura
    std::optional<int64_t> recorrencia_id;
    std::optional<std::string> recorrencia_ref;
    // A importação grava só parte de uma compra (da parcela do extrato em diante): o número da
    // primeira linha gravada e o total de parcelas da compra; 0 é o número de valores.
    int64_t parcela_inicial = 1;
    int64_t parcela_total = 0;
};

// Quem chama segura a trava do banco.
Resultado<LancamentoNovo> preparar_lancamento(const Banco& banco, int64_t usuario,
                                              const LancamentoIn& l);

// O mesmo, com a conta de origem (`l.conta_id`) já buscada do usuário por quem chama: a
// importação grava milhares de linhas numa conta só.
Resultado<LancamentoNovo> preparar_lancamento(const Banco& banco, int64_t usuario,
                                              const LancamentoIn& l, const ContaBuscada& origem);
