// Restauração de arquivos que chegam de fora: backups de verdade escritos de outros jeitos
// voltam; arquivos danificados ou forjados são recusados sem tocar num byte dos dados atuais.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <set>

#include "apoio/comandos.hpp"
#include "apoio/fila.hpp"
#include "auth/segredo.hpp"
#include "dados/backup/candidato.hpp"
#include "lib/sqlite/esquema.hpp"

namespace fs = std::filesystem;

namespace {

// Um esquema da versão 1 como outro programa do mesmo formato o escreveria: outras
// maiúsculas, aspas, comentários e quebras de linha; CHECK, UNIQUE e chaves estrangeiras
// escritos como restrições da tabela; REFERENCES sem a coluna da chave.
constexpr const char* versao_1_independente = R"SQL(
-- usuários
create table "usuarios"("id" integer primary key, "nome" text not null,
  "login" text not null collate nocase, "senha_hash" text not null,
  "recuperacao_hash" text not null,
  "criado_em" text not null default ( datetime( 'now', 'localtime' ) ), unique ("login"));
create table [contas] ( id integer primary key, usuario_id integer not null,
  nome text not null, tipo text not null, saldo_inicial integer not null default 0,
  limite integer not null default 0, dia_fechamento integer, dia_vencimento integer,
  cor text not null default '#2563eb', ativa integer not null default 1,
  check ( tipo in ( 'banco', 'carteira', 'cartao' ) ),
  foreign key (usuario_id) references usuarios on delete cascade );
create table categorias (id integer primary key,
  usuario_id integer not null references usuarios on delete cascade, nome text not null,
  tipo text not null check (tipo in ('entrada','saida')), cor text not null default '#64748b');
/* lançamentos */
create table lancamentos (id integer primary key, usuario_id integer not null references
  usuarios(id) on delete cascade, tipo text not null check (tipo in ('entrada', 'saida',
  'transferencia')), conta_id integer not null references contas, conta_destino_id integer
  references contas, categoria_id integer references categorias on delete set null,
  descricao text not null default '', valor integer not null check (valor>0),
  data text not null, fatura_ref text, parcela_num integer not null default 1,
  parcela_total integer not null default 1, grupo text,
  criado_em text not null default (datetime('now','localtime')));
create table config (chave text primary key, valor text not null);
create index ix_lanc_usuario_data on lancamentos (usuario_id, data);
create index ix_lanc_conta on lancamentos (conta_id);
create index ix_lanc_destino on lancamentos (conta_destino_id);
create index ix_lanc_fatura on lancamentos (conta_id, fatura_ref);
)SQL";

// A versão 2 do mesmo programa: as colunas novas de lançamentos já na criação da tabela.
constexpr const char* versao_2_independente = R"SQL(
CREATE TABLE usuarios (id INTEGER PRIMARY KEY, nome TEXT NOT NULL,
  login TEXT NOT NULL UNIQUE COLLATE NOCASE, senha_hash TEXT NOT NULL,
  recuperacao_hash TEXT NOT NULL, criado_em TEXT NOT NULL DEFAULT (datetime('now','localtime')));
CREATE TABLE contas (id INTEGER PRIMARY KEY,
  usuario_id INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE, nome TEXT NOT NULL,
  tipo TEXT NOT NULL CHECK (tipo IN ('banco','carteira','cartao')),
  saldo_inicial INTEGER NOT NULL DEFAULT 0, limite INTEGER NOT NULL DEFAULT 0,
  dia_fechamento INTEGER, dia_vencimento INTEGER, cor TEXT NOT NULL DEFAULT '#2563eb',
  ativa INTEGER NOT NULL DEFAULT 1);
CREATE TABLE categorias (id INTEGER PRIMARY KEY,
  usuario_id INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE, nome TEXT NOT NULL,
  tipo TEXT NOT NULL CHECK (tipo IN ('entrada','saida')), cor TEXT NOT NULL DEFAULT '#64748b');
CREATE TABLE recorrencias (id INTEGER PRIMARY KEY,
  usuario_id INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
  tipo TEXT NOT NULL CHECK (tipo IN ('entrada','saida')),
  conta_id INTEGER NOT NULL REFERENCES contas(id),
  categoria_id INTEGER REFERENCES categorias(id) ON DELETE SET NULL, descricao TEXT NOT NULL,
  valor INTEGER NOT NULL CHECK (valor > 0), dia INTEGER NOT NULL CHECK (dia BETWEEN 1 AND 31),
  ativa INTEGER NOT NULL DEFAULT 1, criado_em TEXT NOT NULL DEFAULT (datetime('now','localtime')));
CREATE TABLE lancamentos (id INTEGER PRIMARY KEY,
  usuario_id INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
  tipo TEXT NOT NULL CHECK (tipo IN ('entrada','saida','transferencia')),
  conta_id INTEGER NOT NULL REFERENCES contas(id), conta_destino_id INTEGER REFERENCES contas(id),
  categoria_id INTEGER REFERENCES categorias(id) ON DELETE SET NULL,
  descricao TEXT NOT NULL DEFAULT '', valor INTEGER NOT NULL CHECK (valor > 0),
  data TEXT NOT NULL, fatura_ref TEXT, parcela_num INTEGER NOT NULL DEFAULT 1,
  parcela_total INTEGER NOT NULL DEFAULT 1, grupo TEXT,
  criado_em TEXT NOT NULL DEFAULT (datetime('now','localtime')),
  recorrencia_id INTEGER REFERENCES recorrencias(id) ON DELETE SET NULL, recorrencia_ref TEXT);
