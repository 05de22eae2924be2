// As respostas de verdade seguem a descrição de onde a interface gera seus tipos: cada membro
// com o nome, a ordem e o tipo descritos. Uma diferença diz o comando e o membro.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoio/comandos.hpp"

namespace {

using Diferencas = std::vector<std::string>;

// Declared ahead because the two functions call each other: a record leads to its members, and a
// member may be a record or a list of them.
void conferir(const Json& tipo, const Json& valor, const Json& registros, const std::string& onde,
              Diferencas& difs);

// Walks the described members and the keys of the answer side by side with one iterator, which is
// why it checks order as well as presence. Json has to keep its keys in written order for this to
// work. A missing or misplaced member ends the check of this record, since the two sides no longer
// line up; a wrong value inside a member does not.
void conferir_registro(const std::string& nome, const Json& valor, const Json& registros,
                       const std::string& onde, Diferencas& difs) {
    if (!valor.is_object()) return difs.push_back(onde + ": esperava o registro " + nome);
    auto it = valor.begin();
    for (const auto& membro : registros.at(nome)) {
        const std::string chave = membro["nome"];
        if (it == valor.end() || it.key() != chave) {
            // An omittable member may be skipped only when its key is nowhere in the object;
            // present but in the wrong place, it is still a difference. The iterator stays put, so
            // the same key is tried against the next described member.
            if (membro.value("omitido", false) && !valor.contains(chave)) continue;
            return difs.push_back(onde + "." + chave + ": ausente ou fora de ordem em " + nome);
        }
        Json tipo = membro["tipo"];
        // The contract keeps the allowed values beside the member's type, while conferir looks for
        // them inside it, so they are copied into this local tipo.
        if (membro.contains("valores")) tipo["valores"] = membro["valores"];
        conferir(tipo, it.value(), registros, onde + "." + chave, difs);
        ++it;
    }
    // Keys left over after the last described member are extras, and the first of them is named.
    // With {"id": 1, "tipo": "a", "extra": 0}, nota is skipped as omitted and the iterator is left
    // on extra.
    if (it != valor.end()) difs.push_back(onde + "." + it.key() + ": não descrito em " + nome);
}

// Picks the check by the kind named in tipo and appends to difs instead of stopping, so one call
// can gather differences from several places. onde grows on the way down into a path: item 0 of a
// list gives cmd[0], and its member id gives cmd[0].id.
void conferir(const Json& tipo, const Json& valor, const Json& registros, const std::string& onde,
              Diferencas& difs) {
    const std::string t = tipo["tipo"];
    auto esperar = [&](bool certo) {
        if (!certo) difs.push_back(onde + ": esperava " + t + ", veio " + valor.dump());
    };
    if (t == "opcional") {
        // Null is enough for an optional; anything else is judged by the inner type, which is also
        // the one named in the message.
        if (!valor.is_null()) conferir(tipo["de"], valor, registros, onde, difs);
    } else if (t == "lista") {
        esperar(valor.is_array());
        // The guard keeps a value that is not an array, already reported above, from being walked
        // as one.
        if (valor.is_array())
            for (std::size_t i = 0; i < valor.size(); ++i)
                conferir(tipo["de"], valor[i], registros, onde + "[" + std::to_string(i) + "]",
                         difs);
    } else if (t == "registro") {
        conferir_registro(tipo["nome"], valor, registros, onde, difs);
    } else if (t == "inteiro") {
        // A number with a fraction part, even 1.0, is not an integer here, while decimal below
        // takes both forms.
        esperar(valor.is_number_integer());
    } else if (t == "decimal") {
        esperar(valor.is_number());
    } else if (t == "logico") {
        esperar(valor.is_boolean());
    } else if (t == "nulo") {
        esperar(valor.is_null());
    } else if (t == "texto") {
        esperar(valor.is_string());
        if (valor.is_string() && tipo.contains("valores")) {
            bool conhecido = false;
            // A text outside the list gets the same message as a value of another type; the dumped
            // value tells the two apart.
            for (const auto& v : tipo["valores"]) conhecido = conhecido || v == valor;
            esperar(conhecido);
        }
    } else {
        // An unknown kind counts as a difference, so a kind added to the contract cannot pass
        // without a check here.
        difs.push_back(onde + ": tipo desconhecido " + t);
    }
}

class ContratoTeste : public TesteComandos {
  protected:
    // Confere a resposta de um comando com o resultado descrito.
    Diferencas conferir_resposta(const std::string& comando, const Json& args = Json::object()) {
        Json contrato = registro.contrato();
        Diferencas difs;
        for (const auto& c : contrato["comandos"])
            if (c["nome"] == comando)
                conferir(c["resultado"], ok(comando, args), contrato["registros"], comando, difs);
        return difs;
    }
};

TEST_F(ContratoTeste, RespostasSeguemADescricao) {
    // Rows are created before anything is checked because an empty list fits any description of
    // its elements: without them the records inside the lists would go untested.
    ok("auth_cadastrar", {{"nome", "Ana"}, {"login", "ana"}, {"senha", "segredo12"}});
    int64_t banco = ok("conta_salvar", {{"c",
                                         {{"nome", "Banco"},
                                          {"tipo", "banco"},
                                          {"saldo_inicial", 100000},
                                          {"limite", 0},
                                          {"cor", "#2563eb"},
                                          {"ativa", true}}}});
    int64_t cartao = ok("conta_salvar", {{"c",
                                          {{"nome", "Cartão"},
                                           {"tipo", "cartao"},
                                           {"saldo_inicial", 0},
                                           {"limite", 500000},
                                           {"dia_fechamento", 25},
                                           {"dia_vencimento", 5},
                                           {"cor", "#9333ea"},
                                           {"ativa", true}}}});
    // No category was saved in this test, so the first one listed comes from signing up the user.
    int64_t categoria = ok("categorias_listar")[0]["id"];
    ok("lancamento_criar", {{"l",
                             {{"tipo", "saida"},
                              {"conta_id", cartao},
                              {"categoria_id", categoria},
                              {"descricao", "Geladeira"},
                              {"valor", 300000},
                              {"data", "2026-03-10"},
                              {"parcelas", 3}}}});
    // This transfer into the card names 2026-04, the same reference that fatura_itens is asked for
    // below.
    ok("lancamento_criar", {{"l",
                             {{"tipo", "transferencia"},
                              {"conta_id", banco},
                              {"conta_destino_id", cartao},
                              {"descricao", ""},
                              {"valor", 5000},
                              {"data", "2026-03-12"},
                              {"fatura_ref", "2026-04"}}}});
    // Day 31 does not exist in April, the month recorrencias_listar is asked about below.
    ok("recorrencia_salvar", {{"r",
                               {{"tipo", "saida"},
                                {"conta_id", banco},
                                {"descricao", "Aluguel"},
                                {"valor", 150000},
                                {"dia", 31},
                                {"ativa", true}}}});

    ok("orcamento_salvar", {{"o", {{"categoria_id", categoria}, {"limite", 150000}}}});

    // auth_entrar appears with manter both true and false, since either answer has to fit the one
    // description.
    const std::pair<const char*, Json> chamadas[] = {
        {"auth_tem_usuario", Json::object()},
        {"auth_entrar", {{"login", "ana"}, {"senha", "segredo12"}, {"manter", true}}},
        {"auth_entrar", {{"login", "ana"}, {"senha", "segredo12"}, {"manter", false}}},
        {"contas_listar", {{"todas", true}}},
        {"categorias_listar", Json::object()},
        {"lancamentos_listar", {{"f", Json::object()}}},
        {"faturas_listar", {{"cartao", cartao}}},
        {"fatura_itens", {{"cartao", cartao}, {"referencia", "2026-04"}}},
        {"compromissos_futuros", Json::object()},
        {"simular_compra",
         {{"s", {{"cartao_id", cartao}, {"valor", 90000}, {"parcelas", 3}, {"data", "2026-03-20"}}}}},
        {"recorrencias_listar", {{"referencia", "2026-04"}}},
        {"rel_totais", {{"inicio", "2026-01-01"}, {"fim", "2026-12-31"}}},
        {"rel_categorias", {{"inicio", "2026-01-01"}, {"fim", "2026-12-31"}, {"tipo", "saida"}}},
        {"rel_fluxo_anual", {{"ano", 2026}}},
        {"orcamentos_listar", Json::object()},
        {"orcamento_mes", {{"referencia", "2026-03"}}},
        {"backup_info", Json::object()},
    };
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // every difference found.
    for (const auto& [comando, args] : chamadas)
        EXPECT_EQ(conferir_resposta(comando, args), Diferencas{}) << comando;
}

// O conferidor acusa o que a interface sentiria: membro renomeado, fora de ordem, a mais,
// de outro tipo, ou um valor que o tipo gerado não admite.
TEST(ContratoConferidor, AcusaCadaDiferenca) {
    // One plain member, one with fixed values and one both optional and omittable: enough to reach
    // the separate rules of conferir_registro.
    const Json registros = Json::parse(R"({"R": [
        {"nome": "id", "tipo": {"tipo": "inteiro"}},
        {"nome": "tipo", "tipo": {"tipo": "texto"}, "valores": ["a", "b"]},
        {"nome": "nota", "tipo": {"tipo": "opcional", "de": {"tipo": "texto"}}, "omitido": true}]})");
    const Json tipo = {{"tipo", "registro"}, {"nome", "R"}};
    // Each answer is paired with the first difference expected, and an empty text means none.
    // Renaming id and swapping it with tipo give the same message, because in both cases the first
    // key found is not id.
    const std::pair<const char*, const char*> casos[] = {
        {R"({"id": 1, "tipo": "a"})", ""},
        {R"({"id": 1, "tipo": "a", "nota": "x"})", ""},
        {R"({"ide": 1, "tipo": "a"})", "cmd.id: ausente ou fora de ordem em R"},
        {R"({"tipo": "a", "id": 1})", "cmd.id: ausente ou fora de ordem em R"},
        {R"({"id": 1, "tipo": "a", "extra": 0})", "cmd.extra: não descrito em R"},
        {R"({"id": "1", "tipo": "a"})", "cmd.id: esperava inteiro, veio \"1\""},
        {R"({"id": 1, "tipo": "c"})", "cmd.tipo: esperava texto, veio \"c\""},
    };
    for (const auto& [resposta, esperado] : casos) {
        Diferencas difs;
        conferir(tipo, Json::parse(resposta), registros, "cmd", difs);
        EXPECT_EQ(difs.empty() ? "" : difs.front(), std::string(esperado)) << resposta;
    }
}

}  // namespace
