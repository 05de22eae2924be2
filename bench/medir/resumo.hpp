#pragma once
// Mostra cada medição como o Google Benchmark mostra e guarda o tempo de cada uma para a
// tabela final: comando, piso, razão e se cabe no orçamento.
#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// O que um caso tem de cumprir: um tempo (as leituras que somam), a razão sobre o piso (as
// listas de linhas, que crescem com as linhas devolvidas) ou nada (as escritas, só medidas).
struct Orcamento {
    double limite_ms = 0;  // 0: sem limite de tempo
    bool razao = false;
};

class Resumo : public benchmark::ConsoleReporter {
  public:
    // Um caso da tabela: "<casa>/<caso>/comando" e, quando houver, "<casa>/<caso>/piso".
    void esperar(std::string casa, std::string caso, Orcamento orcamento);
    void ReportRuns(const std::vector<Run>& runs) override;
    void imprimir(std::ostream& saida) const;

  private:
    struct Linha {
        std::string casa, caso;
        Orcamento orcamento;
    };
    std::vector<Linha> linhas_;
    std::map<std::string, double> ms_;  // mediana quando houve repetições
    int repeticoes_ = 1;
};
