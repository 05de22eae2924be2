#include "lib/sqlite/esquema_busca.hpp"

#include "lib/sqlite/esquema.hpp"

#include <string_view>

namespace {

// Cada letra acentuada (maiúscula ou minúscula) e a letra sem acento que a substitui; o lower()
// do SQLite só conhece A a Z.
struct Dobra {
    const char* sem_acento;
    std::string_view com_acento;
};
constexpr Dobra dobras[] = {
    {"a", "áàâãäåÁÀÂÃÄÅª"}, {"e", "éèêëÉÈÊË"}, {"i", "íìîïÍÌÎÏ"},   {"o", "óòôõöÓÒÔÕÖº"},
    {"u", "úùûüÚÙÛÜ"},      {"c", "çÇ"},       {"n", "ñÑ"},         {"y", "ýÿÝ"},
};

std::size_t tamanho_utf8(unsigned char c) {
    return c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
}

// O texto de busca de um lançamento (`l` é "new" ou o apelido da tabela): descrição, categoria,
// conta e conta de destino, uma por linha, para que uma palavra nunca junte duas delas.
std::string texto_da_linha(const std::string& l) {
    return dobrar_sql(l + ".descricao || char(10) || coalesce((SELECT nome FROM categorias WHERE id = " +
                      l + ".categoria_id), '') || char(10) || coalesce((SELECT nome FROM contas WHERE id = " +
                      l + ".conta_id), '') || char(10) || coalesce((SELECT nome FROM contas WHERE id = " + l +
                      ".conta_destino_id), '')");
}

// Os textos das linhas escolhidas por `quais` (um SELECT de ids), refeitos das tabelas.
std::string refazer_textos(const std::string& quais) {
    return "UPDATE busca_texto SET texto = (SELECT " + texto_da_linha("l") +
           " FROM lancamentos l WHERE l.id = busca_texto.id) WHERE id IN (" + quais + ");\n";
}

}  // namespace

std::string montar_script_versao_5() {
    const std::string texto_novo = texto_da_linha("new");
    return R"SQL(
CREATE TABLE busca_texto (
    id INTEGER PRIMARY KEY,
    texto TEXT NOT NULL
);
INSERT INTO busca_texto (id, texto) SELECT l.id, )SQL" +
           texto_da_linha("l") + R"SQL( FROM lancamentos l;
-- O texto já vem dobrado: o trigrama compara como o instr() das palavras curtas.
CREATE VIRTUAL TABLE busca_lancamentos USING fts5(texto, content = 'busca_texto',
    content_rowid = 'id', tokenize = 'trigram case_sensitive 1');
INSERT INTO busca_lancamentos (busca_lancamentos) VALUES ('rebuild');
CREATE TRIGGER tg_busca_indice_inserir AFTER INSERT ON busca_texto BEGIN
INSERT INTO busca_lancamentos (rowid, texto) VALUES (new.id, new.texto);
END;
CREATE TRIGGER tg_busca_indice_apagar AFTER DELETE ON busca_texto BEGIN
INSERT INTO busca_lancamentos (busca_lancamentos, rowid, texto) VALUES ('delete', old.id, old.texto);
END;
CREATE TRIGGER tg_busca_indice_alterar AFTER UPDATE ON busca_texto BEGIN
INSERT INTO busca_lancamentos (busca_lancamentos, rowid, texto) VALUES ('delete', old.id, old.texto);
INSERT INTO busca_lancamentos (rowid, texto) VALUES (new.id, new.texto);
END;
CREATE TRIGGER tg_busca_lanc_inserir AFTER INSERT ON lancamentos BEGIN
DELETE FROM busca_texto WHERE id = new.id;
INSERT INTO busca_texto (id, texto) VALUES (new.id, )SQL" +
           texto_novo + R"SQL();
END;
CREATE TRIGGER tg_busca_lanc_apagar AFTER DELETE ON lancamentos BEGIN
DELETE FROM busca_texto WHERE id = old.id;
END;
CREATE TRIGGER tg_busca_lanc_alterar AFTER UPDATE OF id, descricao, categoria_id, conta_id,
    conta_destino_id ON lancamentos BEGIN
DELETE FROM busca_texto WHERE id IN (old.id, new.id);
INSERT INTO busca_texto (id, texto) VALUES (new.id, )SQL" +
           texto_novo + R"SQL();
END;
CREATE TRIGGER tg_busca_categoria AFTER UPDATE OF nome ON categorias BEGIN
)SQL" + refazer_textos("SELECT id FROM lancamentos WHERE categoria_id = new.id") +
           R"SQL(END;
CREATE TRIGGER tg_busca_conta AFTER UPDATE OF nome ON contas BEGIN
)SQL" +
           refazer_textos("SELECT id FROM lancamentos WHERE conta_id = new.id UNION "
                          "SELECT id FROM lancamentos WHERE conta_destino_id = new.id") +
           "END;\n";
}


// Sessenta replace() um dentro do outro estouram a pilha do analisador do SQLite: vão em
// degraus de dezesseis, cada degrau uma subconsulta sobre o anterior.
std::string dobrar_sql(const std::string& expressao) {
    constexpr int por_degrau = 16;
    std::string consulta = "SELECT lower(" + expressao + ") AS x";
    std::string abre, fecha;
    int n = 0;
    auto fechar_degrau = [&] {
        consulta = "SELECT " + abre + "x" + fecha + " AS x FROM (" + consulta + ")";
        abre.clear();
        fecha.clear();
        n = 0;
    };
    for (const auto& d : dobras)
        for (std::size_t i = 0; i < d.com_acento.size();) {
            auto tamanho = tamanho_utf8(static_cast<unsigned char>(d.com_acento[i]));
            abre += "replace(";
            fecha += ", '" + std::string(d.com_acento.substr(i, tamanho)) + "', '" + d.sem_acento + "')";
            i += tamanho;
            if (++n == por_degrau) fechar_degrau();
        }
    if (n > 0) fechar_degrau();
    return "(" + consulta + ")";
}

// O texto refeito das linhas e o índice refeito do texto ('rebuild' joga fora o que o índice
// tinha). Um índice que nem se lê (o _config forjado) faz a restauração recusar o arquivo.
Resultado<void> refazer_busca(const Banco& banco) {
    static const std::string sql = "DELETE FROM busca_texto;\nINSERT INTO busca_texto (id, texto) SELECT l.id, " +
                                   texto_da_linha("l") +
                                   " FROM lancamentos l;\n"
                                   "INSERT INTO busca_lancamentos (busca_lancamentos) VALUES ('rebuild');\n";
    auto t = Transacao::iniciar(banco);
    if (!t) return std::unexpected(t.error());
    if (auto r = banco.executar(sql.c_str()); !r) return r;
    return t->confirmar();
}
