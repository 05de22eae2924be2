// Quedas bruscas do executável real (SIGKILL) em momentos sorteados, no meio de compras em 120
// parcelas, de grupos que mudam de cartão e de restaurações de backup. Depois de cada queda o
// arquivo está íntegro, nenhum grupo ficou pela metade ou em dois cartões, nada que a ponte
// confirmou se perdeu, e o programa sobe de novo e atende.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "apoio/consulta.hpp"
#include "apoio/pasta.hpp"
#include "ponta/endereco.hpp"
#include "ponta/processo.hpp"

namespace {

using namespace std::chrono_literals;

constexpr int quedas = 20;

// O cartão de cada compra parcelada, pela descrição.
using Compras = std::map<std::string, int64_t>;

class Programa {
  public:
    // The constructor leaves cliente_ empty when no address was obtained, and chamar()
    // dereferences both without checking, so no_ar() must be true before the first call.
    explicit Programa(const std::filesystem::path& dados)
        : processo_({EXECUTAVEL, "--navegador", "--sem-abrir"},
                    {{"XDG_DATA_HOME", dados.string()}}),
          endereco_(ler_endereco(processo_)) {
        if (endereco_) cliente_.emplace("127.0.0.1", endereco_->porta);
    }
    bool no_ar() const { return endereco_.has_value(); }

    // O resultado de um 200; nada se a conexão caiu (a queda) ou se veio recusa, que reprova.
    std::optional<Json> chamar(const std::string& comando, const Json& args) {
        auto r =
            cliente_->Post("/ipc/" + comando, {{"Authorization", "Bearer " + endereco_->chave}},
                           args.dump(), "application/json");
        // A dropped connection is the expected result of the kill, so it adds no test failure
        // here; callers that need an answer assert on the returned optional.
        if (!r) return std::nullopt;
        if (r->status != 200) {
            ADD_FAILURE() << comando << ": " << r->status << " " << r->body;
            return std::nullopt;
        }
        return Json::parse(r->body);
    }

    void matar() { processo_.matar(); }

