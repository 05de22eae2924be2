#include "lib/esquema.hpp"

// Deleting a user cascades to the accounts, categories and entries. An account still referenced by
// an entry can't be deleted on its own, while deleting a category only clears it from its entries.
// The valor of an entry must be above zero, so its direction has to come from tipo. NOCASE on
// login makes "Ana" and "ana" collide.
const char* const script_versao_1 = R"SQL(
CREATE TABLE usuarios (
    id INTEGER PRIMARY KEY,
    nome TEXT NOT NULL,
    login TEXT NOT NULL UNIQUE COLLATE NOCASE,
    senha_hash TEXT NOT NULL,
    recuperacao_hash TEXT NOT NULL,
    criado_em TEXT NOT NULL DEFAULT (datetime('now','localtime'))
);
CREATE TABLE contas (
    id INTEGER PRIMARY KEY,
    usuario_id INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
    nome TEXT NOT NULL,
    tipo TEXT NOT NULL CHECK (tipo IN ('banco','carteira','cartao')),
    saldo_inicial INTEGER NOT NULL DEFAULT 0,
    limite INTEGER NOT NULL DEFAULT 0,
    dia_fechamento INTEGER,
    dia_vencimento INTEGER,
    cor TEXT NOT NULL DEFAULT '#2563eb',
    ativa INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE categorias (
    id INTEGER PRIMARY KEY,
    usuario_id INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
    nome TEXT NOT NULL,
    tipo TEXT NOT NULL CHECK (tipo IN ('entrada','saida')),
    cor TEXT NOT NULL DEFAULT '#64748b'
);
CREATE TABLE lancamentos (
    id INTEGER PRIMARY KEY,
    usuario_id INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
    tipo TEXT NOT NULL CHECK (tipo IN ('entrada','saida','transferencia')),
    conta_id INTEGER NOT NULL REFERENCES contas(id),
    conta_destino_id INTEGER REFERENCES contas(id),
    categoria_id INTEGER REFERENCES categorias(id) ON DELETE SET NULL,
    descricao TEXT NOT NULL DEFAULT '',
    valor INTEGER NOT NULL CHECK (valor > 0),
    data TEXT NOT NULL,
    fatura_ref TEXT,
    parcela_num INTEGER NOT NULL DEFAULT 1,
    parcela_total INTEGER NOT NULL DEFAULT 1,
    grupo TEXT,
    criado_em TEXT NOT NULL DEFAULT (datetime('now','localtime'))
);
CREATE TABLE config (
    chave TEXT PRIMARY KEY,
    valor TEXT NOT NULL
);
CREATE INDEX ix_lanc_usuario_data ON lancamentos(usuario_id, data);
CREATE INDEX ix_lanc_conta ON lancamentos(conta_id);
CREATE INDEX ix_lanc_destino ON lancamentos(conta_destino_id);
CREATE INDEX ix_lanc_fatura ON lancamentos(conta_id, fatura_ref);
)SQL";

// The two columns added to lancamentos have no default, so existing rows get NULL; SQLite requires
// that for an added REFERENCES column while foreign keys are on. Deleting a recurrence keeps its
// entries: recorrencia_id becomes NULL and recorrencia_ref stays.
const char* const script_versao_2 = R"SQL(
CREATE TABLE recorrencias (
    id INTEGER PRIMARY KEY,
    usuario_id INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
    tipo TEXT NOT NULL CHECK (tipo IN ('entrada','saida')),
    conta_id INTEGER NOT NULL REFERENCES contas(id),
    categoria_id INTEGER REFERENCES categorias(id) ON DELETE SET NULL,
    descricao TEXT NOT NULL,
    valor INTEGER NOT NULL CHECK (valor > 0),
    dia INTEGER NOT NULL CHECK (dia BETWEEN 1 AND 31),
    ativa INTEGER NOT NULL DEFAULT 1,
    criado_em TEXT NOT NULL DEFAULT (datetime('now','localtime'))
);
ALTER TABLE lancamentos ADD COLUMN recorrencia_id INTEGER REFERENCES recorrencias(id) ON DELETE SET NULL;
ALTER TABLE lancamentos ADD COLUMN recorrencia_ref TEXT;
CREATE INDEX ix_lanc_recorrencia ON lancamentos(recorrencia_id, recorrencia_ref);
CREATE TABLE sessoes (
    id INTEGER PRIMARY KEY,
    usuario_id INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
    segredo_hash TEXT NOT NULL,
    criado_em TEXT NOT NULL DEFAULT (datetime('now','localtime'))
);
)SQL";

// SQLite reports 0 for a file where user_version was never set, so a new database counts as
// version 0.
static Resultado<int64_t> ler_versao(const Banco& banco) {
    Comando c(banco, "PRAGMA user_version");
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    return c.inteiro(0);
}

// Cada script roda sem transação em volta: o que já foi aplicado fica, e a versão só
// muda depois que o script inteiro passou.
static Resultado<void> migrar(const Banco& banco) {
    // SQLite keeps this setting per connection, not in the file, so it is repeated on every open,
    // even with nothing to migrate.
    if (auto r = banco.executar("PRAGMA foreign_keys = ON;"); !r) return r;
    auto v = ler_versao(banco);
    if (!v) return std::unexpected(v.error());
    // The version is read once and the blocks fall through: 0 runs both scripts, 1 runs only the
    // second, 2 or more runs neither.
    if (*v <= 0) {
        if (auto r = banco.executar(script_versao_1); !r) return r;
        if (auto r = banco.executar("PRAGMA user_version = 1;"); !r) return r;
    }
    if (*v <= 1) {
        if (auto r = banco.executar(script_versao_2); !r) return r;
        if (auto r = banco.executar("PRAGMA user_version = 2;"); !r) return r;
    }
    return {};
}

Resultado<Banco> open_database(const std::string& caminho) {
    auto banco = Banco::abrir(caminho);
    if (!banco) return banco;
    if (auto r = migrar(*banco); !r) return std::unexpected(r.error());
    return banco;
}
