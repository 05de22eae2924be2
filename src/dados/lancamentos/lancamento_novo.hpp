#pragma once
// Os dois passos da criação de lançamentos, separados para que quem grava muitos de uma
// vez (o gerador de dados de medição) siga as mesmas regras numa transação sua.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dados/lancamentos/lancamento_criar.hpp"
#include "dados/meses.hpp"
#include "lib/banco.hpp"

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
    std::optional<std::string> grupo;
};

// 16 dígitos hexadecimais que identificam as parcelas de uma compra.
using SorteioGrupo = std::function<std::string()>;

// Verificações e cálculos da criação, sem gravar nada; quem chama segura a trava do banco.
Resultado<LancamentoNovo> preparar_lancamento(const Banco& banco, int64_t usuario,
                                              const LancamentoIn& l,
                                              const SorteioGrupo& sortear_grupo);

// Insere as parcelas; quem chama abre e confirma a transação.
Resultado<void> inserir_parcelas(const Banco& banco, const LancamentoNovo& novo);
