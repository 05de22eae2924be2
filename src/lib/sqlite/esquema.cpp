#include "lib/sqlite/esquema.hpp"

#include "lib/sqlite/esquema_busca.hpp"

#include <string_view>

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

// Versão 3: somas mantidas por gatilhos no próprio arquivo, para que as leituras não
// percorram a história inteira: por conta e dia (saldo_dia) e por conta (saldo_conta, somada
// de saldo_dia pelos gatilhos dela), por fatura (fatura_soma) e por usuário, tipo, dia e
// categoria (resumo_dia). Como os gatilhos moram no arquivo, até um programa que só
// conhece a versão 2 mantém as somas certas ao gravar.
namespace {

// O que uma linha de lançamento soma em cada tabela de resumo. {L} é "new" ou "old";
// {S} é "" para somar a linha ou "-" para tirá-la.
constexpr std::string_view parcela_das_somas = R"SQL(
INSERT INTO saldo_dia (conta_id, data, soma) VALUES ({L}.conta_id, {L}.data,
    {S}(CASE {L}.tipo WHEN 'entrada' THEN {L}.valor WHEN 'saida' THEN -{L}.valor
        WHEN 'transferencia' THEN -{L}.valor ELSE 0 END))
    ON CONFLICT (conta_id, data) DO UPDATE SET soma = soma + excluded.soma;
INSERT INTO saldo_dia (conta_id, data, soma) SELECT {L}.conta_destino_id, {L}.data, {S}{L}.valor
    WHERE {L}.tipo = 'transferencia' AND {L}.conta_destino_id IS NOT NULL
    ON CONFLICT (conta_id, data) DO UPDATE SET soma = soma + excluded.soma;
INSERT INTO fatura_soma (conta_id, fatura_ref, n_compras, total, n_pagos, pago)
    SELECT {L}.conta_id, {L}.fatura_ref, {S}1,
        {S}(CASE {L}.tipo WHEN 'saida' THEN {L}.valor WHEN 'entrada' THEN -{L}.valor ELSE 0 END),
        0, 0
    WHERE {L}.fatura_ref IS NOT NULL
    ON CONFLICT (conta_id, fatura_ref) DO UPDATE SET n_compras = n_compras + excluded.n_compras,
        total = total + excluded.total;
INSERT INTO fatura_soma (conta_id, fatura_ref, n_compras, total, n_pagos, pago)
    SELECT {L}.conta_destino_id, {L}.fatura_ref, 0, 0, {S}1, {S}{L}.valor
    WHERE {L}.tipo = 'transferencia' AND {L}.conta_destino_id IS NOT NULL
        AND {L}.fatura_ref IS NOT NULL
    ON CONFLICT (conta_id, fatura_ref) DO UPDATE SET n_pagos = n_pagos + excluded.n_pagos,
        pago = pago + excluded.pago;
INSERT INTO resumo_dia (usuario_id, tipo, data, categoria_id, total, n)
    VALUES ({L}.usuario_id, {L}.tipo, {L}.data, coalesce({L}.categoria_id, 0), {S}{L}.valor, {S}1)
    ON CONFLICT (usuario_id, tipo, data, categoria_id) DO UPDATE SET total = total + excluded.total,
        n = n + excluded.n;)SQL";

// Depois de tirar uma linha, os resumos que ficaram vazios somem: uma fatura sem lançamento
// nenhum não existe.
constexpr const char* limpeza_das_somas = R"SQL(
DELETE FROM saldo_dia WHERE conta_id IN (old.conta_id, old.conta_destino_id)
    AND data = old.data AND soma = 0;
DELETE FROM fatura_soma WHERE conta_id IN (old.conta_id, old.conta_destino_id)
    AND fatura_ref = old.fatura_ref AND n_compras = 0 AND n_pagos = 0;
DELETE FROM resumo_dia WHERE usuario_id = old.usuario_id AND tipo = old.tipo
    AND data = old.data AND categoria_id = coalesce(old.categoria_id, 0) AND n = 0;)SQL";

