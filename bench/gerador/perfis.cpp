/*
 * Holds the fixed description of a three-user household as constant tables and hands them out
 * through two read-only views. Each user row points at its own account table and fixed-bill table,
 * so those arrays must be declared before the table of users. Fixed bills never name an account:
 * they give a role, plus a card number when the role is a card, and it is that pair that ties them
 * to the user's account table. Spending habits sit in a separate table shared by the whole
 * household, each row pointing at its own list of descriptions.
 */
#include "gerador/perfis.hpp"

namespace {

// Row order matters for the cards: the fixed bills pick one by number, 0 to 2, so removing or
// reordering a card row means revisiting fixas_marina. The second card closes on day 25 and falls
// due on day 5, so its due date can only land in a later month than its closing, while the other
// two can close and fall due within the same month. Rows that are not cards keep limit, closing
// day and due day at 0.
constexpr ContaModelo contas_marina[] = {
    {Papel::carteira, "Carteira", "carteira", 0, 0, 0, 0, ""},
    {Papel::principal, "Banco Aurora", "banco", 250000, 0, 0, 0, "#2563eb"},
    {Papel::secundaria, "Banco Litoral", "banco", 80000, 0, 0, 0, "#0891b2"},
    {Papel::poupanca, "Poupança Aurora", "banco", 500000, 0, 0, 0, "#4f46e5"},
    {Papel::cartao, "Cartão Roxo", "cartao", 0, 1200000, 3, 10, "#7c3aed"},
    {Papel::cartao, "Cartão Azul", "cartao", 0, 800000, 25, 5, "#0ea5e9"},
    {Papel::cartao, "Cartão Grafite", "cartao", 0, 1500000, 15, 22, "#475569"},
};

// Each role used here needs a matching row in contas_marina, and the card number means something
// only when the role is a card; elsewhere it stays 0. Two rows use day 31, which shorter months
// lack, so the day is a wish to be limited to the month and not a ready date. The last two rows
// are paused, which gives the history bills that stop before its end.
constexpr FixaModelo fixas_marina[] = {
    {"Salário", "entrada", Papel::principal, 0, "Salário", 850000, 5, 0, true},
    {"Aluguel", "saida", Papel::principal, 0, "Moradia", 320000, 10, 0, true},
    {"Condomínio", "saida", Papel::principal, 0, "Moradia", 78000, 10, 5, true},
    {"Energia elétrica", "saida", Papel::principal, 0, "Contas e serviços", 28000, 15, 25, true},
    {"Água e esgoto", "saida", Papel::principal, 0, "Contas e serviços", 12000, 18, 20, true},
    {"Gás encanado", "saida", Papel::principal, 0, "Contas e serviços", 9000, 20, 20, true},
    {"Internet fibra", "saida", Papel::cartao, 0, "Contas e serviços", 12990, 12, 0, true},
    {"Celular", "saida", Papel::cartao, 0, "Contas e serviços", 8990, 8, 0, true},
    {"Streaming de filmes", "saida", Papel::cartao, 1, "Assinaturas", 5590, 3, 0, true},
    {"Streaming de música", "saida", Papel::cartao, 1, "Assinaturas", 2190, 7, 0, true},
    {"Academia", "saida", Papel::cartao, 2, "Saúde", 11990, 5, 0, true},
    {"Plano de saúde", "saida", Papel::principal, 0, "Saúde", 89000, 20, 0, true},
    {"Escola das crianças", "saida", Papel::principal, 0, "Educação", 145000, 5, 0, true},
    {"Curso de inglês", "saida", Papel::secundaria, 0, "Educação", 42000, 10, 0, true},
    {"Seguro do carro", "saida", Papel::secundaria, 0, "Transporte", 21000, 15, 0, true},
    {"Estacionamento mensal", "saida", Papel::secundaria, 0, "Transporte", 25000, 1, 0, true},
    {"Diarista", "saida", Papel::carteira, 0, "Moradia", 60000, 28, 0, true},
    {"Mesada", "saida", Papel::carteira, 0, "Outros gastos", 20000, 1, 0, true},
    {"Previdência privada", "saida", Papel::principal, 0, "Outros gastos", 50000, 25, 0, true},
    {"IPTU", "saida", Papel::principal, 0, "Impostos e taxas", 31000, 10, 0, true},
    {"Aluguel da garagem", "entrada", Papel::secundaria, 0, "Renda extra", 30000, 10, 0, true},
    {"Rendimento da poupança", "entrada", Papel::poupanca, 0, "Rendimentos", 4500, 31, 30, true},
    {"Nuvem de fotos", "saida", Papel::cartao, 1, "Assinaturas", 990, 20, 0, true},
    {"Jornal digital", "saida", Papel::cartao, 0, "Assinaturas", 2990, 15, 0, false},
    {"Doação mensal", "saida", Papel::principal, 0, "Outros gastos", 5000, 31, 0, false},
};

constexpr ContaModelo contas_rafael[] = {
    {Papel::carteira, "Carteira", "carteira", 0, 0, 0, 0, ""},
    {Papel::principal, "Banco Serra", "banco", 30000, 0, 0, 0, "#16a34a"},
    {Papel::cartao, "Cartão Laranja", "cartao", 0, 300000, 28, 8, "#f97316"},
};

// The card rows all use number 0, the one card this user has; a higher number would point past it.
constexpr FixaModelo fixas_rafael[] = {
    {"Estágio", "entrada", Papel::principal, 0, "Salário", 180000, 5, 0, true},
    {"Faculdade", "saida", Papel::principal, 0, "Educação", 98000, 10, 0, true},
    {"Celular", "saida", Papel::cartao, 0, "Contas e serviços", 4990, 12, 0, true},
    {"Streaming", "saida", Papel::cartao, 0, "Assinaturas", 2790, 3, 0, true},
    {"Academia", "saida", Papel::cartao, 0, "Saúde", 8990, 5, 0, true},
    {"Passe de ônibus", "saida", Papel::carteira, 0, "Transporte", 22000, 1, 10, true},
};

// There is no card row here, so the matching profile must keep its card chance at 0.0 and its
// fixed bills on other roles.
constexpr ContaModelo contas_lia[] = {
    {Papel::carteira, "Carteira", "carteira", 0, 0, 0, 0, ""},
    {Papel::principal, "Conta Jovem", "banco", 5000, 0, 0, 0, "#db2777"},
};

constexpr FixaModelo fixas_lia[] = {
    {"Mesada", "entrada", Papel::principal, 0, "Outras entradas", 20000, 1, 0, true},
    {"Celular pré-pago", "saida", Papel::principal, 0, "Contas e serviços", 3000, 10, 0, true},
};

// Order is part of the contract: abrir_casa logs in as the first row, and receitas_de_leitura
// counts that row's cards to decide how many invoice cases exist. The shares add up to 1000 (900 +
// 70 + 30), so a new user has to take a share from the others. Out of 100000 entries they stand
// for 90000, 7000 and 3000.
constexpr PerfilUsuario perfis[] = {
    {"Marina Couto", "marina", 120, 900, 0.55, true, contas_marina, fixas_marina},
    {"Rafael Couto", "rafael", 36, 70, 0.45, false, contas_rafael, fixas_rafael},
    {"Lia Couto", "lia", 12, 30, 0.0, false, contas_lia, fixas_lia},
};

// Two of these names contain "mercado", the text the search case in casos.cpp looks for;
// "Mercadinho" does not. Renaming them changes what that measurement has to find.
constexpr const char* alimentacao[] = {
    "Supermercado Bom Preço", "Supermercado Central", "Padaria Trigo Bom",
    "Açougue Boi Dourado",    "Hortifruti da Praça",  "Restaurante Sabor Caseiro",
    "Lanchonete do Zé",       "Pedido de delivery",   "Café Grão Fino",
    "Mercadinho da esquina",
};
constexpr const char* transporte[] = {
    "Posto Avenida combustível", "Corrida de aplicativo", "Estacionamento do shopping", "Pedágio",
    "Oficina mecânica",          "Lavagem do carro",
};
constexpr const char* saude[] = {
    "Farmácia Vida", "Drogaria Central", "Consulta dentista", "Exame laboratorial", "Óculos",
};
constexpr const char* lazer[] = {
    "Cinema",          "Bar do Beto",    "Ingresso de show", "Parque de diversões",
    "Livraria Página", "Hotel na praia",
};
constexpr const char* compras[] = {
    "Loja de roupas Estilo",   "Magazine eletrônicos", "Loja virtual pedido",  "Loja de calçados",
    "Presente de aniversário", "Móveis Casa Nova",     "Supermercado atacado",
};
constexpr const char* educacao[] = {"Livros escolares", "Material escolar", "Curso online"};
constexpr const char* moradia[] = {"Material de construção", "Eletricista", "Utensílios de casa",
                                   "Jardinagem"};
constexpr const char* servicos[] = {"Cartório", "Correios", "Chaveiro", "Lavanderia"};
constexpr const char* assinaturas[] = {"Aplicativo de jogos", "Revista digital"};
constexpr const char* impostos[] = {"Tarifa bancária", "IOF", "Licenciamento do carro"};
constexpr const char* outros[] = {"Pet shop", "Doação", "Presente", "Cabeleireiro"};

// The weights add up to 100, so each one reads as a percentage: 35 in 100 draws by weight fall on
// the first row. Changing one shifts the share of all the others unless the total is kept. The
// category text has to match a category the user owns, and abrir_casa looks up "Compras" by that
// exact name. Each description list becomes a span that takes its length from the array, so adding
// a description needs no other change.
constexpr GastoModelo gastos[] = {
    {"Alimentação", 35, 800, 45000, alimentacao},
    {"Transporte", 15, 1000, 80000, transporte},
    {"Saúde", 8, 1500, 60000, saude},
    {"Lazer", 10, 2000, 150000, lazer},
    {"Compras", 15, 3000, 400000, compras},
    {"Educação", 3, 5000, 80000, educacao},
    {"Moradia", 5, 2000, 120000, moradia},
    {"Contas e serviços", 3, 1000, 15000, servicos},
    {"Assinaturas", 1, 990, 4990, assinaturas},
    {"Impostos e taxas", 2, 500, 40000, impostos},
    {"Outros gastos", 3, 1000, 30000, outros},
};

}  // namespace

// The span covers a static array, so it and the spans inside its rows stay valid for the whole run
// and nobody has to free or copy them.
std::span<const PerfilUsuario> perfis_da_casa() {
    return perfis;
}

std::span<const GastoModelo> gastos_da_casa() {
    return gastos;
}