CREATE TABLE config (chave TEXT PRIMARY KEY, valor TEXT NOT NULL);
CREATE TABLE sessoes (id INTEGER PRIMARY KEY,
  usuario_id INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
  segredo_hash TEXT NOT NULL, criado_em TEXT NOT NULL DEFAULT (datetime('now','localtime')));
CREATE INDEX ix_lanc_usuario_data ON lancamentos(usuario_id, data);
CREATE INDEX ix_lanc_conta ON lancamentos(conta_id);
CREATE INDEX ix_lanc_destino ON lancamentos(conta_destino_id);
CREATE INDEX ix_lanc_fatura ON lancamentos(conta_id, fatura_ref);
CREATE INDEX ix_lanc_recorrencia ON lancamentos(recorrencia_id, recorrencia_ref);
)SQL";

// Um usuário, um banco e uma compra de R$ 10,00 em 2x num cartão, para os arquivos antigos.
std::string linhas_antigas() {
    // The literal ids 1 and 2 hold only in empty tables, where SQLite hands out 1 to the first
    // row: the user becomes 1, 'Banco' 1 and 'Cartão' 2, so the INSERT order can't change. The
    // purchase is two rows of 500 in group 'g', in invoices 2019-05 and 2019-06. Both hash columns
    // take a well-formed hash because a restore refuses text such as 'x' there.
    return "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES ('V', "
           "'velho', '" +
           hash_de_engano + "', '" + hash_de_engano + "');" + R"SQL(
INSERT INTO contas (usuario_id, nome, tipo) VALUES (1, 'Banco', 'banco');
INSERT INTO contas (usuario_id, nome, tipo, dia_fechamento, dia_vencimento)
    VALUES (1, 'Cartão', 'cartao', 3, 10);
INSERT INTO lancamentos (usuario_id, tipo, conta_id, valor, data, fatura_ref, parcela_num,
    parcela_total, grupo) VALUES (1, 'saida', 2, 500, '2019-05-01', '2019-05', 1, 2, 'g'),
    (1, 'saida', 2, 500, '2019-05-01', '2019-06', 2, 2, 'g');
)SQL";
}

// Gives the tests one good backup, base, taken from known data of two users. Tests derive altered
// files from it and restore them over the live state. The second user exists so that rows pointing
// across users can be forged and searches can be seen to stay within one user.
class Restauracao : public TesteComandos {
  protected:
    // The parent's SetUp has to run first, since it provides estado. The rows then add up to
    // figures the tests rely on: 700 and 300 + 300 for Ana, 50 for Bia, which makes four entries
    // with a sum of 1350.
    void SetUp() override {
        TesteComandos::SetUp();
        dados = estado->data_dir;
        ana = criar_e_entrar("ana");
        bia = criar_usuario("bia");
        banco_ana = gravar_conta(*estado, ana, "Banco", "banco");
        cartao_ana = gravar_conta(*estado, ana, "Cartão", "cartao", 3, 10);
        banco_bia = gravar_conta(*estado, bia, "Banco da Bia", "banco");
        gravar_lancamento(*estado, ana, {"entrada", banco_ana, 700, "2026-03-01"});
        gravar_lancamento(*estado, bia, {"entrada", banco_bia, 50, "2026-03-02"});
        // Written in SQL to fix the group name, the invoice months and the instalment numbers that
        // later cases filter on. The card closes on day 3, so a purchase on 5 March misses that
        // closing and its first instalment goes to 2026-04, the second to 2026-05.
        executar(*estado,
                 "INSERT INTO lancamentos (usuario_id, tipo, conta_id, valor, data, fatura_ref, "
                 "parcela_num, parcela_total, grupo) VALUES "
                 "(?1, 'saida', ?2, 300, '2026-03-05', '2026-04', 1, 2, 'g1'), "
                 "(?1, 'saida', ?2, 300, '2026-03-05', '2026-05', 2, 2, 'g1')",
                 {ana, cartao_ana});
        // Exported last, so the file holds every row above. It sits outside the data folder, which
        // keeps it out of the listings that na_pasta_de_dados() compares.
        base = pasta.caminho() / "base.db";
        ok("backup_exportar", {{"caminho", base.string()}});
    }

    // Uma cópia do backup bom mexida por `sql`, gravada direto no arquivo.
    fs::path mexido(const std::string& nome, const std::string& sql) {
        // copy_file throws when the target exists, so a name can be used once per test. base
        // itself stays as SetUp left it, and one case can't leak into another.
        auto p = pasta.caminho() / nome;
        fs::copy_file(base, p);
        // The connection is a temporary that dies at the end of this statement, so the file is
        // already closed when its path reaches the caller. The SQL goes straight to the file, past
        // the checks of the commands, which is how rows no command would write get in.
        executar(*Banco::abrir(p.string()), sql.c_str());
        return p;
    }

    // Um arquivo novo montado por `sql`.
    fs::path montado(const std::string& nome, const std::string& sql) {
        // Unlike mexido(), this starts from no file at all: opening the path creates an empty
        // database. The script therefore has to bring its own tables and, where the case depends
        // on it, its own user_version.
        auto p = pasta.caminho() / nome;
        executar(*Banco::abrir(p.string()), sql.c_str());
        return p;
    }

