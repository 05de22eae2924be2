#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "apoio/comandos.hpp"
#include "auth/segredo.hpp"
#include "dados/backup/candidato.hpp"
#include "lib/sistema/arquivo_temporario.hpp"
#include "lib/sistema/caminho.hpp"
#include "lib/sistema/descritor.hpp"
#include "lib/sqlite/config.hpp"
#include "lib/sqlite/esquema.hpp"

// Modos e limite de tamanho de arquivo só existem no POSIX: os testes que os usam ficam só no
// Linux.
#ifndef _WIN32
#include <sys/stat.h>

#include "limite_de_tamanho.hpp"
#endif

namespace fs = std::filesystem;

namespace {

// O banco aberto em WAL: o arquivo e os dois que o SQLite mantém ao lado dele.
const std::set<std::string> banco_aberto{"zeviduzo.db", "zeviduzo.db-wal", "zeviduzo.db-shm"};

std::set<std::string> listar(const fs::path& pasta) {
    std::set<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta)) nomes.insert(e.path().filename().string());
    return nomes;
}

#ifndef _WIN32
// umask 0 enquanto dura: os modos dos arquivos vêm do programa, não de quem o roda.
class SemUmask {
  public:
    SemUmask() : antes_(::umask(0)) {}
    ~SemUmask() { ::umask(antes_); }

  private:
    mode_t antes_;
};

mode_t modo(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}
#endif

class Backup : public TesteComandos {
  protected:
    void SetUp() override {
        TesteComandos::SetUp();
        dados = estado->data_dir;
    }
    std::optional<std::string> ultimo_backup() {
        auto db = estado->db.travar();
        return *config_get(**db, "ultimo_backup");
    }
    // Uma entrada na primeira conta gravada, do dono dela.
    void lancar(int64_t quanto) {
        auto conta = linhas(*estado, "SELECT id, usuario_id FROM contas LIMIT 1").at(0);
        gravar_lancamento(*estado, conta["usuario_id"].get<int64_t>(),
                          {"entrada", conta["id"].get<int64_t>(), quanto, "2026-03-01"});
    }
    bool com_sessao() { return require_user(*estado).has_value(); }
    Json exportar(const fs::path& p) { return ok("backup_exportar", {{"caminho", p.string()}}); }
    Json importar(const fs::path& p) { return ok("backup_importar", {{"caminho", p.string()}}); }

    fs::path dados;
};