  private:
    // Initialisation follows this order: the process must be running before its address can be
    // read, and the client needs the port from that address.
    Processo processo_;
    std::optional<EnderecoPonte> endereco_;
    std::optional<httplib::Client> cliente_;
};

// compras is the state confirmed by a 200 and pendente the one the operation in flight would
// leave, so after a kill the file must match one of them. The worker thread changes these members
// without a lock; the test reads them only after join().
class Queda : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT inside subir() returns only from subir(), so this wrapper is what stops
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(subir());
        ASSERT_TRUE(programa->chamar("auth_cadastrar",
                                     {{"nome", "Ana"}, {"login", "ana"}, {"senha", "1234"}}));
        ASSERT_TRUE(entrar());
        for (auto& cartao : cartoes) {
            auto id = programa->chamar("conta_salvar",
                                       {{"c",
                                         {{"id", nullptr},
                                          {"nome", "Cartão " + std::to_string(&cartao - cartoes)},
                                          {"tipo", "cartao"},
                                          {"saldo_inicial", 0},
                                          {"limite", 0},
                                          {"dia_fechamento", 25},
                                          {"dia_vencimento", 5},
                                          {"cor", "#336699"},
                                          {"ativa", true}}}});
            ASSERT_TRUE(id);
            cartao = id->get<int64_t>();
        }
        // The copy is exported after this purchase, so a restore always brings back one known
        // group, "base", on the first card.
        ASSERT_TRUE(criar("base", cartoes[0]));
        ASSERT_TRUE(programa->chamar("backup_exportar", {{"caminho", backup.string()}}));
        no_backup = compras;
        // criar() does not keep the id of the new row, so ids are read from the database file
        // itself.
        ids_no_backup = ids_no_arquivo();
        ids = ids_no_backup;
    }

    void subir() {
        // The new Programa is built before the assignment destroys the old one, so the previous
        // process must already have been killed, or two would run on the same data folder.
        programa = std::make_unique<Programa>(pasta.caminho());
        ASSERT_TRUE(programa->no_ar()) << "o programa não subiu";
    }

    std::optional<Json> entrar() {
        return programa->chamar("auth_entrar",
                                {{"login", "ana"}, {"senha", "1234"}, {"manter", false}});
    }

    // O que está no arquivo: a primeira parcela de cada grupo.
    Json primeiras_parcelas() {
        auto banco = Banco::abrir(arquivo.string());
        if (!banco) return Json::array();
        return linhas(*banco,
                      "SELECT descricao, conta_id, id FROM lancamentos "
                      "WHERE grupo IS NOT NULL AND parcela_num = 1");
    }
    std::map<std::string, int64_t> ids_no_arquivo() {
        std::map<std::string, int64_t> r;
        for (const auto& l : primeiras_parcelas()) r[l["descricao"]] = l["id"];
        return r;
    }

    // Cada operação anota antes o estado que ela deixa; só com o 200 ele vira o confirmado.
    bool confirmar(Compras depois, const std::string& comando, const Json& args) {
        // The kill may come after the write but before the reply. The file then holds depois while
        // compras still holds the old state, so pendente is set before the call and stays set when
        // the call fails.
        pendente = depois;
        if (!programa->chamar(comando, args)) return false;
        compras = std::move(depois);
        pendente.reset();
        return true;
    }

    // The new group goes into compras but not into ids, so mover() can pick it only after the next
    // kill, when ids are read again from the file.
    bool criar(const std::string& descricao, int64_t cartao) {
        Compras depois = compras;
        depois[descricao] = cartao;
        return confirmar(std::move(depois), "lancamento_criar",
                         {{"l",
                           {{"tipo", "saida"},
                            {"conta_id", cartao},
                            {"descricao", descricao},
                            {"valor", 12000},
                            {"data", "2026-01-15"},
                            {"parcelas", 120}}}});
    }

    // O grupo inteiro vai para o outro cartão, e a primeira parcela muda de dia.
    bool mover(const std::string& descricao, int64_t id, int dia) {
        Compras depois = compras;
        // Every description in ids must also be a key in compras; otherwise operator[] would
        // insert it with card 0. A purchase on cartoes[0] goes to cartoes[1], and one on
        // cartoes[1] comes back.
        depois[descricao] = compras[descricao] == cartoes[0] ? cartoes[1] : cartoes[0];
        // depois is copied here, not moved as in criar(), because the JSON argument also reads it
        // and the order in which arguments are evaluated is not fixed.
        return confirmar(depois, "lancamento_atualizar",
                         {{"id", id},
                          {"l",
                           {{"descricao", descricao},
                            {"valor", 12000},
                            {"data", "2026-01-" + std::to_string(dia)},
                            {"conta_id", depois[descricao]}}}});
    }

    bool restaurar() {
        // The state expected after a restore is the one saved with the copy, whatever was created
        // or moved since. If the kill falls between the import and the login, compras is already
        // right and only the login fails.
        if (!confirmar(no_backup, "backup_importar", {{"caminho", backup.string()}})) return false;
        ids = ids_no_backup;
        // A restauração encerra a sessão.
        return entrar().has_value();
    }

    // Operações sorteadas até a conexão cair.
    void trabalhar(int rodada) {
        // The loop ends only when an operation fails. Draws 0 to 4 create, 5 to 7 move and 8 or 9
        // restore; with no ids to choose from, it creates.
        for (int n = 0;; ++n) {
            int sorteio = std::uniform_int_distribution(0, 9)(sorte_operacoes);
            bool ok;
            if (sorteio < 5 || ids.empty()) {
                // The description is the key in Compras, so round and step keep it unique: round
                // 3, step 7 gives "r3-7", on cartoes[1] because 7 is odd.
                ok = criar("r" + std::to_string(rodada) + "-" + std::to_string(n), cartoes[n % 2]);
            } else if (sorteio < 8) {
                auto it = std::next(ids.begin(), std::uniform_int_distribution<std::size_t>(
                                                     0, ids.size() - 1)(sorte_operacoes));
                ok = mover(it->first, it->second, 15 + n % 2);
            } else {
                ok = restaurar();
            }
            if (!ok) return;
        }
    }

    // pasta comes first because the two paths below are built from it, and because members are
    // destroyed in reverse order, which ends the program before the folder object goes.
    PastaTemporaria pasta;
    const std::filesystem::path arquivo = pasta.caminho() / "com.marvutec.zeviduzo" / "zeviduzo.db";
    const std::filesystem::path backup = pasta.caminho() / "copia.db";
    std::unique_ptr<Programa> programa;
    int64_t cartoes[2] = {};
    Compras compras, no_backup;
    std::optional<Compras> pendente;
    std::map<std::string, int64_t> ids, ids_no_backup;  // primeira parcela de cada grupo
    // The fixed seed repeats the same sequence of draws in each run. Only the worker uses this
    // generator; the kill delays have their own in the test, so the two threads share none.
    std::mt19937 sorte_operacoes{20240611};
};

