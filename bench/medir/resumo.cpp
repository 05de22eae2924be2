/*
 * Collects benchmark times while they are printed to the console, then prints a table that
 * compares each command with its baseline and its budget. Cases are declared through esperar,
 * ReportRuns fills the times by benchmark name, and imprimir joins the two, so it must come last.
 * The join works only if benchmarks are named "casa/caso/comando" and "casa/caso/piso".
 */
#include "medir/resumo.hpp"

#include <cstdio>

namespace {

// Até 1,2 vez o mesmo SQL rodado direto.
constexpr double razao_maxima = 1.2;

std::string ms(const std::map<std::string, double>& tempos, const std::string& nome) {
    auto it = tempos.find(nome);
    if (it == tempos.end()) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", it->second);
    return buf;
}

}  // namespace

void Resumo::esperar(std::string casa, std::string caso, Orcamento orcamento) {
    linhas_.push_back({std::move(casa), std::move(caso), orcamento});
}

void Resumo::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
        if (r.error_occurred) continue;
        bool repetida = r.repetitions > 1;
        // With repetitions only the aggregates pass, and the next check keeps the median; without
        // them, the single plain run passes.
        if (repetida != (r.run_type == Run::RT_Aggregate)) continue;
        if (repetida && r.aggregate_name != "median") continue;
        repeticoes_ = static_cast<int>(r.repetitions);
        // The multiplier is the number of units per second, so 2500 microseconds becomes 2500 *
        // 1000 / 1000000 = 2.5 ms.
        ms_[r.run_name.function_name] =
            r.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
}

void Resumo::imprimir(std::ostream& saida) const {
    saida << "\nResumo ("
          << (repeticoes_ > 1 ? "mediana de " + std::to_string(repeticoes_) + " repetições"
                              : "uma repetição")
          << ", tempo real por chamada em ms; razão = comando / piso)\n";
    char buf[256];
    std::snprintf(buf, sizeof buf, "%-9s %-26s %10s %10s %7s  %s\n", "casa", "caso", "comando",
                  "piso", "razao", "situacao");
    saida << buf;
    for (const auto& l : linhas_) {
        auto base = l.casa + "/" + l.caso + "/";
        auto comando = ms_.find(base + "comando");
        // A declared case with no recorded time, such as one that failed or was filtered out, gets
        // no row.
        if (comando == ms_.end()) continue;
        auto piso = ms_.find(base + "piso");
        std::string situacao;
        if (l.orcamento.limite_ms > 0 && comando->second > l.orcamento.limite_ms)
            situacao =
                "acima de " + std::to_string(static_cast<int>(l.orcamento.limite_ms)) + " ms";
        std::string razao = "-";
        if (piso != ms_.end()) {
            double r = comando->second / piso->second;
            std::snprintf(buf, sizeof buf, "%.2fx", r);
            razao = buf;
            // A command at 3.0 ms over a baseline of 2.4 ms gives 1.25x and is flagged. This may
            // add to a time limit message already set.
            if (l.orcamento.razao && r > razao_maxima)
                situacao += situacao.empty() ? "acima de 1,2x o piso" : "; acima de 1,2x o piso";
        }
        if (situacao.empty())
            situacao = l.orcamento.limite_ms > 0 || l.orcamento.razao ? "ok" : "-";
        std::snprintf(buf, sizeof buf, "%-9s %-26s %10s %10s %7s  %s\n", l.casa.c_str(),
                      l.caso.c_str(), ms(ms_, base + "comando").c_str(),
                      ms(ms_, base + "piso").c_str(), razao.c_str(), situacao.c_str());
        saida << buf;
    }
}
