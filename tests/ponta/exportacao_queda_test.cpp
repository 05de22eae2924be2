// Quedas bruscas (SIGKILL) do executável real no meio de exportações e restaurações grandes.
// Exportando (o backup e o texto, num arquivo novo ou por cima de um antigo), a pasta
// escolhida fica com o que tinha antes ou com o arquivo novo inteiro, nunca um temporário nem
// um pedaço. Restaurando, os dados são os de antes ou os do backup inteiros. E o programa
// sobe de novo sem temporários na pasta de dados.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "apoio/consulta.hpp"
#include "apoio/pasta.hpp"
#include "lib/inicio.hpp"
#include "lib/sistema/arquivo_temporario.hpp"
#include "ponta/endereco.hpp"
#include "ponta/processo.hpp"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Metade das quedas num instante sorteado, metade logo que algo muda na pasta escolhida.
constexpr int quedas_por_caso = 4;
// Dado que não se comprime, grande o bastante para a exportação levar um tempo em que a
// queda caia: 2 × 8 MiB em hexadecimal no banco, 4 MiB de texto.
constexpr int64_t bytes_sorteados_no_banco = 8 << 20;
constexpr std::size_t bytes_do_texto = 4 << 20;
const std::string conteudo_antigo = "arquivo antigo";

struct Caso {
    const char* nome;
    const char* comando;
    bool antigo;  // o destino já existe antes do comando
};

std::set<std::string> listar(const fs::path& pasta) {
    std::set<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta)) nomes.insert(e.path().filename().string());
    return nomes;
}

// Nome e tamanho de cada arquivo: muda quando surge um nome ou quando um arquivo é
// gravado no lugar.
std::map<std::string, std::uintmax_t> retrato(const fs::path& pasta) {
    std::map<std::string, std::uintmax_t> r;
    std::error_code ec;
    for (fs::directory_iterator it(pasta, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        r[it->path().filename().string()] = it->file_size(ec);
    return r;
}

// O executável real com uma casa de dados grande, derrubado no meio de um comando.
class QuedaNoMeio : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            auto estado = iniciar_estado(dados);
            ASSERT_TRUE(estado) << estado.error().texto;
            executar(**estado,
                     "INSERT INTO config (chave, valor) VALUES ('lastro', hex(randomblob(?1)))",
                     {bytes_sorteados_no_banco});
        }
        fs::create_directory(escolhida);
        ASSERT_NO_FATAL_FAILURE(subir());
        ASSERT_EQ(chamar("auth_cadastrar",
                         Json{{"nome", "Ana"}, {"login", "ana"}, {"senha", "1234"}}.dump()),
                  200);
        ASSERT_NO_FATAL_FAILURE(entrar());
    }

    // O programa herda umask 0: o modo do arquivo exportado tem de vir dele mesmo.
    void subir() {
        cliente.reset();
        programa.reset();
        mode_t umask_antes = ::umask(0);
        programa = std::make_unique<Processo>(
            std::vector<std::string>{EXECUTAVEL, "--navegador", "--sem-abrir"},
            std::map<std::string, std::string>{{"XDG_DATA_HOME", xdg.string()}});
        ::umask(umask_antes);
        auto endereco = ler_endereco(*programa);
        ASSERT_TRUE(endereco) << "o programa não subiu";
        chave = endereco->chave;
        cliente = std::make_unique<httplib::Client>("127.0.0.1", endereco->porta);
        cliente->set_read_timeout(120s);
        cliente->set_write_timeout(120s);
    }

    // O status da resposta; 0 quando a conexão caiu.
    int chamar(const std::string& comando, const std::string& corpo_json) {
        auto r = cliente->Post("/ipc/" + comando, {{"Authorization", "Bearer " + chave}},
                               corpo_json, "application/json");
        if (!r) return 0;
        if (r->status != 200) ADD_FAILURE() << comando << ": " << r->status << " " << r->body;
        return r->status;
    }

    void entrar() {
        ASSERT_EQ(chamar("auth_entrar",
                         Json{{"login", "ana"}, {"senha", "1234"}, {"manter", false}}.dump()),
                  200);
    }

    // Uma vez até o fim, para medir quanto o comando dura; `preparar` põe tudo como estava
    // antes do comando, `conferir(concluido)` olha o resultado. Depois, as quedas: metade num
    // instante sorteado dentro dessa duração, metade logo que algo muda em `vigiada`.
    template <class Preparar, class Conferir>
    void derrubar_no_meio(const std::string& comando, const std::string& corpo,
                          const fs::path& vigiada, Preparar preparar, Conferir conferir) {
        preparar();
        auto inicio = std::chrono::steady_clock::now();
        ASSERT_EQ(chamar(comando, corpo), 200);
        auto duracao = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - inicio);
        ASSERT_NO_FATAL_FAILURE(conferir(true));
        ASSERT_NO_FATAL_FAILURE(entrar());

        std::mt19937 sorte{20261216};
        for (int queda = 0; queda < quedas_por_caso; ++queda) {
            SCOPED_TRACE("queda " + std::to_string(queda));
            preparar();
            std::atomic<bool> respondeu = false;
            std::thread pedido([&] {
                chamar(comando, corpo);
                respondeu = true;
            });
            if (queda % 2 == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(
                    std::uniform_int_distribution<int64_t>(0, duracao.count())(sorte)));
            } else {
                // O instante em que um temporário com nome ou uma gravação no lugar surgem.
                auto antes = retrato(vigiada);
                while (!respondeu && retrato(vigiada) == antes) std::this_thread::sleep_for(50us);
            }
            programa->matar();
            pedido.join();
            ASSERT_NO_FATAL_FAILURE(subir());
            for (const auto& nome : listar(dados)) EXPECT_FALSE(nome_de_temporario(nome)) << nome;
            ASSERT_NO_FATAL_FAILURE(conferir(false));
            ASSERT_NO_FATAL_FAILURE(entrar());
        }
    }

    PastaTemporaria pasta;
    const fs::path xdg = pasta.caminho() / "xdg";
    const fs::path dados = xdg / "com.marvutec.zeviduzo";
    const fs::path escolhida = pasta.caminho() / "escolhida";
    const fs::path destino = escolhida / "exportado.db";
    std::unique_ptr<Processo> programa;
    std::unique_ptr<httplib::Client> cliente;
    std::string chave;
};