// As somas refeitas a partir de `lancamentos`: na migração e depois de uma restauração.
constexpr const char* preenchimento_das_somas = R"SQL(
DELETE FROM saldo_dia;
DELETE FROM saldo_conta;
DELETE FROM fatura_soma;
DELETE FROM resumo_dia;
INSERT INTO saldo_dia (conta_id, data, soma)
    SELECT conta_id, data, SUM(soma) FROM (
        SELECT conta_id, data, CASE tipo WHEN 'entrada' THEN valor WHEN 'saida' THEN -valor
            WHEN 'transferencia' THEN -valor ELSE 0 END AS soma FROM lancamentos
        UNION ALL
        SELECT conta_destino_id, data, valor FROM lancamentos
            WHERE tipo = 'transferencia' AND conta_destino_id IS NOT NULL)
    GROUP BY conta_id, data HAVING SUM(soma) <> 0;
INSERT INTO fatura_soma (conta_id, fatura_ref, n_compras, total, n_pagos, pago)
    SELECT conta_id, fatura_ref, SUM(n_compras), SUM(total), SUM(n_pagos), SUM(pago) FROM (
        SELECT conta_id, fatura_ref, 1 AS n_compras, CASE tipo WHEN 'saida' THEN valor
            WHEN 'entrada' THEN -valor ELSE 0 END AS total, 0 AS n_pagos, 0 AS pago
            FROM lancamentos WHERE fatura_ref IS NOT NULL
        UNION ALL
        SELECT conta_destino_id, fatura_ref, 0, 0, 1, valor FROM lancamentos
            WHERE tipo = 'transferencia' AND conta_destino_id IS NOT NULL
                AND fatura_ref IS NOT NULL)
    GROUP BY conta_id, fatura_ref;
INSERT INTO resumo_dia (usuario_id, tipo, data, categoria_id, total, n)
    SELECT usuario_id, tipo, data, coalesce(categoria_id, 0), SUM(valor), COUNT(*)
    FROM lancamentos GROUP BY 1, 2, 3, 4;
)SQL";

std::string parcela(std::string_view linha, std::string_view sinal) {
    std::string r;
    for (std::size_t i = 0; i < parcela_das_somas.size(); ++i) {
        auto resto = parcela_das_somas.substr(i);
        if (resto.starts_with("{L}")) {
            r += linha;
            i += 2;
        } else if (resto.starts_with("{S}")) {
            r += sinal;
            i += 2;
        } else {
            r += parcela_das_somas[i];
        }
    }
    return r;
}

std::string montar_script_versao_3() {
    std::string somar_nova = parcela("new", "");
    std::string tirar_velha = parcela("old", "-");
    return std::string(R"SQL(
CREATE TABLE saldo_dia (
    conta_id INTEGER NOT NULL,
    data TEXT NOT NULL,
    soma INTEGER NOT NULL,
    PRIMARY KEY (conta_id, data)
) WITHOUT ROWID;
CREATE TABLE saldo_conta (
    conta_id INTEGER PRIMARY KEY,
    soma INTEGER NOT NULL
);
CREATE TABLE fatura_soma (
    conta_id INTEGER NOT NULL,
    fatura_ref TEXT NOT NULL,
    n_compras INTEGER NOT NULL,
    total INTEGER NOT NULL,
    n_pagos INTEGER NOT NULL,
    pago INTEGER NOT NULL,
    PRIMARY KEY (conta_id, fatura_ref)
) WITHOUT ROWID;
CREATE TABLE resumo_dia (
    usuario_id INTEGER NOT NULL,
    tipo TEXT NOT NULL,
    data TEXT NOT NULL,
    categoria_id INTEGER NOT NULL,
    total INTEGER NOT NULL,
    n INTEGER NOT NULL,
    PRIMARY KEY (usuario_id, tipo, data, categoria_id)
) WITHOUT ROWID;
CREATE INDEX ix_lanc_grupo ON lancamentos(grupo) WHERE grupo IS NOT NULL;
-- Compras parceladas ainda correndo num cartão, sem ir à tabela.
CREATE INDEX ix_lanc_andamento ON lancamentos(conta_id, tipo, fatura_ref, grupo)
    WHERE grupo IS NOT NULL;
CREATE TRIGGER tg_saldo_conta_inserir AFTER INSERT ON saldo_dia BEGIN
INSERT INTO saldo_conta (conta_id, soma) VALUES (new.conta_id, new.soma)
    ON CONFLICT (conta_id) DO UPDATE SET soma = soma + excluded.soma;
END;
CREATE TRIGGER tg_saldo_conta_alterar AFTER UPDATE OF soma ON saldo_dia BEGIN
UPDATE saldo_conta SET soma = soma + new.soma - old.soma WHERE conta_id = new.conta_id;
END;
CREATE TRIGGER tg_saldo_conta_apagar AFTER DELETE ON saldo_dia BEGIN
UPDATE saldo_conta SET soma = soma - old.soma WHERE conta_id = old.conta_id;
END;
CREATE TRIGGER tg_lanc_somas_inserir AFTER INSERT ON lancamentos BEGIN)SQL") +
           somar_nova +
           "\nEND;\nCREATE TRIGGER tg_lanc_somas_apagar AFTER DELETE ON lancamentos BEGIN" +
           tirar_velha + limpeza_das_somas +
           "\nEND;\nCREATE TRIGGER tg_lanc_somas_alterar AFTER UPDATE OF usuario_id, tipo, "
           "conta_id,"
           " conta_destino_id, categoria_id, valor, data, fatura_ref ON lancamentos BEGIN" +
           tirar_velha + somar_nova + limpeza_das_somas + "\nEND;" + preenchimento_das_somas +
           R"SQL(
ANALYZE;
)SQL";
}

}  // namespace