    // The main file alone isn't enough to detect a change: in WAL mode a committed write can sit
    // in the -wal while zeviduzo.db keeps the same bytes. The "|" marks where one ends and the
    // other starts, and a missing -wal counts as empty.
    std::string bytes_vivos() {
        fs::path wal = dados / "zeviduzo.db-wal";
        return ler_arquivo(dados / "zeviduzo.db") + "|" + (fs::exists(wal) ? ler_arquivo(wal) : "");
    }

    // Compared before and after a command, this set of names shows a temporary copy left behind,
    // which bytes_vivos() would not notice.
    std::set<std::string> na_pasta_de_dados() {
        std::set<std::string> nomes;
        for (const auto& e : fs::directory_iterator(dados)) nomes.insert(e.path().filename().string());
        return nomes;
    }

    // dados is the live data folder and base the good backup. The ids below are 0 until SetUp
    // fills them, and they stay valid in files derived from base because those carry the same
    // rows.
    fs::path dados, base;
    int64_t ana = 0, bia = 0, banco_ana = 0, cartao_ana = 0, banco_bia = 0;
};

// Runs the check and the restore on one bad file after another, against the same live state.
// Nothing is reset between cases, so a refusal has to leave the session, the bytes and the folder
// as they were.
TEST_F(Restauracao, ArquivoRecusadoNaoMudaUmByteDosDados) {
    // zeroblob(70) is 70 zero bytes, hex() turns them into 140 '0' characters, replace() makes
    // them 'x' and substr() keeps 121. The result is a text of exact length built inside SQLite,
    // used below for an account name and a login.
    const std::string cem_e_vinte_e_um = "substr(replace(hex(zeroblob(70)), '0', 'x'), 1, 121)";
    // Opening a named pipe for reading can block until a writer appears, so this case also shows
    // that the command answers instead of waiting. The object stays in a local variable because
    // the pipe has to exist while the loop runs.
    FilaNomeada fila(pasta.caminho());
    const auto& fifo = fila.caminho();
    fs::create_directory(pasta.caminho() / "uma-pasta");
    auto texto = pasta.caminho() / "notas.txt";
    gravar_arquivo(texto, "não sou um banco");
    auto cortado = pasta.caminho() / "cortado.db";
    // The first 6000 bytes still include SQLite's 100-byte header, so the file is recognised as a
    // database with pages missing. That is why it expects the damaged message, while notas.txt,
    // with no such header, expects the one for files that aren't backups.
    gravar_arquivo(cortado, ler_arquivo(base).substr(0, 6000));

    // The three messages follow how far a file gets. This one is for paths that don't lead to a
    // regular file, nao_e for content or a schema that isn't the program's, and danificado for a
    // file with the right look whose pages or indexes don't hold together.
    const char* invalido = "Arquivo de backup inválido.";
    const char* nao_e = "Este arquivo não é um backup do Marvu Zazoriza.";
    const char* danificado = "Este backup está danificado; nada foi restaurado.";
    // The filters in the SQL below depend on SetUp: valor = 700 picks Ana's one income entry and
    // grupo = 'g1' her two instalments. Changing those figures there would turn some alterations
    // into updates of zero rows, and the files would then be good backups.
    struct Caso {
        // Lengths and sizes are built to be exact. hex(zeroblob(151)) gives a description of 302
        // characters. 4611686018427387904 is 2^62, which fits a 64-bit integer and is still
        // refused, so the rule on amounts is tighter than what the column can store.
        fs::path arquivo;
        std::string mensagem;
    } casos[] = {
        {pasta.caminho() / "falta.db", invalido},
        {fifo, invalido},
        {pasta.caminho() / "uma-pasta", invalido},
        {dados / "zeviduzo.db", "Este é o arquivo de dados em uso pelo programa; escolha um backup."},
        {texto, nao_e},
        {cortado, danificado},
        {montado("outro.db", "CREATE TABLE outra (x)"), nao_e},
        {montado("v2-magro.db",
                 "CREATE TABLE usuarios (id INTEGER PRIMARY KEY); PRAGMA user_version = 2"),
         nao_e},
        {mexido("mais-nova.db", "PRAGMA user_version = " + std::to_string(versao_esquema + 1)),
         "Este backup é de uma versão mais nova do Marvu Zazoriza."},
        {mexido("gatilho.db",
                "CREATE TRIGGER dobra AFTER INSERT ON lancamentos BEGIN "
                "UPDATE lancamentos SET valor = valor * 100 WHERE id = new.id; END"),
         nao_e},
        {mexido("visao.db",
                "CREATE VIEW sem_fim AS WITH RECURSIVE n(x) AS "
                "(SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n"),
         nao_e},
        {mexido("indice.db", "CREATE INDEX ix_nome ON usuarios(nome)"), nao_e},
        {mexido("coluna.db", "ALTER TABLE usuarios ADD COLUMN apelido TEXT"), nao_e},
        // Sem um dos gatilhos que mantêm as somas, as somas logo mentiriam.
        {mexido("sem-gatilho.db", "DROP TRIGGER tg_lanc_somas_inserir"), nao_e},
        // A busca com outro tokenizador, ou sem o gatilho que a acompanha, mentiria.
        {mexido("busca-sem-trigramas.db",
                "DROP TABLE busca_lancamentos; CREATE VIRTUAL TABLE busca_lancamentos USING "
                "fts5(texto, content = 'busca_texto', content_rowid = 'id', tokenize = 'unicode61')"),
         nao_e},
        {mexido("busca-sem-gatilho.db", "DROP TRIGGER tg_busca_lanc_alterar"), nao_e},
        // O índice de uma coluna com o conteúdo do de outra: passa no quick_check.
        {mexido("indice-trocado.db",
                "PRAGMA writable_schema = ON;"
                "UPDATE sqlite_schema SET rootpage = CASE name "
                "WHEN 'ix_lanc_conta' THEN (SELECT rootpage FROM sqlite_schema "
                "WHERE name = 'ix_lanc_destino') "
                "ELSE (SELECT rootpage FROM sqlite_schema WHERE name = 'ix_lanc_conta') END "
                "WHERE name IN ('ix_lanc_conta', 'ix_lanc_destino');"),
         danificado},
        {mexido("grupo-em-duas-contas.db",
                "UPDATE lancamentos SET conta_id = " + std::to_string(banco_ana) +
                    " WHERE grupo = 'g1' AND parcela_num = 2"),
         "O backup tem compras parceladas divididas entre contas."},
        {mexido("parcela-negativa.db", "UPDATE lancamentos SET parcela_num = -5 WHERE grupo = 'g1'"),
         "O backup tem parcelas com números inválidos."},
        {mexido("parcela-99999.db",
                "UPDATE lancamentos SET parcela_num = 99999, parcela_total = 99999 "
                "WHERE grupo = 'g1'"),
         "O backup tem parcelas com números inválidos."},
        {mexido("fatura-abc.db", "UPDATE lancamentos SET fatura_ref = 'abc' WHERE grupo = 'g1'"),
         "O backup tem lançamentos com referências de fatura inválidas."},
        {mexido("fatura-mes-13.db",
                "UPDATE lancamentos SET fatura_ref = '2026-13' WHERE parcela_num = 2"),
         "O backup tem lançamentos com referências de fatura inválidas."},
        {mexido("conta-que-nao-existe.db", "UPDATE lancamentos SET conta_id = 999 WHERE valor = 700"),
         "O backup tem registros que apontam para dados que não existem."},
        {mexido("31-de-fevereiro.db", "UPDATE lancamentos SET data = '2026-02-31' WHERE valor = 700"),
         "O backup tem lançamentos com datas inválidas."},
        {mexido("data-com-hora.db",
                "UPDATE lancamentos SET data = '2026-03-01 10:00' WHERE valor = 700"),
         "O backup tem lançamentos com datas inválidas."},
        // 3·2^62 não cabe no inteiro de 64 bits: o SQLite o guarda como número real.
        {mexido("valor-3x2a62.db",
                "UPDATE lancamentos SET valor = 13835058055282163712 WHERE valor = 700"),
         "O backup tem lançamentos com valores inválidos."},
        {mexido("valor-2a62.db",
                "UPDATE lancamentos SET valor = 4611686018427387904 WHERE valor = 700"),
         "O backup tem lançamentos com valores inválidos."},
        {mexido("valor-texto.db", "UPDATE lancamentos SET valor = 'muito' WHERE valor = 700"),
         "O backup tem lançamentos com valores inválidos."},
        {mexido("nome-longo.db", "UPDATE contas SET nome = " + cem_e_vinte_e_um),
         "O backup tem contas com dados inválidos."},
        {mexido("descricao-longa.db",
                "UPDATE lancamentos SET descricao = replace(hex(zeroblob(151)), '0', 'x')"),
         "O backup tem lançamentos com descrições inválidas."},
        {mexido("conta-de-outro.db",
                "UPDATE lancamentos SET conta_id = " + std::to_string(banco_bia) +
                    " WHERE valor = 700"),
         "O backup tem lançamentos ligados a dados de outro usuário."},
        {mexido("orcamento-de-entrada.db",
                "INSERT INTO orcamentos (categoria_id, limite) SELECT id, 100 FROM categorias "
                "WHERE tipo = 'entrada' LIMIT 1"),
         "O backup tem orçamentos inválidos."},
        {mexido("conta-lembrada-de-outro.db",
                "INSERT INTO importacao_contas (usuario_id, conta_externa, conta_id) VALUES (" +
                    std::to_string(ana) + ", '123', " + std::to_string(banco_bia) + ")"),
         "O backup tem dados de importação de extratos inválidos."},
        {mexido("login-longo.db",
                "UPDATE usuarios SET login = " + cem_e_vinte_e_um + " WHERE login = 'bia'"),
         "O backup tem usuários com nome ou login inválido."},
    };
    // Taken after the case files are built and before the first command, so every round is
    // compared with the same starting point, and a change made in one case would show in the
    // following ones too.
    auto antes = bytes_vivos();
    auto pasta_antes = na_pasta_de_dados();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.filename().string());
        // The check and the restore must give the same message; otherwise a file could pass the
        // check and then be refused, or the reverse.
        EXPECT_EQ(erro("backup_conferir", {{"caminho", c.arquivo.string()}}), c.mensagem);
        EXPECT_EQ(erro("backup_importar", {{"caminho", c.arquivo.string()}}), c.mensagem);
        // Um arquivo aceito por engano trocaria os dados: os casos seguintes nada diriam.
        ASSERT_TRUE(require_user(*estado).has_value());
        // Compared inside EXPECT_TRUE so that a failure prints the short text and not two whole
        // databases.
        EXPECT_TRUE(bytes_vivos() == antes) << "os dados atuais mudaram";
        // A refused restore may have begun a temporary copy in the data folder; an extra name here
        // means it wasn't removed.
        EXPECT_EQ(na_pasta_de_dados(), pasta_antes);
    }
    EXPECT_EQ(ler_arquivo(texto), "não sou um banco");
}

