// Os planos das leituras não dependem de `sqlite_stat1`. Cada comando de leitura roda numa casa
// gerada pequena (o mesmo gerador das medições) e o SQL que ele mesmo prepara é capturado pelo
// sqlite3_trace_v2; o EXPLAIN QUERY PLAN de cada consulta tem de entrar em `lancamentos` pelos
// índices esperados e nunca percorrer inteira uma tabela que cresce com a história, sem
// estatísticas, com as honestas e com linhas forjadas.
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "apoio/comandos.hpp"
#include "gerador/casa.hpp"

namespace {

// Roda depois de um ANALYZE honesto; em seguida, ANALYZE sqlite_schema recarrega o que ficou.
struct Estatisticas {
    const char* nome;
    const char* sql;
};

void PrintTo(const Estatisticas& e, std::ostream* saida) {
    *saida << e.nome;
}

const Estatisticas estatisticas[] = {
    {"sem_estatisticas", "DELETE FROM sqlite_stat1"},
    {"honestas", "SELECT 1"},
    // Cada índice parece achar uma linha só: todos atraem o planejador.
    {"cada_indice_acha_uma_linha", "UPDATE sqlite_stat1 SET stat = '1000000 1 1 1 1 1'"},
    // Cada índice parece achar todas: percorrer a tabela parece custar o mesmo que ele.
    {"cada_indice_acha_todas",
     "UPDATE sqlite_stat1 SET stat = '1000000 1000000 1000000 1000000 1000000 1000000'"},
    // Colhidas num arquivo quase vazio: toda tabela parece ter uma linha.
    {"de_um_arquivo_quase_vazio", "UPDATE sqlite_stat1 SET stat = '1 1 1 1 1 1'"},
};

// Tabelas que crescem com a história: nenhuma leitura as percorre inteiras.
const std::set<std::string> tabelas_da_historia{"lancamentos", "saldo_dia", "saldo_conta",
                                                "fatura_soma", "resumo_dia"};

// A tabela de cada nome que aparece no plano ("lancamentos l INDEXED BY ..." → l: lancamentos).
std::map<std::string, std::string> tabelas_por_nome(const std::string& sql) {
    static const std::regex de(R"(\b(?:FROM|JOIN)\s+(\w+)(?:\s+(?:AS\s+)?(\w+))?)");
    static const std::set<std::string> palavras{"INDEXED", "CROSS", "LEFT",  "JOIN",  "WHERE",
                                                "ON",      "ORDER", "GROUP", "UNION", "LIMIT"};
    std::map<std::string, std::string> tabelas;
    for (std::sregex_iterator it(sql.begin(), sql.end(), de), fim; it != fim; ++it) {
        std::string tabela = (*it)[1], nome = (*it)[2];
        if (nome.empty() || palavras.contains(nome)) nome = tabela;
        tabelas[nome] = tabela;
    }
    return tabelas;
}

// O SQL de cada consulta que o comando roda, uma vez cada.
int guardar_sql(unsigned, void* contexto, void*, void* texto) {
    auto& sqls = *static_cast<std::vector<std::string>*>(contexto);
    std::string sql = static_cast<const char*>(texto);
    if (!sql.starts_with("--") && std::ranges::find(sqls, sql) == sqls.end()) sqls.push_back(sql);
    return 0;
}

struct Caso {
    std::string comando;
    Json args;
    // Índices de `lancamentos` no plano, com as colunas buscadas, como o EXPLAIN os escreve.
    std::set<std::string> indices;
};

class Planos : public TesteComandos, public ::testing::WithParamInterface<Estatisticas> {
  protected:
    static void SetUpTestSuite() {
        modelo_ = std::make_unique<PastaTemporaria>();
        auto r = gerar_casa({modelo_->caminho() / "zeviduzo.db", 3000, 1, hoje_da_casa});
        ASSERT_TRUE(r) << r.error().texto;
    }
    static void TearDownTestSuite() { modelo_.reset(); }

    void SetUp() override {
        auto dados = pasta.caminho() / "dados";
        std::filesystem::create_directories(dados);
        std::filesystem::copy_file(modelo_->caminho() / "zeviduzo.db", dados / "zeviduzo.db");
        TesteComandos::SetUp();
        estado->hoje_fixo = escrever_data(hoje_da_casa);
        usuario = std::stoll(valor(*estado, "SELECT MIN(id) FROM usuarios"));
        auto id = [&](const char* sql) { return std::stoll(valor(*estado, sql, {usuario})); };
        cartao = id("SELECT MIN(id) FROM contas WHERE usuario_id = ?1 AND tipo = 'cartao'");
        banco = id("SELECT MIN(id) FROM contas WHERE usuario_id = ?1 AND tipo = 'banco'");
        categoria = id("SELECT MIN(id) FROM categorias WHERE usuario_id = ?1 AND tipo = 'saida'");
        entrar(usuario);
        // Abrir o arquivo já colhe estatísticas que faltem: as da vez vêm depois.
        executar(*estado, std::string("ANALYZE; ") + GetParam().sql + "; ANALYZE sqlite_schema;");
    }