const std::string script_versao_3 = montar_script_versao_3();

// Versão 4: o limite mensal de cada categoria de saída, e o que a importação de extratos
// guarda (o id de cada lançamento no extrato, a conta lembrada para cada conta do extrato e
// as colunas de um CSV lembradas por conta).
const char* const script_versao_4 = R"SQL(
CREATE TABLE orcamentos (
    categoria_id INTEGER PRIMARY KEY REFERENCES categorias(id) ON DELETE CASCADE,
    limite INTEGER NOT NULL CHECK (limite > 0)
);
-- Só categoria de saída tem limite: a que vira de entrada perde o seu.
CREATE TRIGGER tg_orcamento_so_saida AFTER UPDATE OF tipo ON categorias
    WHEN new.tipo <> 'saida' BEGIN
DELETE FROM orcamentos WHERE categoria_id = new.id;
END;
ALTER TABLE lancamentos ADD COLUMN id_externo TEXT;
CREATE INDEX ix_lanc_externo ON lancamentos(conta_id, id_externo) WHERE id_externo IS NOT NULL;
-- Conta do extrato (ACCTID) lembrada para cada usuário.
CREATE TABLE importacao_contas (
    usuario_id INTEGER NOT NULL REFERENCES usuarios(id) ON DELETE CASCADE,
    conta_externa TEXT NOT NULL,
    conta_id INTEGER NOT NULL REFERENCES contas(id) ON DELETE CASCADE,
    PRIMARY KEY (usuario_id, conta_externa)
);
-- Colunas de um CSV, lembradas por conta (JSON).
CREATE TABLE importacao_colunas (
    conta_id INTEGER PRIMARY KEY REFERENCES contas(id) ON DELETE CASCADE,
    mapa TEXT NOT NULL
);
)SQL";

const std::string script_versao_5 = montar_script_versao_5();

const PassoMigracao passos_migracao[] = {
    {1, script_versao_1, false},
    {2, script_versao_2, false},
    {3, script_versao_3.c_str(), true},
    {4, script_versao_4, true},
    {5, script_versao_5.c_str(), true},
};

static Resultado<int64_t> ler_versao(const Banco& banco) {
    Comando c(banco, "PRAGMA user_version");
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    return c.inteiro(0);
}