// Backups de verdade que não saíram deste programa: escritos por outro programa do mesmo
// formato, ou a cópia do arquivo de dados que a pessoa fez à mão (cabeçalho em WAL).
TEST_F(Restauracao, BackupsDeOutrasOrigensVoltam) {
    // Joins schema, rows and version into one script, which works because the first two parts end
    // in a semicolon. The version number has to be set by hand: a new SQLite file has user_version
    // 0, and the restore relies on the number to know what to migrate.
    auto antigo = [&](const char* nome, const char* script, int versao) {
        return montado(nome, std::string(script) + linhas_antigas() +
                                 "PRAGMA user_version = " + std::to_string(versao));
    };
    auto copia_do_vivo = pasta.caminho() / "copia-do-arquivo.db";
    {
        // No script is run here, yet the rows go in: open_database() itself provides the current
        // schema, which Banco::abrir() doesn't do for montado(). The block ends the connection
        // before the file's header is read, and the last connection to close folds the -wal back
        // into the file.
        auto outro = open_database(copia_do_vivo.string());
        ASSERT_TRUE(outro);
        executar(*outro, linhas_antigas());
    }
    // Fechado, o arquivo fica inteiro, mas o cabeçalho continua dizendo WAL.
    EXPECT_EQ(ler_arquivo(copia_do_vivo).substr(18, 2), "\x02\x02");
    struct Caso {
        fs::path arquivo;
        const char* login;
    } casos[] = {
        {antigo("v1-independente.db", versao_1_independente, 1), "velho"},
        {antigo("v2-independente.db", versao_2_independente, 2), "velho"},
        {copia_do_vivo, "velho"},
    };
    // Restores pile up: each file replaces the data left by the previous one, so the second and
    // third cases also show that a restored database can itself be restored over.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.filename().string());
        // A restore ends the session, so it has to be opened again per round. Id 1 works
        // throughout: in the first round it is the first user made by SetUp, and afterwards
        // 'velho', the first row of linhas_antigas().
        entrar(1);
        EXPECT_TRUE(ok("backup_conferir", {{"caminho", c.arquivo.string()}}).is_null());
        EXPECT_TRUE(ok("backup_importar", {{"caminho", c.arquivo.string()}}).is_null());
        // Files of versions 1 and 2 reach this number by migration; the third was created with the
        // current schema and has nothing to migrate.
        EXPECT_EQ(valor(*estado, "PRAGMA user_version"), std::to_string(versao_esquema));
        EXPECT_EQ(valor(*estado, "SELECT group_concat(login) FROM usuarios"), c.login);
        // As somas da fatura saem das linhas, mesmo num arquivo que nunca as teve.
        EXPECT_EQ(valor(*estado, "SELECT group_concat(fatura_ref || ':' || total) FROM fatura_soma"),
                  "2019-05:500,2019-06:500");
        EXPECT_EQ(valor(*estado, "PRAGMA integrity_check"), "ok");
    }
}

