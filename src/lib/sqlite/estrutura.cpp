#include "lib/sqlite/estrutura.hpp"

#include <algorithm>
#include <array>

#include "lib/sqlite/percorrer.hpp"

namespace {

using Fichas = std::vector<std::string>;

// Bytes from 0x80 up count as word characters, so a name with accented UTF-8 letters stays in one
// token.
bool de_palavra(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// Changes A to Z alone, as SQLite does when it compares names: "É" and "é" remain different.
std::string minusculas(std::string_view t) {
    std::string r(t);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

std::string juntar(Fichas::const_iterator ini, Fichas::const_iterator fim) {
    std::string r;
    for (auto i = ini; i != fim; ++i) {
        if (!r.empty()) r += ' ';
        r += *i;
    }
    return r;
}

std::string juntar(const Fichas& f) { return juntar(f.begin(), f.end()); }

// "IF NOT EXISTS" depois de CREATE <tipo> não muda o objeto criado.
Fichas sem_if_not_exists(Fichas f) {
    // Stopping two short of the end keeps f[i + 2] inside the list; a shorter list comes back
    // unchanged.
    for (std::size_t i = 0; i + 2 < f.size(); ++i)
        if (f[i] == "if" && f[i + 1] == "not" && f[i + 2] == "exists") {
            // Removes the three tokens: create table if not exists t becomes create table t.
            f.erase(f.begin() + static_cast<std::ptrdiff_t>(i),
                    f.begin() + static_cast<std::ptrdiff_t>(i) + 3);
            break;
        }
    return f;
}

// Fim (exclusivo) do grupo de parênteses que abre em `ini`.
std::size_t fim_do_grupo(const Fichas& f, std::size_t ini) {
    // For the tokens ( a ( b ) ) c starting at 0, the level goes 1, 2, 1, 0 and the result is 6,
    // the position of c.
    int nivel = 0;
    for (std::size_t i = ini; i < f.size(); ++i) {
        if (f[i] == "(") ++nivel;
        if (f[i] == ")" && --nivel == 0) return i + 1;
    }
    // A group that never closes runs to the end of the list.
    return f.size();
}

// Um padrão "(x)" e "x" são o mesmo valor.
Fichas sem_parenteses_de_fora(Fichas f) {
    // The first parenthesis must close at the last token: ( 1 ) + ( 2 ) has seven tokens but its
    // first group ends at 3, so it stays whole. The loop takes ((0)) down to 0.
    while (f.size() >= 2 && f.front() == "(" && fim_do_grupo(f, 0) == f.size())
        f = Fichas(f.begin() + 1, f.end() - 1);
    return f;
}

// As definições de CREATE TABLE nome (def, def, ...): separadas pelas vírgulas do primeiro nível.
std::vector<Fichas> definicoes(const Fichas& f) {
    std::vector<Fichas> defs;
    auto abre = std::find(f.begin(), f.end(), "(");
    // With no parenthesis there is nothing to split, and the list comes back empty.
    if (abre == f.end()) return defs;
    int nivel = 0;
    Fichas atual;
    for (auto i = abre; i != f.end(); ++i) {
        // The level rises at each opening parenthesis, but only the outermost one, met at level 0,
        // is left out of the definitions.
        if (*i == "(" && nivel++ == 0) continue;
        if (*i == ")" && --nivel == 0) break;
        // Deeper commas belong to the definition: ( a decimal ( 10 , 2 ) , b text ) gives two
        // definitions, not three.
        if (*i == "," && nivel == 1) {
            defs.push_back(std::move(atual));
            // A moved-from vector has no guaranteed content, so it is emptied before the next
            // definition.
            atual.clear();
            continue;
        }
        atual.push_back(*i);
    }
    if (!atual.empty()) defs.push_back(std::move(atual));
    return defs;
}

// A column definition opens with the column's name and a table constraint with one of these
// keywords. An empty definition counts as neither here, so callers must test for it.
bool restricao_de_tabela(const Fichas& def) {
    static constexpr std::array<std::string_view, 5> chaves{"constraint", "primary", "unique",
                                                            "check", "foreign"};
    return !def.empty() && std::ranges::find(chaves, def.front()) != chaves.end();
}

// O que o PRAGMA table_xinfo não mostra de uma definição: a colação da coluna, as
// resoluções de conflito e as expressões dos CHECKs (onde quer que estejam escritos).
struct Extras {
    std::string colacao;
    std::string conflitos;
};

// Reads the top level of one definition. The collation and conflict clauses are returned for that
// definition, while CHECKs go to the list shared by the whole table, so it does not matter whether
// they were written on a column or apart.
Extras extras(const Fichas& def, std::vector<std::string>& checks) {
    Extras e;
    for (std::size_t i = 0; i < def.size(); ++i) {
        if (def[i] == "(") {
            // Skips the group, so that a COLLATE inside a default expression is not taken for the
            // column's own. The -1 makes up for the loop's ++i.
            i = fim_do_grupo(def, i) - 1;
            continue;
        }
        if (def[i] == "collate" && i + 1 < def.size()) e.colacao = def[i + 1];
        // Clauses add up in written order: not null on conflict ignore unique on conflict replace
        // gives "ignore,replace".
        if (def[i] == "on" && i + 2 < def.size() && def[i + 1] == "conflict")
            e.conflitos += (e.conflitos.empty() ? "" : ",") + def[i + 2];
        if (def[i] == "check" && i + 1 < def.size() && def[i + 1] == "(") {
            auto fim = fim_do_grupo(def, i + 1);
            // Keeps the expression with its parentheses: check ( valor > 0 ) is stored as "( valor
            // > 0 )".
            checks.push_back(juntar(def.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                    def.begin() + static_cast<std::ptrdiff_t>(fim)));
            i = fim - 1;
        }
    }
    return e;
}

// pk is the column's position inside the primary key, counted from 1, and 0 outside it. Ordering
// by it gives the key's order, not the table's: PRIMARY KEY (b, a) yields b, a.
Resultado<std::vector<std::string>> colunas_da_chave(const Banco& banco, const std::string& tabela) {
    Comando c(banco, "SELECT name FROM pragma_table_xinfo(?1) WHERE pk > 0 ORDER BY pk");
    c.bind(1, tabela);
    return juntar_linhas(c, [](const Comando& l) { return minusculas(l.vista(0)); });
}

Resultado<void> chaves_estrangeiras(const Banco& banco, const std::string& tabela,
                                    std::vector<std::string>& linhas) {
    Comando c(banco,
              "SELECT id, \"table\", \"from\", \"to\", on_update, on_delete, \"match\" "
              "FROM pragma_foreign_key_list(?1) ORDER BY id, seq");
    c.bind(1, tabela);
    struct Chave {
        std::string pai, de, para, resto;
        bool para_na_chave = false;
    };
    std::vector<Chave> chaves;
    // Ids start at 0, so -1 makes the first row open a key, and chaves.back() always has an
    // element to return.
    int64_t id_atual = -1;
    auto r = percorrer(c, [&](const Comando& l) {
        if (l.inteiro(0) != id_atual) {
            id_atual = l.inteiro(0);
            chaves.push_back({minusculas(l.vista(1)), "", "",
                              minusculas(l.texto(4) + " " + l.texto(5) + " " + l.texto(6))});
        }
        auto& k = chaves.back();
        k.de += (k.de.empty() ? "" : ",") + minusculas(l.vista(2));
        // The "to" column is NULL when REFERENCES names no columns; the parent's key is looked up
        // after the walk.
        if (l.nulo(3)) k.para_na_chave = true;
        else k.para += (k.para.empty() ? "" : ",") + minusculas(l.vista(3));
    });
    if (!r) return r;
    for (auto& k : chaves) {
        // REFERENCES pai sem colunas aponta para a chave primária do pai.
        if (k.para_na_chave) {
            auto pk = colunas_da_chave(banco, k.pai);
            if (!pk) return std::unexpected(pk.error());
            k.para.clear();
            for (const auto& n : *pk) k.para += (k.para.empty() ? "" : ",") + n;
        }
        linhas.push_back("fk " + tabela + " (" + k.de + ") -> " + k.pai + "(" + k.para + ") " +
                         k.resto);
    }
    return {};
}

// Índices que o SQLite cria sozinho para UNIQUE e PRIMARY KEY: não têm SQL próprio.
Resultado<void> indices_automaticos(const Banco& banco, const std::string& tabela,
                                    std::vector<std::string>& linhas) {
    // Origin 'c' marks indexes made by CREATE INDEX, which descrever_estrutura already describes
    // from their SQL.
    Comando lista(banco,
                  "SELECT name, \"unique\", origin FROM pragma_index_list(?1) WHERE origin <> 'c'");
    lista.bind(1, tabela);
    auto indices = juntar_linhas(lista, [](const Comando& l) {
        return std::array<std::string, 3>{l.texto(0), l.texto(1), l.texto(2)};
    });
    if (!indices) return std::unexpected(indices.error());
    for (const auto& [nome, unico, origem] : *indices) {
        // key = 1 leaves out the extra columns that SQLite stores in the index, such as the rowid,
        // which are not part of the uniqueness rule.
        Comando cols(banco,
                     "SELECT coalesce(name, ''), \"desc\", coll FROM pragma_index_xinfo(?1) "
                     "WHERE key = 1 ORDER BY seqno");
        cols.bind(1, nome);
        std::string descricao;
        auto r = percorrer(cols, [&](const Comando& l) {
            descricao += " " + minusculas(l.vista(0)) + (l.inteiro(1) ? " desc " : " asc ") +
                         minusculas(l.vista(2));
        });
        if (!r) return r;
        // The index name stays out of the line: SQLite numbers these names, so they depend on the
        // order in which the constraints were written.
        linhas.push_back("indice-automatico " + tabela + " " + origem + " unico=" + unico +
                         descricao);
    }
    return {};
}

// Writes the table line, then the columns in cid order, since column position is part of the
// structure, and last the sorted constraints.
Resultado<void> descrever_tabela(const Banco& banco, const std::string& nome,
                                 const std::string& sql, std::vector<std::string>& linhas) {
    auto fichas = sem_if_not_exists(fichas_sql(sql));
    std::vector<std::string> checks;
    std::vector<std::pair<std::string, Extras>> por_coluna;
    for (const auto& def : definicoes(fichas)) {
        if (restricao_de_tabela(def)) {
            auto e = extras(def, checks);
            // A table constraint's conflict clause joins the CHECK list so that it gets sorted
            // too; its line reads "check", the table and "conflito replace".
            if (!e.conflitos.empty()) checks.push_back("conflito " + e.conflitos);
        } else if (!def.empty()) {
            por_coluna.emplace_back(def.front(), extras(def, checks));
        }
    }
    std::string tabela = minusculas(nome);
    Comando tipo(banco, "SELECT wr, strict FROM pragma_table_list(?1) WHERE schema = 'main'");
    tipo.bind(1, nome);
    if (auto r = tipo.uma_linha(); !r) return r;
    bool autoincremento = std::ranges::find(fichas, "autoincrement") != fichas.end();
    linhas.push_back("tabela " + tabela + " sem_rowid=" + std::to_string(tipo.inteiro(0)) +
                     " strict=" + std::to_string(tipo.inteiro(1)) +
                     " autoincremento=" + std::to_string(autoincremento));

    // table_xinfo also lists hidden and generated columns, which table_info leaves out.
    Comando colunas(banco,
                    "SELECT cid, name, type, \"notnull\", dflt_value, pk, hidden "
                    "FROM pragma_table_xinfo(?1) ORDER BY cid");
    colunas.bind(1, nome);
    auto r = percorrer(colunas, [&](const Comando& l) {
        std::string coluna = minusculas(l.vista(1));
        Extras e;
        for (const auto& [n, x] : por_coluna)
            if (n == coluna) e = x;
        // Type and default pass through the tokenizer, so VARCHAR(10) and varchar( 10 ) both give
        // "varchar ( 10 )".
        linhas.push_back(
            "coluna " + tabela + "." + coluna + " #" + std::to_string(l.inteiro(0)) +
            " tipo=" + juntar(fichas_sql(l.vista(2))) + " nn=" + std::to_string(l.inteiro(3)) +
            " pk=" + std::to_string(l.inteiro(5)) + " oculta=" + std::to_string(l.inteiro(6)) +
            " padrao=" + juntar(sem_parenteses_de_fora(fichas_sql(l.vista(4)))) +
            " colacao=" + e.colacao + " conflito=" + e.conflitos);
    });
    if (!r) return r;
    std::vector<std::string> soltas;
    for (const auto& c : checks) soltas.push_back("check " + tabela + " " + c);
    if (auto r2 = chaves_estrangeiras(banco, nome, soltas); !r2) return r2;
    if (auto r2 = indices_automaticos(banco, tabela, soltas); !r2) return r2;
    // A ordem em que CHECKs, chaves e UNIQUEs foram escritos não muda a tabela.
    std::ranges::sort(soltas);
    linhas.insert(linhas.end(), soltas.begin(), soltas.end());
    return {};
}

}  // namespace

// Each branch moves i past what it consumed, which is what ends the loop. Comments are tested
// before symbols, or their dashes and slashes would become tokens. An unclosed comment runs to the
// end of the text.
std::vector<std::string> fichas_sql(std::string_view s) {
    Fichas f;
    std::size_t i = 0, n = s.size();
    while (i < n) {
        char c = s[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (s.substr(i, 2) == "--") {
            auto fim = s.find('\n', i);
            i = fim == std::string_view::npos ? n : fim + 1;
        } else if (s.substr(i, 2) == "/*") {
            auto fim = s.find("*/", i + 2);
            i = fim == std::string_view::npos ? n : fim + 2;
        } else if (c == '\'') {
            std::size_t j = i + 1;
            while (j < n && !(s[j] == '\'' && (j + 1 == n || s[j + 1] != '\''))) j += s[j] == '\'' ? 2 : 1;
            // A doubled quote is stepped over as a pair, so 'it''s' is one token, quotes included.
            // Without a closing quote j stops at n, and min keeps the length within the text.
            f.emplace_back(s.substr(i, std::min(j + 1, n) - i));
            i = j + 1;
        } else if (c == '"' || c == '`' || c == '[') {
            // "Nome", `nome` and [NOME] all become nome.
            char fecha = c == '[' ? ']' : c;
            std::string nome;
            std::size_t j = i + 1;
            for (; j < n; ++j) {
                if (s[j] != fecha) {
                    nome += s[j];
                } else if (fecha != ']' && j + 1 < n && s[j + 1] == fecha) {
                    // A doubled quote inside the name stands for one. Brackets have no such
                    // escape: the first ] closes the name.
                    nome += fecha;
                    ++j;
                } else {
                    break;
                }
            }
            f.push_back(minusculas(nome));
            i = j + 1;
        } else if (de_palavra(c)) {
            std::size_t j = i;
            while (j < n && de_palavra(s[j])) ++j;
            f.push_back(minusculas(s.substr(i, j - i)));
            i = j;
        } else {
            auto par = s.substr(i, 2);
            // Two-character operators stay together, so that "<=" differs from "<" and "=" written
            // apart.
            if (par == "||" || par == "<=" || par == ">=" || par == "<>" || par == "<<" ||
                par == ">>") {
                f.emplace_back(par);
                i += 2;
            } else if (par == "!=") {
                // != and <> are the same operator, as are == and =, so one spelling is kept for
                // each pair.
                f.emplace_back("<>");
                i += 2;
            } else if (par == "==") {
                f.emplace_back("=");
                i += 2;
            } else {
                f.emplace_back(1, c);
                ++i;
            }
        }
    }
    return f;
}

Resultado<std::vector<std::string>> descrever_estrutura(const Banco& banco) {
    // The underscore is a wildcard in LIKE; without ESCAPE a table called sqlitex1 would be left
    // out too. Sorting by type and name hides the order of creation.
    Comando objetos(banco,
                    "SELECT type, name, coalesce(sql, '') FROM sqlite_schema "
                    "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type, lower(name)");
    auto lista = juntar_linhas(objetos, [](const Comando& l) {
        return std::array<std::string, 3>{l.texto(0), l.texto(1), l.texto(2)};
    });
    if (!lista) return std::unexpected(lista.error());
    std::vector<std::string> linhas;
    for (const auto& [tipo, nome, sql] : *lista) {
        // Uma tabela virtual não é descrita pelo PRAGMA: o módulo dela rodaria.
        auto fichas = fichas_sql(sql);
        // In CREATE VIRTUAL TABLE the word virtual is token 1; the size test covers entries with
        // no SQL text.
        if (tipo == "table" && !(fichas.size() > 1 && fichas[1] == "virtual")) {
            if (auto r = descrever_tabela(banco, nome, sql, linhas); !r)
                return std::unexpected(r.error());
        } else {
            // Índices, gatilhos e visões: o próprio SQL, em fichas.
            linhas.push_back(tipo + " " + juntar(sem_if_not_exists(std::move(fichas))));
        }
    }
    return linhas;
}
