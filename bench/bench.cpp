// marvu-bench: comandos pela superfície (JSON dentro, JSON fora) contra o mesmo SQL direto.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string_view>

#include "dados/superficie.hpp"
#include "despacho/comando.hpp"
#include "medir/casos.hpp"
#include "medir/importacao.hpp"
#include "medir/resumo.hpp"

namespace {

// One house size to measure. The registered lambdas hold a reference to it, so an instance has to
// live until the last benchmark has run.
struct Tamanho {
    const char* casa;
    int64_t lancamentos;
    double limite_ms;  // das leituras que não são listas de linhas
};

// Static storage keeps these elements valid for the lambdas that refer to them. Order matters:
// registrar compares against tamanhos[0] to decide which house also gets the backup_exportar case.
constexpr Tamanho tamanhos[] = {{"pesada", 60000, 5}, {"estresse", 1000000, 5}};

// Pasta apagada no fim, com as cópias que as medições de escrita alteram.
class PastaDescartavel {
  public:
    PastaDescartavel() {
        // mkdtemp writes the final name over the X characters in place, so it needs a mutable
        // buffer. caminho_ is set only when the folder was created, and the destructor relies on
        // that.
        std::string modelo = (std::filesystem::temp_directory_path() / "marvu-bench-XXXXXX");
        if (mkdtemp(modelo.data())) caminho_ = modelo;
    }
    ~PastaDescartavel() {
        // The error_code overload keeps remove_all from throwing inside a destructor.
        std::error_code ec;
        if (!caminho_.empty()) std::filesystem::remove_all(caminho_, ec);
    }
    const std::filesystem::path& caminho() const { return caminho_; }

  private:
    std::filesystem::path caminho_;
};

// Casas abertas na primeira medição que as usa (fora do tempo medido), para que filtrar
// uma casa não gere o arquivo da outra.
class Casas {
  public:
    // Reads and writes have separate maps, so one house can be open twice: on the cached file here
    // and on its copy in escrita. Benchmarks that use this one share the instance and must not
    // write to it.
    Resultado<CasaMedida*> leitura(const Tamanho& t) { return obter(leituras_, t, false); }
    // Uma cópia do arquivo, para que as escritas não mudem o cache.
    Resultado<CasaMedida*> escrita(const Tamanho& t) { return obter(escritas_, t, true); }
    const std::filesystem::path& pasta() const { return pasta_.caminho(); }

