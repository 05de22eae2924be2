#include "gravacao.hpp"

int64_t TesteDados::gravar_conta(int64_t usuario, const char* tipo,
                                 std::optional<int64_t> fechamento,
                                 std::optional<int64_t> vencimento) {
    auto db = estado->db.travar();
    Comando c(**db,
              "INSERT INTO contas (usuario_id, nome, tipo, dia_fechamento, dia_vencimento) "
              "VALUES (?1, ?2, ?2, ?3, ?4)");
    c.bind(1, usuario).bind(2, tipo).bind(3, fechamento).bind(4, vencimento);
    EXPECT_TRUE(c.executar());
    return (*db)->ultimo_id();
}

int64_t TesteDados::gravar_categoria(int64_t usuario, const char* nome, const char* tipo,
                                     const char* cor) {
    auto db = estado->db.travar();
    Comando c(**db, "INSERT INTO categorias (usuario_id, nome, tipo, cor) VALUES (?1, ?2, ?3, ?4)");
    c.bind(1, usuario).bind(2, nome).bind(3, tipo).bind(4, cor);
    EXPECT_TRUE(c.executar());
    return (*db)->ultimo_id();
}

int64_t TesteDados::gravar_lancamento(int64_t usuario, const Lanc& l) {
    auto db = estado->db.travar();
    Comando c(**db,
              "INSERT INTO lancamentos (usuario_id, tipo, conta_id, conta_destino_id, "
              "categoria_id, valor, data, fatura_ref, recorrencia_id, recorrencia_ref) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    c.bind(1, usuario).bind(2, l.tipo).bind(3, l.conta).bind(4, l.destino).bind(5, l.categoria);
    c.bind(6, l.valor).bind(7, l.data).bind(8, l.fatura_ref).bind(9, l.recorrencia_id);
    c.bind(10, l.recorrencia_ref);
    auto r = c.executar();
    EXPECT_TRUE(r) << (r ? "" : r.error().texto);
    return (*db)->ultimo_id();
}

void TesteDados::executar_sql(const char* sql) {
    auto db = estado->db.travar();
    auto r = (*db)->executar(sql);
    EXPECT_TRUE(r) << (r ? "" : r.error().texto);
}

int64_t TesteDados::contar(const char* sql) {
    auto db = estado->db.travar();
    Comando c(**db, sql);
    EXPECT_TRUE(c.uma_linha());
    return c.inteiro(0);
}