class ExportacaoQueda : public QuedaNoMeio, public ::testing::WithParamInterface<Caso> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(QuedaNoMeio::SetUp());
        Json args{{"caminho", destino.string()}};
        if (salvar_texto()) {
            texto_esperado.assign(bytes_do_texto, 'x');
            for (std::size_t i = 0; i < texto_esperado.size(); i += 64) texto_esperado[i] = '\n';
            args["conteudo"] = texto_esperado;
        }
        corpo = args.dump();
    }

    bool salvar_texto() const { return std::string_view(GetParam().comando) == "salvar_texto"; }

    // A pasta escolhida como estava antes do comando.
    void preparar() {
        for (const auto& e : fs::directory_iterator(escolhida)) fs::remove(e.path());
        if (GetParam().antigo) gravar_arquivo(destino, conteudo_antigo);
    }

    // O que estava antes, ou o arquivo novo inteiro e só do dono.
    void conferir(bool concluido) {
        auto nomes = listar(escolhida);
        if (nomes.empty()) {
            EXPECT_FALSE(GetParam().antigo || concluido) << "o destino sumiu";
            return;
        }
        ASSERT_EQ(nomes, std::set<std::string>{destino.filename().string()})
            << "sobrou um temporário ou um pedaço";
        if (!concluido && GetParam().antigo && fs::file_size(destino) == conteudo_antigo.size() &&
            ler_arquivo(destino) == conteudo_antigo)
            return;
        struct stat st {};
        ASSERT_EQ(::stat(destino.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600);
        if (salvar_texto()) {
            // Sem EXPECT_EQ nos textos: uma falha imprimiria megabytes.
            EXPECT_EQ(fs::file_size(destino), texto_esperado.size()) << "arquivo pela metade";
            EXPECT_TRUE(ler_arquivo(destino) == texto_esperado) << "conteúdo diferente";
            return;
        }
        auto banco = Banco::abrir(destino.string());
        ASSERT_TRUE(banco);
        EXPECT_EQ(valor(*banco, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(valor(*banco, "SELECT length(valor) FROM config WHERE chave = 'lastro'"),
                  std::to_string(2 * bytes_sorteados_no_banco));
    }

    std::string corpo, texto_esperado;
};

TEST_P(ExportacaoQueda, SigkillNoMeioNaoDeixaNadaAlemDoArquivoInteiro) {
    derrubar_no_meio(
        GetParam().comando, corpo, escolhida, [&] { preparar(); },
        [&](bool concluido) { conferir(concluido); });
}

// Restaurando um backup grande, cada rodada com uma marca nova no backup: depois da queda os
// dados têm a marca de antes ou a nova, inteiros, nunca um pedaço de cada. Com `com_wal`, o
// backup é a cópia de um banco aberto: a marca nova só está no -wal copiado ao lado dele.
class RestauracaoQueda : public QuedaNoMeio {
  protected:
    void restaurar_derrubando(bool com_wal) {
        const fs::path modelo = pasta.caminho() / "modelo.db";
        ASSERT_EQ(chamar("backup_exportar", Json{{"caminho", modelo.string()}}.dump()), 200);
        int rodada = 0;
        std::string marca_antes = "nenhuma", marca_nova;
        auto marca_viva = [&] {
            auto banco = Banco::abrir((dados / "zeviduzo.db").string());
            EXPECT_EQ(valor(*banco, "PRAGMA integrity_check"), "ok");
            EXPECT_EQ(valor(*banco, "SELECT length(valor) FROM config WHERE chave = 'lastro'"),
                      std::to_string(2 * bytes_sorteados_no_banco));
            return valor(*banco, "SELECT coalesce((SELECT valor FROM config WHERE chave = "
                                 "'marca'), 'nenhuma')");
        };
        derrubar_no_meio(
            "backup_importar", Json{{"caminho", destino.string()}}.dump(), dados,
            [&] {
                marca_nova = "rodada " + std::to_string(++rodada);
                preparar_backup(modelo, marca_nova, com_wal);
            },
            [&](bool concluido) {
                auto marca = marca_viva();
                if (concluido) EXPECT_EQ(marca, marca_nova);
                else EXPECT_TRUE(marca == marca_antes || marca == marca_nova) << marca;
                marca_antes = marca;
            });
    }

    // O destino com a marca; com o -wal, copiado (com ele) enquanto uma conexão o tem aberto.
    void preparar_backup(const fs::path& modelo, const std::string& marca, bool com_wal) {
        const std::string inserir = "INSERT INTO config (chave, valor) VALUES ('marca', '" + marca + "')";
        for (const auto& e : fs::directory_iterator(escolhida)) fs::remove(e.path());
        if (!com_wal) {
            fs::copy_file(modelo, destino);
            executar(*Banco::abrir(destino.string()), inserir.c_str());
            return;
        }
        const fs::path aberto = pasta.caminho() / "aberto.db";
        fs::copy_file(modelo, aberto, fs::copy_options::overwrite_existing);
        auto banco = Banco::abrir(aberto.string());
        ASSERT_TRUE(banco);
        executar(*banco, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0");
        executar(*banco, inserir.c_str());
        fs::copy_file(aberto, destino);
        fs::copy_file(aberto.string() + "-wal", destino.string() + "-wal");
    }
};

TEST_F(RestauracaoQueda, SigkillNoMeioDeixaOsDadosDeAntesOuOsDoBackupInteiros) {
    restaurar_derrubando(false);
}

TEST_F(RestauracaoQueda, SigkillNoMeioDaCopiaComWalDeixaOsDadosDeAntesOuOsDoBackupInteiros) {
    restaurar_derrubando(true);
}

// Exportar para os arquivos do programa é recusado sem gravar nada, e uma queda logo depois não
// perde nada do que foi confirmado.
TEST_F(QuedaNoMeio, ExportarSobreOsDadosERecusadoENadaSePerdeNaQueda) {
    const auto arquivo = dados / "zeviduzo.db";
    auto carteira = valor(*Banco::abrir(arquivo.string()), "SELECT id FROM contas LIMIT 1");
    for (int i = 1; i <= 30; ++i)
        ASSERT_EQ(chamar("lancamento_criar", Json{{"l",
                                                   {{"tipo", "entrada"},
                                                    {"conta_id", std::stoll(carteira)},
                                                    {"descricao", "e" + std::to_string(i)},
                                                    {"valor", i},
                                                    {"data", "2026-03-01"}}}}
                                                 .dump()),
                  200);
    for (const auto& [comando, alvo] :
         {std::pair{"salvar_texto", dados / "zeviduzo.db-wal"},
          std::pair{"backup_exportar", dados / "zeviduzo.db-wal"},
          std::pair{"salvar_texto", arquivo}, std::pair{"backup_exportar", arquivo}}) {
        auto r = cliente->Post("/ipc/" + std::string(comando), {{"Authorization", "Bearer " + chave}},
                               Json{{"caminho", alvo.string()}, {"conteudo", "x"}}.dump(),
                               "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 422) << comando << " " << alvo;
        EXPECT_EQ(r->body, Json("Escolha outro lugar: este arquivo pertence aos dados do programa.")
                               .dump());
    }
    programa->matar();
    ASSERT_NO_FATAL_FAILURE(subir());
    auto banco = Banco::abrir(arquivo.string());
    ASSERT_TRUE(banco);
    EXPECT_EQ(valor(*banco, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(valor(*banco, "SELECT COUNT(*) || '/' || SUM(valor) FROM lancamentos"), "30/465");
}

INSTANTIATE_TEST_SUITE_P(Casos, ExportacaoQueda,
                         ::testing::Values(Caso{"BackupNovo", "backup_exportar", false},
                                           Caso{"BackupPorCima", "backup_exportar", true},
                                           Caso{"TextoNovo", "salvar_texto", false},
                                           Caso{"TextoPorCima", "salvar_texto", true}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