// O que o arquivo trouxe de estatísticas do planejador (forjadas para que todo índice pareça
// inútil) e de páginas sobrando no fim não chega aos dados.
TEST_F(Restauracao, EstatisticasEPaginasDoArquivoNaoChegamAosDados) {
    // The first ANALYZE creates sqlite_stat1, which the UPDATE then overwrites with the same false
    // figures for every index. The last ANALYZE, on sqlite_schema, makes SQLite load the stored
    // figures again without measuring the tables.
    auto forjado = mexido("forjado.db",
                          "ANALYZE; UPDATE sqlite_stat1 SET stat = '1000000 1000000 1000000';"
                          "ANALYZE sqlite_schema;");
    // Cinco GiB de cauda esparsa: não ocupam o disco de quem testa.
    fs::resize_file(forjado, fs::file_size(forjado) + (std::uintmax_t{5} << 30));
    EXPECT_TRUE(ok("backup_importar", {{"caminho", forjado.string()}}).is_null());
    // 1 << 20 is 1 MiB, against the 5 GiB added to the backup. A restore that copied the file byte
    // by byte, tail included, would miss this limit by far.
    EXPECT_LT(fs::file_size(dados / "zeviduzo.db"), std::uintmax_t{1} << 20);
    // Zero forged rows would also be the result of an empty statistics table, so the next line
    // asks for the opposite: figures for lancamentos must exist, which means they were measured
    // again on the restored rows.
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) FROM sqlite_stat1 WHERE stat LIKE '1000000 %'"), "0");
    EXPECT_NE(valor(*estado, "SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'lancamentos'"), "0");
    // 700 + 50 + 300 + 300, the rows from SetUp: dropping the statistics and the tail cost no
    // data.
    EXPECT_EQ(valor(*estado, "SELECT SUM(valor) FROM lancamentos"), "1350");
}

