// Quedas bruscas (SIGKILL) do executável real no meio de exportações grandes: o backup e o
// texto, num arquivo novo ou por cima de um antigo. Depois de cada queda a pasta escolhida
// tem o que tinha antes ou o arquivo novo inteiro, nunca um temporário nem um pedaço; e o
// programa sobe de novo sem temporários na pasta de dados.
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

class ExportacaoQueda : public ::testing::TestWithParam<Caso> {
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
        Json args{{"caminho", destino.string()}};
        if (salvar_texto()) {
            texto_esperado.assign(bytes_do_texto, 'x');
            for (std::size_t i = 0; i < texto_esperado.size(); i += 64) texto_esperado[i] = '\n';
            args["conteudo"] = texto_esperado;
        }
        corpo = args.dump();
    }

    bool salvar_texto() const { return std::string_view(GetParam().comando) == "salvar_texto"; }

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

    PastaTemporaria pasta;
    const fs::path xdg = pasta.caminho() / "xdg";
    const fs::path dados = xdg / "com.marvutec.zeviduzo";
    const fs::path escolhida = pasta.caminho() / "escolhida";
    const fs::path destino = escolhida / "exportado.db";
    std::unique_ptr<Processo> programa;
    std::unique_ptr<httplib::Client> cliente;
    std::string chave, corpo, texto_esperado;
};

TEST_P(ExportacaoQueda, SigkillNoMeioNaoDeixaNadaAlemDoArquivoInteiro) {
    // Uma vez até o fim: confere o resultado e mede quanto dura, para sortear as quedas
    // dentro desse tempo.
    preparar();
    auto inicio = std::chrono::steady_clock::now();
    ASSERT_EQ(chamar(GetParam().comando, corpo), 200);
    auto duracao = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - inicio);
    ASSERT_NO_FATAL_FAILURE(conferir(true));

    std::mt19937 sorte{20261216};
    for (int queda = 0; queda < quedas_por_caso; ++queda) {
        SCOPED_TRACE("queda " + std::to_string(queda));
        preparar();
        std::atomic<bool> respondeu = false;
        std::thread pedido([&] {
            chamar(GetParam().comando, corpo);
            respondeu = true;
        });
        if (queda % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<int64_t>(0, duracao.count())(sorte)));
        } else {
            // Na primeira mudança da pasta escolhida: o instante em que um temporário com
            // nome ou uma gravação no lugar apareceriam nela.
            auto antes = retrato(escolhida);
            while (!respondeu && retrato(escolhida) == antes) std::this_thread::sleep_for(50us);
        }
        programa->matar();
        pedido.join();
        ASSERT_NO_FATAL_FAILURE(conferir(false));

        ASSERT_NO_FATAL_FAILURE(subir());
        for (const auto& nome : listar(dados)) EXPECT_FALSE(nome_de_temporario(nome)) << nome;
        ASSERT_NO_FATAL_FAILURE(entrar());
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ExportacaoQueda,
                         ::testing::Values(Caso{"BackupNovo", "backup_exportar", false},
                                           Caso{"BackupPorCima", "backup_exportar", true},
                                           Caso{"TextoNovo", "salvar_texto", false},
                                           Caso{"TextoPorCima", "salvar_texto", true}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
