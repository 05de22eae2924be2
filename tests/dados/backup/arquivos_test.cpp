#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>
#include <set>

#include "apoio/comandos.hpp"
#include "lib/sistema/arquivo_temporario.hpp"

// Modos, limite de tamanho de arquivo e tmpfs só existem no POSIX: os testes que os usam ficam
// só no Linux.
#ifndef _WIN32
#include <stdlib.h>
#include <sys/stat.h>

#include "limite_de_tamanho.hpp"
#endif

namespace fs = std::filesystem;

namespace {

// A planilha leva as finanças de alguém: só com alguém conectado.
class SalvarTexto : public TesteComandos {
  protected:
    void SetUp() override {
        TesteComandos::SetUp();
        criar_e_entrar();
    }
};

std::set<std::string> listar(const fs::path& pasta) {
    std::set<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta)) nomes.insert(e.path().filename().string());
    return nomes;
}

bool sem_temporarios(const fs::path& pasta) {
    for (const auto& nome : listar(pasta))
        if (nome_de_temporario(nome)) return false;
    return true;
}

#ifndef _WIN32
dev_t dispositivo(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_dev;
}

// Pasta num tmpfs, outro sistema de arquivos que o da pasta temporária dos testes.
class PastaEmMemoria {
  public:
    PastaEmMemoria() {
        std::string modelo = "/dev/shm/marvu-teste-XXXXXX";
        if (mkdtemp(modelo.data())) caminho_ = modelo;
    }
    ~PastaEmMemoria() {
        std::error_code ec;
        if (!caminho_.empty()) fs::remove_all(caminho_, ec);
    }
    const fs::path& caminho() const { return caminho_; }

  private:
    fs::path caminho_;
};
#endif

TEST_F(SalvarTexto, GravaOsBytesComoVieramCriandoOuTruncando) {
    struct Caso {
        const char* nome;
        std::optional<std::string> antes;
        std::string conteudo;
    } casos[] = {
        {"vazio", "conteúdo antigo bem mais longo", ""},
        {"mais-curto", "1234567890\r\n1234567890", "abc"},
        {"novo", std::nullopt,
         "\xEF\xBB\xBF"
         "Descrição;Valor\r\nAção;\"R$ 1,00\"\n\xE2\x82\xAC"},
    };
    for (const auto& c : casos) {
        auto caminho = pasta.caminho() / c.nome;
        if (c.antes) gravar_arquivo(caminho, *c.antes);
        EXPECT_TRUE(ok("salvar_texto", {{"caminho", caminho.string()}, {"conteudo", c.conteudo}})
                        .is_null());
        EXPECT_TRUE(fs::is_regular_file(caminho)) << c.nome;
        EXPECT_EQ(ler_arquivo(caminho), c.conteudo) << c.nome;
    }
}

TEST_F(SalvarTexto, FalhaDoSistemaDeArquivosVemComOTextoDoSistema) {
    struct Caso {
        fs::path caminho;
        const char* mensagem;
    } casos[] = {
        {pasta.caminho(), "Is a directory (os error 21)"},
        {pasta.caminho() / "falta" / "a.csv", "No such file or directory (os error 2)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(erro("salvar_texto", {{"caminho", c.caminho.string()}, {"conteudo", "x"}}),
                  c.mensagem);
    EXPECT_TRUE(sem_temporarios(pasta.caminho()));
    EXPECT_TRUE(sem_temporarios(estado->data_dir));
}

// O conteúdo de cada arquivo da pasta e das subpastas.
std::map<std::string, std::string> retrato(const fs::path& pasta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(pasta))
        if (e.is_regular_file()) r[fs::relative(e.path(), pasta).string()] = ler_arquivo(e.path());
    return r;
}