TEST_F(Backup, ExportarDuasVezesSubstituiOArquivoQueAbreIntegroNoSqlite3) {
    EXPECT_EQ(ok("backup_info").dump(), R"({"pasta":null,"ultimo":null})");
    auto destino = pasta.caminho() / "copia.db";
    EXPECT_EQ(erro("backup_exportar", {{"caminho", destino.string()}}), mensagem_sessao_expirada);

    criar_e_entrar();
    EXPECT_TRUE(exportar(destino).is_null());
    lancar(500);
    EXPECT_TRUE(exportar(destino).is_null());

#ifdef _WIN32
    // Sem o sqlite3 da linha de comando: uma conexão à parte, que só conhece o arquivo.
    {
        auto copia = Banco::abrir(destino.string());
        ASSERT_TRUE(copia);
        EXPECT_EQ(valor(*copia, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(valor(*copia, "SELECT COUNT(*) || '|' || SUM(valor) FROM lancamentos"), "1|500");
    }
#else
    std::string cmd = "sqlite3 '" + destino.string() +
                      "' 'PRAGMA integrity_check; SELECT COUNT(*), SUM(valor) FROM lancamentos;'";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char saida[256] = {};
    size_t n = fread(saida, 1, sizeof saida - 1, p);
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(std::string(saida, n), "ok\n1|500\n");
#endif
    EXPECT_EQ(listar(pasta.caminho()), (std::set<std::string>{"copia.db", "dados"}));
    // O rascunho da cópia, na pasta de dados, também some.
    EXPECT_EQ(listar(dados), banco_aberto);
    EXPECT_EQ(ok("backup_info").dump(), R"({"pasta":null,"ultimo":"2026-03-15"})");
}

TEST_F(Backup, ExportacaoRecusadaNaoMarcaBackupNemDeixaTemporario) {
    criar_e_entrar();
    auto uma_pasta = pasta.caminho() / "uma-pasta";
    fs::create_directory(uma_pasta);
    struct Caso {
        std::string caminho;
        const char* mensagem;
    } casos[] = {
        {uma_pasta.string(), "Is a directory (os error 21)"},
        {(pasta.caminho() / "nao-existe" / "b.db").string(),
         "No such file or directory (os error 2)"},
        {(pasta.caminho() / std::string("a\0b.db", 6)).string(), "Caminho inválido."},
        {(dados / "zeviduzo.db").string(),
         "Escolha outro lugar: este arquivo pertence aos dados do programa."},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(erro("backup_exportar", {{"caminho", c.caminho}}), c.mensagem) << c.caminho;
        EXPECT_EQ(ultimo_backup(), std::nullopt);
    }
    EXPECT_EQ(listar(pasta.caminho()), (std::set<std::string>{"dados", "uma-pasta"}));
    EXPECT_EQ(listar(dados), banco_aberto);
    EXPECT_TRUE(fs::is_empty(uma_pasta));
}

#ifndef _WIN32
TEST_F(Backup, ExportacaoQueFalhaNoMeioDeixaOBackupAntigoIntacto) {
    criar_e_entrar();
    // Dado que não se comprime: a cópia passa do limite.
    executar(*estado,
             "INSERT INTO config (chave, valor) VALUES ('lastro', hex(randomblob(300000)))");
    auto destino = pasta.caminho() / "copia.db";
    gravar_arquivo(destino, "backup antigo");
    {
        LimiteDeTamanho limite(256 * 1024);
        EXPECT_EQ(erro("backup_exportar", {{"caminho", destino.string()}}), "disk I/O error");
    }
    EXPECT_EQ(ler_arquivo(destino), "backup antigo");
    EXPECT_EQ(listar(pasta.caminho()), (std::set<std::string>{"copia.db", "dados"}));
    EXPECT_EQ(listar(dados), banco_aberto);
    EXPECT_EQ(ultimo_backup(), std::nullopt);
}
#endif

TEST_F(Backup, AutomaticoUmaVezPorDiaNaPastaEscolhida) {
    criar_e_entrar();
    auto backups = pasta.caminho() / "backups";
    fs::create_directory(backups);
    EXPECT_TRUE(ok("backup_automatico").is_null());
    EXPECT_EQ(ultimo_backup(), std::nullopt);

    EXPECT_TRUE(ok("backup_definir_pasta", {{"pasta", backups.string()}}).is_null());
    auto escrito = (backups / "zeviduzo-backup-2026-03-15.db").string();
    EXPECT_EQ(ok("backup_automatico"), escrito);
    EXPECT_TRUE(fs::is_regular_file(escrito));
    EXPECT_TRUE(ok("backup_automatico").is_null());

    // Um backup manual também conta como o do dia.
    estado->hoje_fixo = "2026-03-16";
    exportar(pasta.caminho() / "manual.db");
    EXPECT_TRUE(ok("backup_automatico").is_null());
    EXPECT_EQ(listar(backups), (std::set<std::string>{"zeviduzo-backup-2026-03-15.db"}));

    estado->hoje_fixo = "2026-03-17";
    fs::remove_all(backups);
    EXPECT_EQ(erro("backup_automatico"),
              "A pasta de backup automático não foi encontrada: " + backups.string());
    EXPECT_EQ(ok("backup_info")["pasta"], backups.string());

    EXPECT_TRUE(ok("backup_definir_pasta", {{"pasta", nullptr}}).is_null());
    EXPECT_EQ(ok("backup_info").dump(), R"({"pasta":null,"ultimo":"2026-03-16"})");
    EXPECT_TRUE(ok("backup_automatico").is_null());
}

TEST_F(Backup, AutomaticoGuardaOsDezMaisNovosSemTocarEmOutrosArquivos) {
    criar_e_entrar();
    auto backups = pasta.caminho() / "backups";
    fs::create_directory(backups);
    std::set<std::string> antigos;
    for (int dia = 1; dia <= 10; ++dia) {
        char nome[64];
        std::snprintf(nome, sizeof nome, "zeviduzo-backup-2026-01-%02d.db", dia);
        antigos.insert(nome);
    }
    // Parecidos que não são backups automáticos (o de nome inválido viria por último na ordem).
    // No Windows, maiúsculas e minúsculas dão o mesmo arquivo, e um nome é sempre UTF-16.
    std::set<std::string> outros = {"Zeviduzo-backup-2025-01-01.db",
                                    "zeviduzo-backup-2025-01-01.db.bak", "notas.txt"};
#ifndef _WIN32
    outros.insert({"zeviduzo-backup-2025-01-01.DB", "zeviduzo-backup-\xff.db"});
#endif
    for (const auto& nome : antigos) gravar_arquivo(backups / nome, "x");
    for (const auto& nome : outros) gravar_arquivo(backups / nome, "y");

    ok("backup_definir_pasta", {{"pasta", backups.string()}});
    ok("backup_automatico");

    auto esperado = outros;
    esperado.insert(std::next(antigos.begin()), antigos.end());
    esperado.insert("zeviduzo-backup-2026-03-15.db");
    EXPECT_EQ(listar(backups), esperado);
}

#ifndef _WIN32
TEST_F(Backup, PastaDeDadosEArquivosGravadosSaoSoDoDono) {
    SemUmask sem_umask;
    // Uma pasta nova e uma de instalação antiga, aberta a todos.
    auto antiga = pasta.caminho() / "antiga";
    fs::create_directory(antiga);
    fs::permissions(antiga, fs::perms(0755));
    gravar_arquivo(antiga / "zeviduzo.db", "");
    fs::permissions(antiga / "zeviduzo.db", fs::perms(0644));
    for (const auto& p : {pasta.caminho() / "nova", antiga}) {
        auto e = iniciar_estado(p);
        ASSERT_TRUE(e) << e.error().texto;
        EXPECT_EQ(modo(p), 0700) << p;
        EXPECT_EQ(modo(p / "zeviduzo.db"), 0600) << p;
        estado = std::move(*e);
    }
    estado->hoje_fixo = "2026-03-15";
    dados = estado->data_dir;
    criar_e_entrar();
    auto backups = pasta.caminho() / "backups";
    fs::create_directory(backups);
    ok("backup_definir_pasta", {{"pasta", backups.string()}});
    auto automatico = ok("backup_automatico").get<std::string>();
    exportar(pasta.caminho() / "manual.db");
    auto planilha_antiga = pasta.caminho() / "antiga.csv";
    gravar_arquivo(planilha_antiga, "a;b");
    fs::permissions(planilha_antiga, fs::perms(0644));
    for (const auto& csv : {pasta.caminho() / "nova.csv", planilha_antiga})
        ok("salvar_texto", {{"caminho", csv.string()}, {"conteudo", "x;y"}});
    importar(pasta.caminho() / "manual.db");
    for (const fs::path& p :
         {fs::path(automatico), pasta.caminho() / "manual.db", pasta.caminho() / "nova.csv",
          planilha_antiga, dados / "zeviduzo-antes-da-restauracao.db", dados / "zeviduzo.db",
          dados / "zeviduzo.db-wal", dados / "zeviduzo.db-shm"})
        EXPECT_EQ(modo(p), 0600) << p;
}
#endif

TEST_F(Backup, TemporariosDeUmaCopiaInterrompidaSomemNaPartida) {
    struct Caso {
        const char* nome;
        bool apagado;
    } casos[] = {
        {".zeviduzo-0123456789abcdef.tmp", true},
        {".zeviduzo-fedcba9876543210.tmp-journal", true},
        {".zeviduzo-fedcba9876543210.tmp-wal", true},
        {".zeviduzo-fedcba9876543210.tmp-shm", true},
        // O diário do próprio banco fica: o SQLite o usa para desfazer uma gravação pela metade.
        {"zeviduzo.db-journal", false},
        {"zeviduzo.db-wal", false},
        {"zeviduzo.db-shm", false},
        {"zeviduzo-antes-da-restauracao.db", false},
        // Outro nome que os de cima: no Windows, maiúsculas e minúsculas dão o mesmo arquivo.
        {".zeviduzo-ABCDEF0123456789.tmp", false},
        {".zeviduzo-0123456789abcde.tmp", false},
        {".zeviduzo-0123456789abcdef.tmp.db", false},
        {".zeviduzo-0123456789abcdef.tmp-journal-journal", false},
        {"zeviduzo-0123456789abcdef.tmp", false},
        {"notas.tmp", false},
    };
    auto nova = pasta.caminho() / "nova";
    fs::create_directory(nova);
    // Uma pasta com nome de temporário não é apagada.
    fs::create_directory(nova / ".zeviduzo-00000000000000ff.tmp");
    std::set<std::string> ficam{"zeviduzo.db", ".zeviduzo-00000000000000ff.tmp"};
    for (const auto& c : casos) {
        EXPECT_EQ(nome_de_temporario(c.nome), c.apagado) << c.nome;
        // O SQLite lida sozinho com os arquivos dele: aqui só os de nome parecido.
        if (std::string_view(c.nome).starts_with("zeviduzo.db")) continue;
        gravar_arquivo(nova / c.nome, "sobra");
        if (!c.apagado) ficam.insert(c.nome);
    }
    ASSERT_TRUE(iniciar_estado(nova));
    EXPECT_EQ(listar(nova), ficam);
}

TEST_F(Backup, RestaurarTrazDeVoltaUsuariosLinhasEAjustesEDesconectaTodos) {
    criar_e_entrar("ana");
    lancar(1234);
    executar(*estado,
             "INSERT INTO config (chave, valor) VALUES ('backup_pasta', '/pen/backups'), "
             "('ultimo_backup', '2026-01-01');"
             "INSERT INTO sessoes (usuario_id, segredo_hash) SELECT id, senha_hash FROM usuarios");
    auto backup = pasta.caminho() / "b.db";
    exportar(backup);

    criar_usuario("bia");
    executar(*estado, "DELETE FROM lancamentos; DELETE FROM sessoes");
    ok("backup_definir_pasta", {{"pasta", nullptr}});

    EXPECT_TRUE(importar(backup).is_null());
    EXPECT_FALSE(com_sessao());
    EXPECT_EQ(erro("backup_automatico"), mensagem_sessao_expirada);
    // A pasta vem do arquivo; a data do último backup é a da cópia de segurança de hoje.
    EXPECT_EQ(ok("backup_info").dump(), R"({"pasta":"/pen/backups","ultimo":"2026-03-15"})");
    EXPECT_EQ(valor(*estado, "SELECT group_concat(login) FROM usuarios"), "ana");
    EXPECT_EQ(valor(*estado, "SELECT SUM(valor) FROM lancamentos"), "1234");
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM sessoes"), "1");
    // A conexão nova é do arquivo de dados, com as chaves estrangeiras ligadas.
    EXPECT_EQ(valor(*estado, "SELECT file FROM pragma_database_list WHERE name = 'main'"),
              (dados / "zeviduzo.db").string());
    EXPECT_EQ(valor(*estado, "PRAGMA foreign_keys"), "1");

    auto seguranca = Banco::abrir((dados / "zeviduzo-antes-da-restauracao.db").string());
    EXPECT_EQ(valor(*seguranca, "SELECT group_concat(login) FROM usuarios"), "ana,bia");
    EXPECT_EQ(valor(*seguranca, "SELECT COUNT(*) FROM lancamentos"), "0");
    auto com_copia = banco_aberto;
    com_copia.insert("zeviduzo-antes-da-restauracao.db");
    EXPECT_EQ(listar(dados), com_copia);
}

// Caminhos como os que uma pessoa escolhe: acentos, espaços e mais de 260 caracteres (o
// limite antigo do Windows, que o programa contorna).
TEST_F(Backup, ExportarERestaurarPorCaminhoLongoComAcentosEEspacos) {
    criar_e_entrar();
    lancar(700);
    fs::path longa = pasta.caminho();
    while (texto_utf8(longa).size() < 300) longa /= caminho_utf8("Cópias de segurança");
    fs::create_directories(longa);
    const std::string destino = texto_utf8(longa / caminho_utf8("Backup de março.db"));
    EXPECT_TRUE(ok("backup_exportar", {{"caminho", destino}}).is_null());
    executar(*estado, "DELETE FROM lancamentos");
    EXPECT_TRUE(ok("backup_importar", {{"caminho", destino}}).is_null());
    EXPECT_EQ(valor(*estado, "SELECT SUM(valor) FROM lancamentos"), "700");
}

TEST_F(Backup, RestaurarBackupDaVersao1OMigra) {
    criar_e_entrar();
    auto antigo = pasta.caminho() / "v1.db";
    {
        auto b = Banco::abrir(antigo.string());
        executar(*b, script_versao_1);
        executar(*b,
                 "PRAGMA user_version = 1;"
                 "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES "
                 "('V', 'velho', '" +
                     hash_de_engano + "', '" + hash_de_engano +
                     "');"
                     "INSERT INTO contas (usuario_id, nome, tipo) VALUES (1, 'Banco', 'banco');"
                     "INSERT INTO lancamentos (usuario_id, tipo, conta_id, valor, data) "
                     "VALUES (1, 'saida', 1, 990, '2019-05-01')");
    }
    importar(antigo);
    EXPECT_EQ(valor(*estado, "PRAGMA user_version"), std::to_string(versao_esquema));
    EXPECT_EQ(valor(*estado, "SELECT group_concat(login) FROM usuarios"), "velho");
    EXPECT_EQ(valor(*estado,
                    "SELECT COUNT(*) FROM lancamentos WHERE valor = 990 AND recorrencia_id IS NULL "
                    "AND recorrencia_ref IS NULL"),
              "1");
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM recorrencias") +
                  valor(*estado, "SELECT COUNT(*) FROM sessoes"),
              "00");
}

// Somas adulteradas num backup de esquema perfeito: valem as linhas.
TEST_F(Backup, RestaurarRefazAsSomasDasLinhas) {
    criar_e_entrar();
    lancar(450);
    auto backup = pasta.caminho() / "b.db";
    exportar(backup);
    executar(*Banco::abrir(backup.string()),
             "UPDATE saldo_dia SET soma = soma * 7; UPDATE saldo_conta SET soma = 3;"
             "UPDATE resumo_dia SET total = 1;"
             "INSERT INTO fatura_soma VALUES (1, '2020-01', 1, 99, 0, 0)");
    importar(backup);
    EXPECT_EQ(valor(*estado, "SELECT group_concat(soma) FROM saldo_dia"), "450");
    EXPECT_EQ(valor(*estado, "SELECT group_concat(soma) FROM saldo_conta"), "450");
    EXPECT_EQ(valor(*estado, "SELECT group_concat(total) FROM resumo_dia"), "450");
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM fatura_soma"), "0");
}

// Outro programa com o banco aberto segura o -wal do arquivo anterior; aplicado por cima do
// arquivo restaurado, ele o estragaria.
TEST_F(Backup, RestaurarNaoAplicaODiarioDoArquivoAnterior) {
    criar_e_entrar();
    lancar(100);
    auto backup = pasta.caminho() / "b.db";
    exportar(backup);
    auto outro = Banco::abrir((dados / "zeviduzo.db").string());
    ASSERT_TRUE(outro);
    EXPECT_EQ(valor(*outro, "SELECT SUM(valor) FROM lancamentos"), "100");
    lancar(50);
#ifdef _WIN32
    // No Windows o arquivo aberto por outro programa não pode ser trocado: nada muda.
    EXPECT_EQ(erro("backup_importar", {{"caminho", backup.string()}}),
              "Não foi possível restaurar: Permission denied (os error 13)");
    EXPECT_EQ(valor(*estado, "SELECT SUM(valor) FROM lancamentos"), "150");
#else
    importar(backup);
    EXPECT_EQ(valor(*estado, "SELECT SUM(valor) FROM lancamentos"), "100");
#endif
    EXPECT_EQ(valor(*estado, "PRAGMA integrity_check"), "ok");
}

#ifndef _WIN32
TEST_F(Backup, RestauracaoCujaCopiaFalhaDeixaOsDadosAtuaisInteiros) {
    criar_e_entrar();
    lancar(321);
    auto grande = pasta.caminho() / "grande.db";
    exportar(grande);
    executar(*Banco::abrir(grande.string()),
             "INSERT INTO config (chave, valor) VALUES ('lastro', hex(randomblob(1000000)))");
    executar(*estado, "DELETE FROM config");
    {
        LimiteDeTamanho limite(1024 * 1024);
        EXPECT_TRUE(erro("backup_importar", {{"caminho", grande.string()}})
                        .starts_with("Não foi possível restaurar: "));
    }
    // A cópia que falhou era um temporário: o arquivo de dados nem foi tocado.
    EXPECT_EQ(valor(*estado, "SELECT SUM(valor) FROM lancamentos"), "321");
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM config"), "0");
    EXPECT_EQ(valor(*estado, "PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(com_sessao());
    EXPECT_EQ(listar(dados), banco_aberto);
}
#endif

// Uma gravação que falha no meio (disco cheio) deixa o diário do SQLite ao lado da cópia
// temporária da restauração: ele some com ela, e não fica na pasta de dados até a partida.
TEST_F(Backup, TemporarioLevaJuntoOsDiariosQueOSqliteDeixou) {
    auto antes = listar(dados);
    {
        auto temporario = ArquivoTemporario::criar_com_nome(dados);
        ASSERT_TRUE(temporario);
        for (const char* diario : {"-journal", "-wal", "-shm"})
            gravar_arquivo(fs::path(temporario->caminho()) += diario, "diário quente");
    }
    EXPECT_EQ(listar(dados), antes);
}

TEST_F(Backup, RestaurarACopiaDeSegurancaDesfazARestauracaoAnterior) {
    int64_t ana = criar_e_entrar("ana");
    auto backup = pasta.caminho() / "b.db";
    exportar(backup);
    criar_usuario("bia");

    importar(backup);
    EXPECT_EQ(valor(*estado, "SELECT group_concat(login) FROM usuarios"), "ana");
    entrar(ana);
    importar(dados / "zeviduzo-antes-da-restauracao.db");
    EXPECT_EQ(valor(*estado, "SELECT group_concat(login) FROM usuarios"), "ana,bia");
}

}  // namespace