TEST_F(Queda, SigkillNoMeioDeParcelamentosMudancasERestauracoesNaoEstragaOArquivo) {
    std::mt19937 sorte_momentos{977};
    for (int rodada = 0; rodada < quedas; ++rodada) {
        SCOPED_TRACE("queda " + std::to_string(rodada));
        std::thread trabalho([&] { trabalhar(rodada); });
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution(0, 250)(sorte_momentos)));
        // The kill must come before join(), since the worker stops only when a call fails. The
        // assertions wait until after join(), because returning with a joinable thread would end
        // the whole test program.
        programa->matar();
        trabalho.join();

        {
            auto banco = Banco::abrir(arquivo.string());
            ASSERT_TRUE(banco);
            EXPECT_EQ(valor(*banco, "PRAGMA integrity_check"), "ok");
            // Returns only broken groups, so an empty array is the pass. A 120-part purchase with
            // 57 rows gives linhas 57 against total 120 and is listed; MIN against MAX catches
            // rows that disagree on the total.
            EXPECT_EQ(linhas(*banco,
                             "SELECT grupo, COUNT(*) AS linhas, MAX(parcela_total) AS total "
                             "FROM lancamentos WHERE grupo IS NOT NULL GROUP BY grupo "
                             "HAVING linhas <> total OR MIN(parcela_total) <> total "
                             "OR COUNT(DISTINCT conta_id) <> 1"),
                      Json::array())
                << "grupo pela metade ou em dois cartões";
        }
        Compras achadas;
        for (const auto& l : primeiras_parcelas()) achadas[l["descricao"]] = l["conta_id"];
        // O que a ponte confirmou está lá; a operação cortada entrou inteira ou não entrou.
        ASSERT_TRUE(achadas == compras || (pendente && achadas == *pendente))
            << "no arquivo: " << Json(achadas).dump() << "\nconfirmado: " << Json(compras).dump()
            << "\ncortada: " << (pendente ? Json(*pendente).dump() : "nenhuma");
        // The cut operation may have gone in, so the file's content becomes the confirmed state
        // for the next round, and ids picks up the groups created in this one.
        compras = achadas;
        pendente.reset();
        ids = ids_no_arquivo();

        ASSERT_NO_FATAL_FAILURE(subir());
        auto tem = programa->chamar("auth_tem_usuario", Json::object());
        ASSERT_TRUE(tem);
        EXPECT_EQ(*tem, true);
        // The worker does not log in before its first operation, so the new process needs a
        // session before the next round.
        ASSERT_TRUE(entrar());
    }
}

}  // namespace