// O que os comandos gravam (também os de versões antigas) volta; o que nenhum grava é recusado
// com a mensagem da regra. Os arquivos forjados pedem um Argon2id de 4 GiB ou de 3000 passes,
// transferências sem destino, parcelas repetidas.
TEST_F(Restauracao, RegrasNosDoisSentidos) {
    // Um arquivo de verdade: compra em 3x com a parcela do meio apagada, fatura paga (uma
    // transferência para o cartão) e a categoria da compra que depois virou de entrada.
    auto mercado = valor(*estado,
                         "SELECT id FROM categorias WHERE usuario_id = ?1 AND tipo = 'saida' "
                         "ORDER BY id LIMIT 1",
                         {ana});
    // The description 'TV' is what the next query uses to find the middle instalment, as the ids
    // of the three rows aren't known here.
    ok("lancamento_criar", {{"l",
                             {{"tipo", "saida"},
                              {"conta_id", cartao_ana},
                              {"categoria_id", std::stoll(mercado)},
                              {"descricao", "TV"},
                              {"valor", 90000},
                              {"data", "2026-03-10"},
                              {"parcelas", 3}}}});
    // With "todas" false just this instalment goes, and the group keeps numbers 1 and 3 of 3. A
    // valid file can therefore have gaps, and a rule asking for complete groups would refuse real
    // backups.
    ok("lancamento_excluir",
       {{"id", std::stoll(valor(*estado, "SELECT id FROM lancamentos WHERE descricao = 'TV' "
                                         "AND parcela_num = 2"))},
        {"todas", false}});
    // Puts a transfer whose destination is a card into the file. The amount equals the 'g1'
    // instalment of invoice 2026-04.
    ok("fatura_pagar", {{"p",
                         {{"cartao_id", cartao_ana},
                          {"conta_id", banco_ana},
                          {"referencia", "2026-04"},
                          {"valor", 300},
                          {"data", "2026-04-05"}}}});
    // Has to come after the purchase: the category was picked as an expense one, and the change of
    // type leaves expense rows under an income category, a state that the restore must accept.
    ok("categoria_salvar",
       {{"c", {{"id", std::stoll(mercado)}, {"nome", "Mercado"}, {"tipo", "entrada"}, {"cor", "#123456"}}}});
    // Holds everything done by the commands above. The other files below still come from base,
    // exported in SetUp, where this category is of type 'saida' and the TV doesn't exist.
    auto pelos_comandos = pasta.caminho() / "pelos-comandos.db";
    ok("backup_exportar", {{"caminho", pelos_comandos.string()}});

    const std::string sal_e_hash =
        "$c2FsdHNhbHRzYWx0c2FsdA$cnkSpSHYQ+mXBg6HVFS4aETIkrGILa2pY/3lIAj8qwc";
    // In this format m counts KiB, so 4194304 / 1048576 gives 4 GiB. The refusal has to come from
    // reading the parameters, since computing the hash is the very cost to avoid.
    const std::string quatro_gib = "$argon2id$v=19$m=4194304,t=2,p=1" + sal_e_hash;
    // Here the memory is modest, 19456 KiB or 19 MiB, and the number of passes is the excess. A
    // rule that looked at m alone would let it through.
    const std::string tres_mil = "$argon2id$v=19$m=19456,t=3000,p=1" + sal_e_hash;
    // The same message covers the three places where a hash is stored: password, recovery key and
    // session. It also covers text that isn't a hash at all.
    const char* senhas = "O backup tem senhas guardadas de um jeito que o programa não usa.";
    // Within a group this stands for a repeated number, rows that disagree on the total, or a
    // number above the total (3 of 2). A missing number isn't among them, as parcela-apagada.db
    // shows.
    const char* parcelas = "O backup tem parcelas com números inválidos.";
    const char* transferencias =
        "O backup tem transferências sem conta de destino ou para a própria conta.";
    const std::string banco = std::to_string(banco_ana);
    // An empty veredito sends the case down the restore path of the loop, any other text down the
    // refusal path. The accepted files replace the live data, so the refused ones are tried
    // against what the last accepted file left.
    struct Caso {
        fs::path arquivo;
        std::string veredito;  // vazio: volta
    } casos[] = {
        {pelos_comandos, ""},
        // As faturas tratam os dias que faltam como fechamento 1 e vencimento 10.
        {mexido("cartao-sem-dias.db",
                "UPDATE contas SET dia_fechamento = NULL, dia_vencimento = NULL "
                "WHERE tipo = 'cartao'"),
         ""},
        {mexido("parcela-apagada.db", "DELETE FROM lancamentos WHERE grupo = 'g1' AND parcela_num = 1"),
         ""},
        {mexido("saida-em-categoria-de-entrada.db",
                "UPDATE lancamentos SET categoria_id = " + mercado + " WHERE grupo = 'g1';"
                "UPDATE categorias SET tipo = 'entrada' WHERE id = " + mercado),
         ""},
        {mexido("senha-de-4-gib.db",
                "UPDATE usuarios SET senha_hash = '" + quatro_gib + "' WHERE login = 'ana'"),
         senhas},
        {mexido("chave-de-3000-passes.db",
                "UPDATE usuarios SET recuperacao_hash = '" + tres_mil + "' WHERE login = 'bia'"),
         senhas},
        {mexido("sessao-de-3000-passes.db",
                "INSERT INTO sessoes (usuario_id, segredo_hash) VALUES (" + std::to_string(ana) +
                    ", '" + tres_mil + "')"),
         senhas},
        {mexido("senha-que-nao-e-hash.db", "UPDATE usuarios SET senha_hash = 'x'"), senhas},
        {mexido("transferencia-sem-destino.db",
                "INSERT INTO lancamentos (usuario_id, tipo, conta_id, valor, data) VALUES (" +
                    std::to_string(ana) + ", 'transferencia', " + banco + ", 100, '2026-03-03')"),
         transferencias},
        {mexido("transferencia-para-si.db",
                "INSERT INTO lancamentos (usuario_id, tipo, conta_id, conta_destino_id, valor, "
                "data) VALUES (" +
                    std::to_string(ana) + ", 'transferencia', " + banco + ", " + banco +
                    ", 100, '2026-03-03')"),
         transferencias},
        {mexido("parcela-repetida.db", "UPDATE lancamentos SET parcela_num = 1 WHERE grupo = 'g1'"),
         parcelas},
        {mexido("totais-diferentes.db",
                "UPDATE lancamentos SET parcela_total = 3 WHERE grupo = 'g1' AND parcela_num = 2"),
         parcelas},
        {mexido("parcela-acima-do-total.db",
                "UPDATE lancamentos SET parcela_num = 3 WHERE grupo = 'g1' AND parcela_num = 2"),
         parcelas},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.filename().string());
        if (!c.veredito.empty()) {
            EXPECT_EQ(erro("backup_importar", {{"caminho", c.arquivo.string()}}), c.veredito);
            // Without a session the following cases would fail with the expired-session message
            // and hide their own, so the test stops here.
            ASSERT_TRUE(require_user(*estado).has_value());
            continue;
        }
        EXPECT_TRUE(ok("backup_importar", {{"caminho", c.arquivo.string()}}).is_null());
        // The restore disconnected everyone. Ana's id is still good because these files descend
        // from the same data, and the invoice listing below needs a user.
        entrar(ana);
        // Dates are YYYY-MM-DD, so substr(8) leaves the day: "2026-04-03" gives "03". Closing is
        // day 3 as set in SetUp, or 1 when the card lost its days; the due day is 10 either way,
        // once as the stored value and once as the default.
        for (const auto& f : ok("faturas_listar", {{"cartao", cartao_ana}})) {
            const std::string fecha = f["fechamento"], vence = f["vencimento"];
            bool sem_dias = c.arquivo.filename() == "cartao-sem-dias.db";
            EXPECT_EQ(fecha.substr(8), sem_dias ? "01" : "03") << f.dump();
            EXPECT_EQ(vence.substr(8), "10") << f.dump();
        }
        EXPECT_EQ(valor(*estado, "PRAGMA integrity_check"), "ok");
    }
}