// Os dois primeiros scripts rodam sem transação em volta (o que já foi aplicado fica, e a
// versão só muda depois do script inteiro); do terceiro em diante, tudo ou nada, para que
// uma falha não deixe uma tabela ou um gatilho pela metade que quebraria as aberturas
// seguintes.
static Resultado<void> aplicar(const Banco& banco, const PassoMigracao& passo) {
    auto marcar = "PRAGMA user_version = " + std::to_string(passo.versao) + ";";
    if (!passo.em_transacao) {
        if (auto r = banco.executar(passo.script); !r) return r;
        return banco.executar(marcar.c_str());
    }
    auto t = Transacao::iniciar(banco);
    if (!t) return std::unexpected(t.error());
    if (auto r = banco.executar(passo.script); !r) return r;
    if (auto r = banco.executar(marcar.c_str()); !r) return r;
    return t->confirmar();
}

// Um número da primeira linha; `nome`, quando dado, liga o parâmetro ?1.
static Resultado<int64_t> numero(const Banco& banco, const char* sql,
                                 const char* nome = nullptr) {
    Comando c(banco, sql);
    if (nome) c.bind(1, nome);
    if (auto r = c.uma_linha(); !r) return std::unexpected(r.error());
    return c.inteiro(0);
}

// Sem estatísticas, o planejador lê todo o histórico do usuário atrás da fatura de um cartão
// (um segundo com um milhão de linhas, contra 30 ms). O "PRAGMA optimize" ao fechar as colhe,
// mas um arquivo que cresceu sem nunca fechar direito, ou um backup dele, chega sem elas:
// colhe uma vez aqui, por amostra, para não pesar na abertura.
static Resultado<void> colher_estatisticas_que_faltam(const Banco& banco) {
    const char* existe = "SELECT COUNT(*) FROM sqlite_schema WHERE name = ?1";
    auto lancamentos = numero(banco, existe, "lancamentos");
    if (!lancamentos) return std::unexpected(lancamentos.error());
    if (!*lancamentos) return {};
    auto com_linhas = numero(banco, "SELECT EXISTS (SELECT 1 FROM lancamentos)");
    if (!com_linhas) return std::unexpected(com_linhas.error());
    if (!*com_linhas) return {};
    auto stat1 = numero(banco, existe, "sqlite_stat1");
    if (!stat1) return std::unexpected(stat1.error());
    if (*stat1) {
        auto com_estatisticas =
            numero(banco, "SELECT EXISTS (SELECT 1 FROM sqlite_stat1 WHERE tbl = 'lancamentos')");
        if (!com_estatisticas) return std::unexpected(com_estatisticas.error());
        if (*com_estatisticas) return {};
    }
    return colher_estatisticas(banco);
}

Resultado<void> colher_estatisticas(const Banco& banco) {
    return banco.executar("PRAGMA analysis_limit = 1000; ANALYZE; PRAGMA analysis_limit = 0;");
}

Resultado<void> atualizar_esquema(const Banco& banco) {
    auto v = ler_versao(banco);
    if (!v) return std::unexpected(v.error());
    for (const auto& passo : passos_migracao)
        if (*v < passo.versao)
            if (auto r = aplicar(banco, passo); !r) return r;
    return {};
}

static Resultado<void> migrar(const Banco& banco) {
    if (auto r = banco.executar("PRAGMA foreign_keys = ON;"); !r) return r;
    // WAL com FULL: um fsync por gravação, e tão seguro numa queda quanto o diário comum.
    if (auto r = banco.executar("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"); !r)
        return r;
    if (auto r = atualizar_esquema(banco); !r) return r;
    // Um arquivo de versão maior fica como está.
    auto v = ler_versao(banco);
    if (!v) return std::unexpected(v.error());
    if (*v > versao_esquema) return {};
    return colher_estatisticas_que_faltam(banco);
}

Resultado<void> refazer_somas(const Banco& banco) {
    auto t = Transacao::iniciar(banco);
    if (!t) return std::unexpected(t.error());
    if (auto r = banco.executar(preenchimento_das_somas); !r) return r;
    return t->confirmar();
}

Resultado<Banco> open_database(const std::string& caminho) {
    auto banco = Banco::abrir(caminho);
    if (!banco) return banco;
    if (auto r = migrar(*banco); !r) return std::unexpected(r.error());
    banco->otimizar_ao_fechar();
    return banco;
}