    std::vector<Caso> casos() const {
        const std::string mes_usuario_data =
            "ix_lanc_usuario_data (usuario_id=? AND data>? AND data<?)";
        const Json mes{{"inicio", "2026-11-01"}, {"fim", "2026-11-30"}};
        Json mes_com_tudo = mes;
        mes_com_tudo.update({{"conta_id", cartao},
                             {"categoria_id", categoria},
                             {"tipo", "saida"},
                             {"texto", "mercado"}});
        return {
            {"contas_listar", {{"todas", true}}, {}},
            {"categorias_listar", Json::object(), {}},
            {"lancamentos_listar", {{"f", mes}}, {mes_usuario_data}},
            {"lancamentos_listar", {{"f", mes_com_tudo}}, {mes_usuario_data}},
            {"lancamentos_listar",
             {{"f", {{"inicio", "2026-11-01"}}}},
             {"ix_lanc_usuario_data (usuario_id=? AND data>?)"}},
            {"lancamentos_listar",
             {{"f", Json::object()}},
             {"ix_lanc_usuario_data (usuario_id=?)"}},
            // Uma conta sem período: as linhas dela, não a história do usuário.
            {"lancamentos_listar",
             {{"f", {{"conta_id", banco}, {"texto", "mercado"}}}},
             {"ix_lanc_conta (conta_id=?)", "ix_lanc_destino (conta_destino_id=?)"}},
            {"fatura_itens",
             {{"cartao", cartao}, {"referencia", "2026-11"}},
             {"ix_lanc_fatura (conta_id=? AND fatura_ref=?)",
              "ix_lanc_destino (conta_destino_id=?)"}},
            {"faturas_listar", {{"cartao", cartao}}, {}},
            {"compromissos_futuros",
             Json::object(),
             {"ix_lanc_andamento (conta_id=? AND tipo=? AND fatura_ref>?)"}},
            {"simular_compra",
             {{"s",
               {{"cartao_id", cartao},
                {"valor", 120000},
                {"parcelas", 6},
                {"data", "2026-12-15"}}}},
             {}},
            {"recorrencias_listar",
             {{"referencia", "2026-11"}},
             {"ix_lanc_recorrencia (recorrencia_id=? AND recorrencia_ref=?)"}},
            {"rel_totais", mes, {}},
            {"rel_categorias",
             {{"inicio", "2026-01-01"}, {"fim", "2026-12-31"}, {"tipo", "saida"}},
             {}},
            {"rel_fluxo_anual", {{"ano", 2026}}, {}},
            {"orcamentos_listar", Json::object(), {}},
            {"orcamento_mes", {{"referencia", "2026-11"}}, {}},
            {"importar_previa",
             {{"i",
               {{"conta_id", cartao},
                {"linhas",
                 {{{"data", "2026-11-10"}, {"descricao", "LOJA 2/3"}, {"valor", -1000},
                   {"id_externo", "x1"}, {"parcela", {{"numero", 2}, {"total", 3}}}},
                  {{"data", "2026-11-11"}, {"descricao", "PADARIA"}, {"valor", -900},
                   {"id_externo", "x2"}}}}}}},
             {"ix_lanc_externo (conta_id=? AND id_externo=?)",
              "ix_lanc_andamento (conta_id=? AND tipo=?)",
              "ix_lanc_destino (conta_destino_id=?)",
              "ix_lanc_usuario_data (usuario_id=? AND data>? AND data<?)",
              "ix_lanc_usuario_data (usuario_id=?)"}},
            // Grava: a busca do que já foi lançado volta depois de cada linha gravada.
            {"importar_confirmar",
             {{"i",
               {{"conta_id", banco},
                {"linhas",
                 {{{"data", "2026-11-11"}, {"descricao", "PADARIA"}, {"valor", -900},
                   {"id_externo", "x2"}, {"categoria_id", categoria}}}}}}},
             {"ix_lanc_externo (conta_id=? AND id_externo=?)",
              "ix_lanc_usuario_data (usuario_id=? AND data>? AND data<?)"}},
        };
    }

    // Roda o comando com o rastreio ligado e devolve o SQL de cada consulta que ele rodou.
    std::vector<std::string> capturar(const Caso& caso) {
        std::vector<std::string> sqls;
        sqlite3* con = (*estado->db.travar())->bruto();
        sqlite3_trace_v2(con, SQLITE_TRACE_STMT, guardar_sql, &sqls);
        ok(caso.comando, caso.args);
        sqlite3_trace_v2(con, 0, nullptr, nullptr);
        return sqls;
    }

    // Confere o plano de uma consulta e junta os índices de `lancamentos` que ele usa.
    void conferir(const std::string& sql, std::set<std::string>& indices) {
        static const std::regex passo(
            R"(^(SCAN|SEARCH) (\w+)(?: USING (?:COVERING )?INDEX (\w+ \(.*\)|\w+))?)");
        auto tabelas = tabelas_por_nome(sql);
        for (const auto& linha : linhas(*estado, "EXPLAIN QUERY PLAN " + sql)) {
            auto detalhe = linha["detail"].get<std::string>();
            std::smatch m;
            if (!std::regex_search(detalhe, m, passo)) continue;
            std::string nome = m[2].str();
            std::string tabela = tabelas.contains(nome) ? tabelas[nome] : nome;
            if (m[1] == "SCAN") {
                EXPECT_FALSE(tabelas_da_historia.contains(tabela))
                    << "percorre " << tabela << " inteira: " << detalhe << "\n"
                    << sql;
            }
            if (tabela == "lancamentos" && m[3].matched) indices.insert(m[3].str());
        }
    }

    static inline std::unique_ptr<PastaTemporaria> modelo_;
    int64_t usuario = 0, cartao = 0, banco = 0, categoria = 0;
};

TEST_P(Planos, CadaLeituraUsaOsIndicesEsperados) {
    for (const auto& caso : casos()) {
        SCOPED_TRACE(caso.comando + " " + caso.args.dump());
        auto sqls = capturar(caso);
        ASSERT_FALSE(sqls.empty());
        std::set<std::string> usados;
        for (const auto& sql : sqls) conferir(sql, usados);
        EXPECT_EQ(usados, caso.indices);
    }
}

INSTANTIATE_TEST_SUITE_P(Estatisticas, Planos, ::testing::ValuesIn(estatisticas),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