// A cópia do arquivo de dados feita com o programa aberto: o trabalho recente está no -wal
// copiado junto e volta inteiro, sem que os arquivos escolhidos mudem um byte. Um -shm ao
// lado não é lido (o SQLite refaz o índice do -wal); um -wal que não é um arquivo é recusado.
TEST_F(Restauracao, CopiaFeitaComOProgramaAbertoVoltaComOWal) {
    // Moves all earlier work into the main file and empties the -wal. From here on, what is in the
    // file and what is in the -wal can be told apart.
    executar(*estado, "PRAGMA wal_checkpoint(TRUNCATE)");
    // Amounts 1 to 50 add 1275 to the 1350 already there, so total below is "54/2625".
    for (int i = 0; i < 50; ++i)
        gravar_lancamento(*estado, ana, {"entrada", banco_ana, 1 + i, "2026-03-10"});
    const auto total = valor(*estado, "SELECT COUNT(*) || '/' || SUM(valor) FROM lancamentos");
    auto copia = pasta.caminho() / "copia";
    fs::create_directory(copia);
    // The copy is made while estado still has the database open. Closing it first could merge the
    // -wal into the file and remove it, and the case would be gone.
    for (const char* nome : {"zeviduzo.db", "zeviduzo.db-wal"}) fs::copy_file(dados / nome, copia / nome);
    gravar_arquivo(copia / "zeviduzo.db-shm", "índice velho de outro momento");
    auto escolhido = copia / "zeviduzo.db";
    {
        // Sozinho, o arquivo copiado só tem o que já tinha passado do -wal para ele.
        auto sozinho = Banco::abrir_imutavel(escolhido.string());
        ASSERT_TRUE(sozinho);
        // The four entries from SetUp: the 50 new ones live in the -wal alone. A restore that
        // ignored the -wal would succeed with these four and lose the rest without a word.
        EXPECT_EQ(valor(*sozinho, "SELECT COUNT(*) FROM lancamentos"), "4");
    }
    // Contents by file name, so the later comparison catches a changed byte as well as a file
    // created or removed beside the chosen one, such as a -wal folded in by opening it normally.
    std::map<std::string, std::string> originais;
    for (const auto& e : fs::directory_iterator(copia))
        originais[e.path().filename().string()] = ler_arquivo(e.path());
    auto pasta_antes = na_pasta_de_dados();
    // A successful restore adds exactly one name to the data folder: the safety copy of what was
    // there before.
    pasta_antes.insert("zeviduzo-antes-da-restauracao.db");
    // Empties the live table so that a matching total afterwards can come from nowhere but the
    // copied files.
    executar(*estado, "DELETE FROM lancamentos");

    EXPECT_TRUE(ok("backup_conferir", {{"caminho", escolhido.string()}}).is_null());
    EXPECT_TRUE(ok("backup_importar", {{"caminho", escolhido.string()}}).is_null());
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) || '/' || SUM(valor) FROM lancamentos"), total);
    EXPECT_EQ(valor(*estado, "PRAGMA integrity_check"), "ok");
    std::map<std::string, std::string> depois;
    for (const auto& e : fs::directory_iterator(copia))
        depois[e.path().filename().string()] = ler_arquivo(e.path());
    EXPECT_TRUE(depois == originais) << "os arquivos escolhidos mudaram";
    EXPECT_EQ(na_pasta_de_dados(), pasta_antes);

    entrar(ana);
    // The file must go first, since a directory can't be created over it. With the -wal
    // unreadable, restoring the main file alone would bring back 4 entries out of 54, so the
    // restore has to refuse.
    fs::remove(copia / "zeviduzo.db-wal");
    fs::create_directory(copia / "zeviduzo.db-wal");
    auto recusa = erro("backup_importar", {{"caminho", escolhido.string()}});
    EXPECT_TRUE(recusa.starts_with(
        "Não foi possível restaurar: há um zeviduzo.db-wal ao lado deste arquivo; "))
        << recusa;
    // The refusal leaves the data of the earlier restore in place, and the folder keeps that
    // restore's safety copy and nothing new.
    EXPECT_EQ(valor(*estado, "SELECT COUNT(*) || '/' || SUM(valor) FROM lancamentos"), total);
    EXPECT_EQ(na_pasta_de_dados(), pasta_antes);
}

