#pragma once
// Mostra cada medição como o Google Benchmark mostra e guarda o tempo de cada uma para a
// tabela final: comando, piso, razão e se cabe no orçamento.
#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

class Resumo : public benchmark::ConsoleReporter {
  public:
    // Um caso da tabela: "<casa>/<caso>/comando" e, quando houver, "<casa>/<caso>/texto"
    // (a resposta virada texto, como na ponte) e "<casa>/<caso>/piso".
    void esperar(std::string casa, std::string caso, double limite_ms);
    void ReportRuns(const std::vector<Run>& runs) override;
    void imprimir(std::ostream& saida) const;

  private:
    struct Linha {
        std::string casa, caso;
        double limite_ms;
    };
    std::vector<Linha> linhas_;
    std::map<std::string, double> ms_;  // mediana quando houve repetições
    int repeticoes_ = 1;
};
