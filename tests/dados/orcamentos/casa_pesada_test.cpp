// O gasto do orçamento contra o relatório por categoria, na casa pesada das medições (60 000
// lançamentos em dez anos, gerados pelas regras dos comandos).
#include <random>
#include <string>

#include "apoio/comandos.hpp"
#include "gerador/casa.hpp"

namespace {

class OrcamentoCasaPesada : public TesteComandos {
  protected:
    // The generated database has to be in place before the base SetUp runs, because the session
    // opened afterwards uses an id that exists only in that data.
    void SetUp() override {
        auto dados = pasta.caminho() / "dados";
        std::filesystem::create_directories(dados);
        auto r = gerar_casa({dados / "zeviduzo.db", 60000, 1, hoje_da_casa});
        ASSERT_TRUE(r) << r.error().texto;
        marina = r->usuarios.front().id;
        TesteComandos::SetUp();
        entrar(marina);
    }
    int64_t marina = 0;
};

TEST_F(OrcamentoCasaPesada, GastoIgualAoRelatorioEmMesesSorteados) {
    // A fixed seed repeats the same limits and months on every run, and plain remainders keep them
    // equal across standard libraries.
    std::mt19937_64 acaso(28);
    auto saidas = linhas(*estado, "SELECT id FROM categorias WHERE usuario_id = ?1 AND tipo = "
                                  "'saida' ORDER BY id",
                         {marina});
    ASSERT_GE(saidas.size(), 11u);
    // Limits run from 10000 to 309999. Zero must not occur: it would remove the limit, and the
    // category would vanish from the month.
    for (const auto& c : saidas)
        ok("orcamento_salvar",
           {{"o", {{"categoria_id", c["id"]}, {"limite", 10000 + acaso() % 300000}}}});

    for (int rodada = 0; rodada < 24; ++rodada) {
        int ano = 2017 + static_cast<int>(acaso() % 10);
        int mes = 1 + static_cast<int>(acaso() % 12);
        char ref[8];
        std::snprintf(ref, sizeof ref, "%04d-%02d", ano, mes);
        std::string inicio = std::string(ref) + "-01";
        // Day 31 serves for every month, because dates in this form sort as text and no real day
        // of the month comes after it.
        std::string fim = std::string(ref) + "-31";
        auto orcamento = ok("orcamento_mes", {{"referencia", ref}});
        auto relatorio =
            ok("rel_categorias", {{"inicio", inicio}, {"fim", fim}, {"tipo", "saida"}});
        ASSERT_EQ(orcamento["categorias"].size(), saidas.size()) << ref;
        int64_t soma = 0;
        for (const auto& c : orcamento["categorias"]) {
            // A category without spending may be absent from the report; its budget must then show
            // zero.
            int64_t esperado = 0;
            for (const auto& t : relatorio)
                if (t["categoria_id"] == c["categoria_id"]) esperado = t["total"];
            EXPECT_EQ(c["gasto"], esperado) << ref << " " << c["nome"];
            soma += esperado;
        }
        EXPECT_EQ(orcamento["gasto_total"], soma) << ref;
        // Keeps a month without spending from passing on zeros alone.
        EXPECT_GT(soma, 0) << ref;
    }
}

}  // namespace