// O texto de busca que vem no arquivo (mentindo) vai fora: a busca é refeita das linhas. Um
// índice que nem se lê (o cabeçalho do FTS5 forjado) faz recusar o arquivo.
TEST_F(Restauracao, BuscaRefeitaDasLinhas) {
    // FTS5 keeps its format version in this side table and won't open an index whose version it
    // doesn't know. The schema is untouched, so the file isn't turned away as foreign; it is the
    // restore itself that fails.
    auto ilegivel = mexido("busca-ilegivel.db",
                           "UPDATE busca_lancamentos_config SET v = 99 WHERE k = 'version';");
    EXPECT_TRUE(erro("backup_importar", {{"caminho", ilegivel.string()}}).starts_with("Não foi possível restaurar: "));
    auto forjado = mexido("busca-forjada.db", "UPDATE busca_texto SET texto = 'mentira';");
    EXPECT_TRUE(ok("backup_importar", {{"caminho", forjado.string()}}).is_null());
    entrar(ana);
    // Returns the number of matches for the logged-in user, which is why the session is opened
    // again just before.
    auto achados = [&](const char* texto) {
        return ok("lancamentos_buscar", {{"b", {{"texto", texto}}}})["encontrados"].get<int64_t>();
    };
    EXPECT_EQ(achados("mentira"), 0);
    // Neither entry has a description, so the match comes from the account name. Ana's 700 is in
    // "Banco"; Bia's 50 is in "Banco da Bia" and would make it 2 if the search crossed users.
    EXPECT_EQ(achados("banco"), 1);
    // The two 'g1' instalments are in the account "Cartão", found here by a word typed without the
    // accent.
    EXPECT_EQ(achados("cartao"), 2);
    // With rank 1, FTS5 also compares the index with the table it draws its text from, and the
    // statement fails if they differ. It catches a rebuilt text with an old index, which the
    // counts above might miss.
    executar(*estado, "INSERT INTO busca_lancamentos (busca_lancamentos, rank) VALUES ('integrity-check', 1)");
}

// Um prazo só para a restauração inteira: sem tempo, nem um backup bom passa, e a cópia
// começada não fica na pasta de dados.
TEST_F(Restauracao, SemTempoNemUmBackupBomPassa) {
    auto antes = na_pasta_de_dados();
    // The same call with an hour to spare succeeds, so the refusal that follows can be put down to
    // time alone. The result isn't kept, and its prepared copy must be gone too by the final
    // listing.
    EXPECT_TRUE(preparar_restauracao(base, dados / "zeviduzo.db", dados,
                                     std::chrono::steady_clock::now() + std::chrono::hours(1)));
    // The limit is the present moment, already reached when the function first looks at the clock.
    // A steady clock is used because a change to the system time can't move the deadline.
    auto vencido =
        preparar_restauracao(base, dados / "zeviduzo.db", dados, std::chrono::steady_clock::now());
    // Stops the test on an unexpected success, as there would be no error to read in the next
    // line.
    ASSERT_FALSE(vencido);
    EXPECT_EQ(vencido.error().texto, "A conferência do backup passou do tempo; nada foi restaurado.");
    EXPECT_EQ(na_pasta_de_dados(), antes);
}

// A cópia de segurança de hoje conta como backup: a data do último não volta para a que o
// arquivo restaurado guardava.
TEST_F(Restauracao, DataDoUltimoBackupNaoVoltaAtras) {
    auto antigo = mexido("antigo.db", "UPDATE config SET valor = '2020-01-01' "
                                      "WHERE chave = 'ultimo_backup'");
    // The config table comes from the file along with everything else, so today's date has to be
    // written into the restored database; setting it in the old one would lose it in the exchange.
    ok("backup_importar", {{"caminho", antigo.string()}});
    EXPECT_EQ(valor(*estado, "SELECT valor FROM config WHERE chave = 'ultimo_backup'"),
              estado->hoje());
}

}  // namespace