// Nenhuma exportação grava sobre os arquivos do programa, por nome nenhum: o banco, o -wal,
// o -shm, o diário que ainda não existe, a cópia de segurança, algo novo na pasta de dados ou
// numa subpasta dela; por outra grafia, por um link físico ou por um link simbólico para o
// arquivo ou para a pasta. A recusa vem antes de gravar qualquer coisa.
TEST_F(SalvarTexto, NenhumaExportacaoGravaNosDadosDoPrograma) {
    const fs::path dados = estado->data_dir;
    gravar_arquivo(dados / "zeviduzo-antes-da-restauracao.db", "cópia de segurança");
    fs::create_directory(dados / "sub");
    auto fisico = pasta.caminho() / "link-fisico.db";
    fs::create_hard_link(dados / "zeviduzo.db", fisico);
    std::vector<fs::path> alvos = {
        dados / "zeviduzo.db",
        dados / "zeviduzo.db-wal",
        dados / "zeviduzo.db-shm",
        dados / "zeviduzo.db-journal",
        dados / "zeviduzo-antes-da-restauracao.db",
        dados / "nova.csv",
        dados / "sub" / "planilha.csv",
        dados / "." / "zeviduzo.db",
        dados / "sub" / ".." / "zeviduzo.db-wal",
        dados.parent_path() / ".." / dados.parent_path().filename() / dados.filename() /
            "zeviduzo.db",
        // No Windows, o mesmo arquivo; nos outros, um nome novo dentro da pasta de dados.
        dados / "ZEVIDUZO.DB",
        fisico,
    };
#ifndef _WIN32
    // Links simbólicos pedem privilégio no Windows.
    fs::create_directory_symlink(dados, pasta.caminho() / "atalho");
    fs::create_directory_symlink(dados / "sub", pasta.caminho() / "atalho-sub");
    fs::create_symlink(dados / "zeviduzo.db", pasta.caminho() / "link.csv");
    for (const char* alvo : {"atalho/zeviduzo.db", "atalho/nova.csv", "atalho-sub/x.csv",
                             "atalho-sub/../zeviduzo.db", "link.csv"})
        alvos.push_back(pasta.caminho() / alvo);
#endif
    auto antes = retrato(dados);
    for (const auto& alvo : alvos)
        for (const char* comando : {"salvar_texto", "backup_exportar"}) {
            SCOPED_TRACE(std::string(comando) + " " + alvo.string());
            EXPECT_EQ(erro(comando, {{"caminho", alvo.string()}, {"conteudo", "x"}}),
                      "Escolha outro lugar: este arquivo pertence aos dados do programa.");
            ASSERT_TRUE(retrato(dados) == antes) << "a pasta de dados mudou";
        }
    EXPECT_EQ(valor(*estado, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM config WHERE chave = 'ultimo_backup'"), "0");

    // Fora da pasta de dados, as duas gravam; sem ninguém conectado, nenhuma.
    auto fora = pasta.caminho() / "fora.csv";
    EXPECT_TRUE(ok("salvar_texto", {{"caminho", fora.string()}, {"conteudo", "x"}}).is_null());
    ok("auth_sair", Json::object());
    fs::remove(fora);
    for (const char* comando : {"salvar_texto", "backup_exportar"})
        EXPECT_EQ(erro(comando, {{"caminho", fora.string()}, {"conteudo", "x"}}),
                  mensagem_sessao_expirada)
            << comando;
    EXPECT_FALSE(fs::exists(fora));
}

#ifndef _WIN32
// Um disco que enche no meio da escrita: o arquivo anterior fica como estava.
TEST_F(SalvarTexto, FalhaNoMeioDeixaOArquivoAntigoIntacto) {
    auto destino = pasta.caminho() / "planilha.csv";
    gravar_arquivo(destino, "planilha antiga");
    {
        LimiteDeTamanho limite(64 * 1024);
        EXPECT_EQ(erro("salvar_texto",
                       {{"caminho", destino.string()}, {"conteudo", std::string(256 * 1024, 'x')}}),
                  "File too large (os error 27)");
    }
    EXPECT_EQ(ler_arquivo(destino), "planilha antiga");
    EXPECT_EQ(listar(pasta.caminho()), (std::set<std::string>{"dados", "planilha.csv"}));
    EXPECT_TRUE(sem_temporarios(estado->data_dir));
}
#endif

#ifndef _WIN32
// Por cima de um arquivo que existe, o novo ganha antes um nome provisório: na pasta de
// dados quando ela está no mesmo sistema de arquivos, senão ao lado do destino. O destino
// recebe o conteúdo inteiro, só do dono, e nada sobra em nenhuma das pastas.
TEST_F(SalvarTexto, PorCimaDeUmArquivoNaoSobraNadaNemNaPastaDeDados) {
    PastaEmMemoria em_memoria;
    struct Caso {
        const char* nome;
        fs::path dados;
    } casos[] = {
        {"mesmo-sistema", estado->data_dir},
        {"outro-sistema", em_memoria.caminho() / "dados"},
    };
    auto escolhida = pasta.caminho() / "escolhida";
    fs::create_directory(escolhida);
    auto destino = escolhida / "planilha.csv";
    for (const auto& c : casos) {
        // Por último na tabela: sem um tmpfs à mão, só esse caso fica de fora.
        if (c.dados.parent_path() == em_memoria.caminho() &&
            (em_memoria.caminho().empty() ||
             dispositivo(em_memoria.caminho()) == dispositivo(pasta.caminho())))
            GTEST_SKIP() << "sem /dev/shm em outro sistema de arquivos";
        auto e = iniciar_estado(c.dados);
        ASSERT_TRUE(e) << e.error().texto;
        estado = std::move(*e);
        criar_e_entrar(c.nome);
        gravar_arquivo(destino, "a;b\n1;2\n3;4\n");
        fs::permissions(destino, fs::perms(0644));
        auto antes = listar(c.dados);
        EXPECT_TRUE(
            ok("salvar_texto", {{"caminho", destino.string()}, {"conteudo", c.nome}}).is_null());
        EXPECT_EQ(ler_arquivo(destino), c.nome);
        EXPECT_EQ(fs::status(destino).permissions(), fs::perms(0600)) << c.nome;
        EXPECT_EQ(listar(escolhida), std::set<std::string>{"planilha.csv"}) << c.nome;
        EXPECT_EQ(listar(c.dados), antes) << c.nome;
    }
}
#endif

}  // namespace
