/*
 * Inserts the first rows of a new user: one category per entry of the fixed list, then one
 * account. The first insert that fails ends the work and its error is returned; rows already
 * inserted are left for the caller's transaction to undo.
 */
#include "lib/sqlite/semente.hpp"

namespace {
struct CategoriaInicial {
    const char* nome;
    const char* tipo;
    const char* cor;
};

constexpr CategoriaInicial categorias_iniciais[] = {
    {"Alimentação", "saida", "#ef4444"},   {"Moradia", "saida", "#f97316"},
    {"Transporte", "saida", "#eab308"},    {"Saúde", "saida", "#22c55e"},
    {"Educação", "saida", "#06b6d4"},      {"Lazer", "saida", "#8b5cf6"},
    {"Compras", "saida", "#ec4899"},       {"Contas e serviços", "saida", "#64748b"},
    {"Assinaturas", "saida", "#a855f7"},   {"Impostos e taxas", "saida", "#78716c"},
    {"Outros gastos", "saida", "#94a3b8"}, {"Salário", "entrada", "#16a34a"},
    {"Renda extra", "entrada", "#0d9488"}, {"Vendas", "entrada", "#2563eb"},
    {"Rendimentos", "entrada", "#4f46e5"}, {"Outras entradas", "entrada", "#94a3b8"},
};
}  // namespace

Resultado<void> seed_new_user(const Banco& banco, int64_t usuario_id) {
    for (const auto& cat : categorias_iniciais) {
        Comando c(banco,
                  "INSERT INTO categorias (usuario_id, nome, tipo, cor) VALUES (?1, ?2, ?3, ?4)");
        c.bind(1, usuario_id).bind(2, cat.nome).bind(3, cat.tipo).bind(4, cat.cor);
        if (auto r = c.executar(); !r) return r;
    }
    // No transaction is opened here. Outside one, a failure at this insert would leave the user
    // with categories and no account.
    Comando c(banco, "INSERT INTO contas (usuario_id, nome, tipo, cor) VALUES (?1, ?2, ?3, ?4)");
    c.bind(1, usuario_id).bind(2, "Carteira").bind(3, "carteira").bind(4, "#16a34a");
    return c.executar();
}