  private:
    using Mapa = std::map<std::string, std::unique_ptr<CasaMedida>>;
    // Opens a house once and hands out the same pointer afterwards. The unique_ptr keeps that
    // address stable while the map grows. A failure is returned without being stored, so the next
    // benchmark that asks tries again.
    Resultado<CasaMedida*> obter(Mapa& mapa, const Tamanho& t, bool copia) {
        if (auto it = mapa.find(t.casa); it != mapa.end()) return it->second.get();
        auto arquivo = arquivo_da_casa(t.lancamentos);
        if (!arquivo) return std::unexpected(arquivo.error());
        if (copia) {
            auto destino = pasta_.caminho() / t.casa / "zeviduzo.db";
            std::error_code ec;
            // Only the result of copy_file is tested, since a folder that could not be created
            // makes the copy fail as well.
            std::filesystem::create_directories(destino.parent_path(), ec);
            std::filesystem::copy_file(*arquivo, destino,
                                       std::filesystem::copy_options::overwrite_existing, ec);
            if (ec) return falha(texto_erro_sistema(ec.value()));
            *arquivo = destino;
        }
        auto casa = abrir_casa(t.casa, t.lancamentos, *arquivo);
        if (!casa) return std::unexpected(casa.error());
        // The entry is created only after the house has opened. Creating it earlier would leave a
        // null pointer behind on failure, and find would return it next time.
        auto& lugar = mapa[t.casa];
        lugar = std::make_unique<CasaMedida>(std::move(*casa));
        return lugar.get();
    }
    // Declared before the maps because members are destroyed in reverse order: the open copies go
    // first, then the folder that holds them.
    PastaDescartavel pasta_;
    Mapa leituras_, escritas_;
};

// Used by the benchmark lambdas, which run long after the functions that register them have
// returned. The temporary folder lives from static initialization until after main ends.
Casas casas;
Registro registro;

// Chamadas pela superfície até o fim: o texto da resposta, como a ponte o manda à página.
void medir_comando(benchmark::State& st, CasaMedida& casa, const std::string& comando,
                   const std::string& argumentos) {
    // One call outside the timed loop, to stop with the response text as the error if the command
    // fails. For a command that writes, this call also writes once more than the counted
    // iterations.
    auto primeira = executar_comando(*casa.estado, registro, comando,
                                     objeto_json(argumentos).value_or(Json()));
    if (primeira.situacao != Resposta::Situacao::ok) {
        st.SkipWithError(primeira.texto.c_str());
        return;
    }
    // The arguments are parsed again in each iteration, so the cost of reading the JSON is part of
    // the measured time. The result is not checked here; only the first call is.
    for (auto _ : st) {
        auto r = executar_comando(*casa.estado, registro, comando,
                                  objeto_json(argumentos).value_or(Json()));
        benchmark::DoNotOptimize(r.texto.data());
    }
}

// Runs the direct SQL of a case. The lock is taken once and held through the whole loop, so its
// cost stays out of the measured time.
void medir_piso(benchmark::State& st, CasaMedida& casa, const std::vector<Consulta>& piso) {
    auto db = casa.estado->db.travar();
    if (!db) {
        st.SkipWithError(db.error().texto.c_str());
        return;
    }
    int64_t linhas = 0;
    for (auto _ : st) {
        // Reset in each iteration so that the counter shows the rows of one pass. Two queries
        // giving 100 rows and 1 row report 101, however many iterations run.
        linhas = 0;
        for (const auto& consulta : piso) {
            auto r = rodar_piso((*db)->bruto(), consulta);
            if (!r) {
                // SkipWithError does not leave the loop by itself, so the return is needed.
                st.SkipWithError(r.error().texto.c_str());
                return;
            }
            linhas += *r;
        }
    }
    st.counters["linhas"] = static_cast<double>(linhas);
}

// Um comando que grava, medido numa cópia do arquivo da casa.
void registrar_escrita(Resumo& resumo, const Tamanho& t, const char* caso, const char* comando,
                       std::string (*argumentos)(const CasaMedida&)) {
    // Writes have no direct SQL counterpart here, so they are expected with a default Orcamento
    // and only the comando form is registered. argumentos is a plain function pointer, so a lambda
    // passed for it cannot capture anything.
    resumo.esperar(t.casa, caso, {});
    benchmark::RegisterBenchmark((std::string(t.casa) + "/" + caso + "/comando").c_str(),
                                 [&t, comando, argumentos](benchmark::State& st) {
                                     // The copy is made and opened on first use, before the timed
                                     // loop begins. Later write cases of the same house get the
                                     // same copy, with the rows already added to it.
                                     auto c = casas.escrita(t);
                                     if (!c) return st.SkipWithError(c.error().texto.c_str());
                                     medir_comando(st, **c, comando, argumentos(**c));
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// Registers each reading recipe twice, as comando and as piso, under names such as
// pesada/receita/piso. Nothing is opened here; the houses open when the benchmarks run.
void registrar(Resumo& resumo, const Tamanho& t) {
    std::string casa = t.casa;
    for (const auto& receita : receitas_de_leitura()) {
        // The recipe's own limit counts only from 1000000 rows up and only when it is positive. A
        // recipe with 20 gets 20 ms in estresse but 5 ms in pesada; one with 0 gets 5 ms in both.
        double limite = t.lancamentos >= 1000000 && receita.limite_estresse_ms > 0
                            ? receita.limite_estresse_ms
                            : t.limite_ms;
        // A listagem is given razao in place of a time limit, so the limite computed above is not
        // used for it.
        resumo.esperar(casa, receita.nome,
                       receita.listagem ? Orcamento{.razao = true} : Orcamento{limite});
        for (const char* forma : {"comando", "piso"}) {
            auto nome = casa + "/" + receita.nome + "/" + forma;
            // Points at a string literal, so the copy captured by the lambda stays valid after the
            // loop ends.
            std::string_view f = forma;
            // receita is captured by copy because the loop variable is gone when the benchmark
            // runs; t can be a reference because it is an element of tamanhos.
            benchmark::RegisterBenchmark(nome.c_str(),
                                         [&t, receita, f](benchmark::State& st) {
                                             auto c = casas.leitura(t);
                                             if (!c)
                                                 return st.SkipWithError(c.error().texto.c_str());
                                             // Built from the open house, outside the timed loop.
                                             // The same case supplies the command with its
                                             // arguments and the queries of the piso form.
                                             auto caso = receita.montar(**c);
                                             if (f == "piso")
                                                 medir_piso(st, **c, caso.piso);
                                             else
                                                 medir_comando(st, **c, caso.comando,
                                                               caso.argumentos);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    // The first name is the label in the results, the second the command that runs.
    registrar_escrita(resumo, t, "lancamento_criar_12x", "lancamento_criar", compra_parcelada);
    // A exportação só na casa pesada: é o arquivo de quem usa o programa de verdade.
    if (t.lancamentos == tamanhos[0].lancamentos)
        registrar_escrita(resumo, t, "backup_exportar", "backup_exportar", [](const CasaMedida&) {
            // Evaluated once per benchmark run, so all its iterations export to the same path. It
            // reads the global casas because it cannot capture.
            return Json{{"caminho", (casas.pasta() / "backup.db").string()}}.dump();
        });
}

// A busca em toda a história: primeira página, contagem e somas de textos de uma letra a uma
// frase, com e sem filtros. "aurora" (o banco principal e a poupança de marina) acha perto de
// 40% das linhas; "iptu", uma por mês.
struct CasoBusca {
    const char* nome;
    const char* busca;  // o objeto `b`, em JSON
};

// Each busca is inserted as it stands into the request, so it must be valid JSON. valor_min is in
// centavos: the 10000 of busca_aurora_saida_100 is 100.00.
constexpr CasoBusca casos_de_busca[] = {
    {"busca_tudo", R"({})"},
    {"busca_a", R"({"texto": "a"})"},
    {"busca_ip", R"({"texto": "ip"})"},
    {"busca_iptu", R"({"texto": "iptu"})"},
    {"busca_aurora", R"({"texto": "aurora"})"},
    {"busca_aurora_saida_100", R"({"texto": "aurora", "tipo": "saida", "valor_min": 10000})"},
    {"busca_frase", R"({"texto": "restaurante sabor caseiro"})"},
    {"busca_mercado_2020", R"({"texto": "merc", "inicio": "2020-01-01", "fim": "2020-12-31"})"},
    {"busca_nada", R"({"texto": "zzzz"})"},
    {"busca_valor", R"({"valor_min": 100000})"},
};

void registrar_busca(Resumo& resumo, const Tamanho& t) {
    for (const auto& caso : casos_de_busca) {
        resumo.esperar(t.casa, caso.nome, Orcamento{50});
        // For busca_ip this gives {"b": {"texto": "ip"}, "limite": 100}. The string is captured by
        // copy because it ends with this pass of the loop.
        std::string args = std::string(R"({"b": )") + caso.busca + R"(, "limite": 100})";
        benchmark::RegisterBenchmark((std::string(t.casa) + "/" + caso.nome + "/comando").c_str(),
                                     [&t, args](benchmark::State& st) {
                                         auto c = casas.leitura(t);
                                         if (!c) return st.SkipWithError(c.error().texto.c_str());
                                         medir_comando(st, **c, "lancamentos_buscar", args);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

// Um extrato de 10 000 linhas: a leitura com a prévia (o que a pessoa espera ao escolher o
// arquivo) e a confirmação (o botão Importar), cada uma pela superfície. A confirmação grava numa
// cópia da casa, e cada rodada grava 10 000 linhas novas.
constexpr int linhas_do_extrato = 10000;

// Writes the file the first time a measurement asks for it and reuses it afterwards. It lives in
// the temporary folder, so each execution of the program generates it again.
Resultado<std::string> extrato_medido() {
    auto arquivo = casas.pasta() / "extrato.ofx";
    if (!std::filesystem::exists(arquivo))
        if (auto r = gravar_extrato_ofx(arquivo, linhas_do_extrato); !r)
            return std::unexpected(r.error());
    return arquivo.string();
}

Resultado<std::string> fatura_medida() {
    auto arquivo = casas.pasta() / "fatura.ofx";
    if (!std::filesystem::exists(arquivo))
        if (auto r = gravar_fatura_ofx(arquivo, linhas_do_extrato); !r)
            return std::unexpected(r.error());
    return arquivo.string();
}

// De onde vem cada medição da importação: o extrato do banco ou a fatura do cartão.
struct ExtratoMedido {
    // Start of the case name; _ler_previa or _confirmar is appended to it.
    const char* nome;
    // A function instead of a path, so the file is generated only if a measurement that needs it
    // really runs.
    Resultado<std::string> (*arquivo)();
    const char* tipo_da_conta;
};
constexpr ExtratoMedido extrato_do_banco{"importar", &extrato_medido, "banco"};
constexpr ExtratoMedido fatura_do_cartao{"importar_cartao", &fatura_medida, "cartao"};

// Runs a command and turns any response other than ok into an error carrying the response text, so
// callers can chain steps.
Resultado<std::string> responder(CasaMedida& casa, const char* comando, const std::string& args) {
    auto r = executar_comando(*casa.estado, registro, comando, objeto_json(args).value_or(Json()));
    if (r.situacao != Resposta::Situacao::ok) return falha(r.texto);
    return r.texto;
}

// O pedido de importar_ler e o de importar_previa com as linhas lidas.
Resultado<std::pair<std::string, std::string>> pedidos_de_leitura(CasaMedida& casa,
                                                                  const ExtratoMedido& e) {
    auto arquivo = e.arquivo();
    if (!arquivo) return std::unexpected(arquivo.error());
    auto conta = conta_do_extrato(casa, e.tipo_da_conta);
    if (!conta) return std::unexpected(conta.error());
    auto ler = Json{{"caminho", *arquivo}}.dump();
    // importar_ler really runs once here, because the request for importar_previa is built from
    // its answer and from the chosen account.
    auto lida = responder(casa, "importar_ler", ler);
    if (!lida) return std::unexpected(lida.error());
    auto previa = pedido_de_previa(*lida, *conta);
    if (!previa) return std::unexpected(previa.error());
    return std::pair{ler, *previa};
}

void registrar_leitura_e_previa(Resumo& resumo, const Tamanho& t, const ExtratoMedido& e) {
    auto nome = std::string(e.nome) + "_ler_previa";
    resumo.esperar(t.casa, nome, Orcamento{300});
    benchmark::RegisterBenchmark((std::string(t.casa) + "/" + nome + "/comando").c_str(),
                                 [&t, &e](benchmark::State& st) {
                                     auto c = casas.leitura(t);
                                     if (!c) return st.SkipWithError(c.error().texto.c_str());
                                     // Done before the loop, so generating the file and building
                                     // both requests stay out of the time.
                                     auto pedidos = pedidos_de_leitura(**c, e);
                                     if (!pedidos) return st.SkipWithError(pedidos.error().texto.c_str());
                                     // One iteration is the sum of both commands, and the 300 ms
                                     // budget covers the two together.
                                     for (auto _ : st) {
                                         auto lida = responder(**c, "importar_ler", pedidos->first);
                                         // Uses the request prepared before the loop, not the
                                         // answer just read; lida is only checked for success.
                                         auto previa = responder(**c, "importar_previa", pedidos->second);
                                         if (!lida || !previa) return st.SkipWithError("importação");
                                         benchmark::DoNotOptimize(previa->data());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// Um extrato de banco confirma em 1 s; a fatura de cartão, com parcelas, em 2 s.
void registrar_confirmacao(Resumo& resumo, const Tamanho& t, const ExtratoMedido& e,
                           double orcamento) {
    auto nome = std::string(e.nome) + "_confirmar";
    resumo.esperar(t.casa, nome, Orcamento{orcamento});
    benchmark::RegisterBenchmark(
        (std::string(t.casa) + "/" + nome + "/comando").c_str(), [&t, &e](benchmark::State& st) {
            auto c = casas.escrita(t);
            if (!c) return st.SkipWithError(c.error().texto.c_str());
            auto conta = conta_do_extrato(**c, e.tipo_da_conta);
            auto pedidos = pedidos_de_leitura(**c, e);
            if (!conta || !pedidos) return st.SkipWithError("extrato da medição");
            // The preview runs once, outside the time, to obtain the rows that each confirmation
            // sends.
            auto previa = responder(**c, "importar_previa", pedidos->second);
            if (!previa) return st.SkipWithError(previa.error().texto.c_str());
            auto linhas = linhas_da_previa(*previa);
            if (!linhas) return st.SkipWithError(linhas.error().texto.c_str());
            // The library may call this function several times, for calibration and for
            // repetitions, on the same copy of the house. Being static, the number goes on: if one
            // call used 1 to 3, the next starts at 4 and no lote is repeated.
            static int lote = 0;
            for (auto _ : st) {
                // Building a request with all the rows is not part of the confirmation, so the
                // clock stops meanwhile.
                st.PauseTiming();
                auto pedido = pedido_de_confirmacao(*linhas, *conta, ++lote);
                st.ResumeTiming();
                auto r = responder(**c, "importar_confirmar", pedido);
                if (!r) return st.SkipWithError(r.error().texto.c_str());
            }
        })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

void registrar_importacao(Resumo& resumo, const Tamanho& t) {
    registrar_leitura_e_previa(resumo, t, extrato_do_banco);
    registrar_confirmacao(resumo, t, extrato_do_banco, 1000);
    registrar_leitura_e_previa(resumo, t, fatura_do_cartao);
    registrar_confirmacao(resumo, t, fatura_do_cartao, 2000);
}

// Matches by prefix so that an option is found together with its value: --benchmark_repetitions=3
// counts as present and suppresses the default of 5.
bool tem_opcao(int argc, char** argv, std::string_view prefixo) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with(prefixo)) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Medianas de 5 repetições curtas, a menos que a linha de comando diga outra coisa.
    std::vector<char*> args(argv, argv + argc);
    // These strings need names because args keeps raw pointers into them, and Initialize reads
    // through those pointers.
    std::string repeticoes = "--benchmark_repetitions=5";
    std::string so_agregados = "--benchmark_report_aggregates_only=true";
    std::string tempo = "--benchmark_min_time=0.2";
    if (!tem_opcao(argc, argv, "--benchmark_repetitions")) {
        args.push_back(repeticoes.data());
        // Tested only when the default repetitions are in use. Someone who chooses the repetitions
        // also decides whether single results are shown.
        if (!tem_opcao(argc, argv, "--benchmark_report_aggregates_only"))
            args.push_back(so_agregados.data());
    }
    if (!tem_opcao(argc, argv, "--benchmark_min_time")) args.push_back(tempo.data());
    int n = static_cast<int>(args.size());
    // Initialize removes the options it knows and lowers n, so whatever is left after the program
    // name is an unknown option and ends the program with 1.
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;

    // Must come before the run, because every command is executed through this registro.
    registrar_comandos(registro);
    // Collects the expected cases during registration, then receives the results as reporter, and
    // prints only after the run.
    Resumo resumo;
    for (const auto& t : tamanhos) registrar(resumo, t);
    for (const auto& t : tamanhos) registrar_importacao(resumo, t);
    for (const auto& t : tamanhos) registrar_busca(resumo, t);
    benchmark::RunSpecifiedBenchmarks(&resumo);
    resumo.imprimir(std::cout);
    benchmark::Shutdown();
    return 0;
}
