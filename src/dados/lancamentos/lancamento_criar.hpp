#pragma once
// Operação única de criação de lançamentos: o comando `lancamento_criar`, que também grava o
// pagamento de fatura.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dados/lancamentos/tipos.hpp"
#include "lib/contrato/contrato.hpp"
#include "lib/estado.hpp"
#include "lib/sqlite/banco.hpp"

struct LancamentoNovo;  // lancamento_preparar.hpp

struct LancamentoIn {
    static constexpr const char* nome_registro = "LancamentoIn";
    std::string tipo;
    int64_t conta_id = 0;
    std::optional<int64_t> conta_destino_id;
    std::optional<int64_t> categoria_id;
    std::string descricao;
    int64_t valor = 0;
    std::string data;
    std::optional<Uint32> parcelas;
    std::optional<std::string> fatura_ref;
    std::optional<int64_t> recorrencia_id;
    std::optional<std::string> recorrencia_ref;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("tipo", s.tipo, Valores(tipos_lancamento));
        v("conta_id", s.conta_id);
        v("conta_destino_id", s.conta_destino_id);
        v("categoria_id", s.categoria_id);
        v("descricao", s.descricao);
        v("valor", s.valor);
        v("data", s.data);
        v("parcelas", s.parcelas);
        v("fatura_ref", s.fatura_ref);
        v("recorrencia_id", s.recorrencia_id);
        v("recorrencia_ref", s.recorrencia_ref);
    }
};

// Pega a trava do banco: quem chama não a segura. Grava todas as parcelas ou nenhuma.
Resultado<Nulo> lancamento_criar(AppState& estado, int64_t usuario, const LancamentoIn& l);

// As linhas de uma criação já preparada, uma por parcela; `grupo` liga as parcelas de uma mesma
// compra. Quem chama segura a trava do banco e abre e confirma a transação (o gerador da casa
// de medição grava a história inteira numa só).
Resultado<void> inserir_parcelas(const Banco& banco, const LancamentoNovo& novo,
                                 const std::optional<std::string>& grupo);

// O mesmo INSERT preparado uma vez para muitas criações na mesma chamada (a importação grava
// milhares de linhas; preparar de novo a cada uma custava mais que gravá-la).
class InsercaoParcelas {
  public:
    explicit InsercaoParcelas(const Banco& banco);
    // Responde os ids das linhas gravadas, na ordem das parcelas.
    Resultado<std::vector<int64_t>> inserir(const LancamentoNovo& novo, const std::optional<std::string>& grupo);

  private:
    const Banco& banco_;
    Comando c_;
};
