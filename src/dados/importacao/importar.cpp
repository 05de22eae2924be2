#include "dados/importacao/importar.hpp"

#include <cstdlib>
#include <map>

#include "dados/contas/conta_busca.hpp"
#include "dados/importacao/lembrancas.hpp"
#include "dados/lancamentos/lancamento_criar.hpp"
#include "dados/lancamentos/lancamento_preparar.hpp"
#include "dados/meses.hpp"
#include "lib/limites.hpp"
#include "lib/sistema/aleatorio.hpp"
#include "lib/sqlite/percorrer.hpp"

namespace {

// Um lançamento digitado à mão conta como a mesma linha do extrato até 3 dias de distância.
// Cada leitura nomeia o índice: o plano não depende das estatísticas do arquivo.
constexpr int64_t dias_de_folga = 3;

struct Classificacao {
    std::optional<int64_t> lancamento_id;  // vazio: nova
    bool reclamado = false;  // um lançamento digitado à mão que ainda não tinha o id do extrato
};

// Entrada no extrato (positivo) é entrada; saída (negativo) é saída.
const char* tipo_da_linha(const LinhaAImportar& l) { return l.valor >= 0 ? "entrada" : "saida"; }

// A compra de uma parcela de cartão: a descrição sem o marcador "n/m".
bool parcela_de_cartao(const ContaBuscada& conta, const LinhaAImportar& l) {
    return conta.tipo == "cartao" && l.parcela && l.valor < 0;
}

Resultado<std::optional<Mes>> fatura_do_extrato(const ContaBuscada& conta,
                                                const PedidoImportacao& i) {
    if (conta.tipo != "cartao") return std::nullopt;
    if (i.fatura_ref) return ler_referencia(*i.fatura_ref);
    std::optional<Data> ultima;
    for (const auto& l : i.linhas)
        if (auto d = ler_data(l.data); d && (!ultima || escrever_data(*d) > escrever_data(*ultima)))
            ultima = d;
    if (!ultima) return std::nullopt;
    return atribuir_fatura(*ultima, conta.fechamento(), conta.vencimento());
}

std::optional<int64_t> um_id(const Banco& banco, const char* sql, auto... args) {
    Comando c(banco, sql);
    int n = 0;
    (c.bind(++n, args), ...);
    auto r = c.passo();
    if (!r || !*r) return std::nullopt;
    return c.inteiro(0);
}

struct Candidato {
    int64_t id;
    int64_t valor;  // com sinal, como o extrato o mostraria
    Data data;
    bool livre = true;
};

// Lançamentos digitados à mão na conta perto das datas do extrato, ainda sem id de extrato.
Resultado<std::vector<Candidato>> digitados_a_mao(const Banco& banco, int64_t conta,
                                                  const std::vector<LinhaAImportar>& linhas) {
    std::optional<std::string> de, ate;
    for (const auto& l : linhas)
        if (auto d = ler_data(l.data)) {
            auto antes = escrever_data(somar_dias(*d, -dias_de_folga));
            auto depois = escrever_data(somar_dias(*d, dias_de_folga));
            if (!de || antes < *de) de = antes;
            if (!ate || depois > *ate) ate = depois;
        }
    if (!de) return std::vector<Candidato>{};
    Comando c(banco,
              "SELECT id, CASE WHEN tipo = 'entrada' THEN valor ELSE -valor END, data "
              "FROM lancamentos INDEXED BY ix_lanc_conta WHERE conta_id = ?1 "
              "AND id_externo IS NULL AND grupo IS NULL "
              "AND tipo IN ('entrada', 'saida') AND data BETWEEN ?2 AND ?3 ORDER BY data, id");
    c.bind(1, conta).bind(2, *de).bind(3, *ate);
    return juntar_linhas(c, [](const Comando& l) {
        return Candidato{l.inteiro(0), l.inteiro(1), *ler_data(l.texto(2))};
    });
}

// Já lançada pelo id do extrato, ou (parcela de cartão) outra parcela de uma compra que outro
// extrato já trouxe.
Classificacao ja_lancada(const Banco& banco, int64_t conta_id, const ContaBuscada& conta,
                         const LinhaAImportar& l) {
    if (auto id = um_id(banco,
                        "SELECT id FROM lancamentos INDEXED BY ix_lanc_externo "
                        "WHERE conta_id = ?1 AND id_externo = ?2 LIMIT 1",
                        conta_id, l.id_externo))
        return {id, false};
    if (!parcela_de_cartao(conta, l)) return {};
    auto id = um_id(banco,
                    "SELECT id FROM lancamentos INDEXED BY ix_lanc_andamento "
                    "WHERE conta_id = ?1 AND grupo IS NOT NULL "
                    "AND tipo = 'saida' AND parcela_num = ?2 AND parcela_total = ?3 AND valor = ?4 "
                    "AND descricao = ?5 AND id_externo IS NULL LIMIT 1",
                    conta_id, l.parcela->numero, l.parcela->total, -l.valor,
                    separar_parcela(l.descricao).compra);
    return {id, id.has_value()};
}

Resultado<std::vector<Classificacao>> classificar(const Banco& banco, int64_t conta_id,
                                                  const ContaBuscada& conta,
                                                  const std::vector<LinhaAImportar>& linhas) {
    std::vector<Classificacao> r(linhas.size());
    std::vector<std::size_t> sem_par;
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        r[k] = ja_lancada(banco, conta_id, conta, linhas[k]);
        if (!r[k].lancamento_id && !parcela_de_cartao(conta, linhas[k])) sem_par.push_back(k);
    }
    auto candidatos = digitados_a_mao(banco, conta_id, linhas);
    if (!candidatos) return std::unexpected(candidatos.error());
    for (auto k : sem_par) {
        auto data = ler_data(linhas[k].data);
        if (!data) continue;
        Candidato* melhor = nullptr;
        for (auto& c : *candidatos) {
            auto distancia = std::abs(dias_entre(c.data, *data));
            if (c.livre && c.valor == linhas[k].valor && distancia <= dias_de_folga &&
                (!melhor || distancia < std::abs(dias_entre(melhor->data, *data))))
                melhor = &c;
        }
        if (!melhor) continue;
        melhor->livre = false;
        r[k] = {melhor->id, true};
    }
    return r;
}

// A categoria mais usada pela pessoa para cada descrição e tipo.
Resultado<std::map<std::pair<std::string, std::string>, int64_t>> categorias_de_costume(
    const Banco& banco, int64_t usuario) {
    Comando c(banco,
              "SELECT descricao, tipo, categoria_id FROM lancamentos INDEXED BY "
              "ix_lanc_usuario_data WHERE usuario_id = ?1 "
              "AND categoria_id IS NOT NULL GROUP BY descricao, tipo, categoria_id "
              "ORDER BY COUNT(*), categoria_id DESC");
    c.bind(1, usuario);
    std::map<std::pair<std::string, std::string>, int64_t> r;
    auto ok = percorrer(c, [&](const Comando& l) { r[{l.texto(0), l.texto(1)}] = l.inteiro(2); });
    if (!ok) return std::unexpected(ok.error());
    return r;
}

struct Preparo {
    ContaBuscada conta;
    std::optional<Mes> fatura;
    std::vector<Classificacao> classes;
};

Resultado<Preparo> preparar(const Banco& banco, int64_t usuario, const PedidoImportacao& i) {
    if (auto t = conferir_tamanho(i.conta_externa.value_or(""), limite_descricao,
                                  "A conta do extrato");
        !t)
        return std::unexpected(t.error());
    for (const auto& l : i.linhas)
        if (auto t = conferir_tamanho(l.id_externo, limite_descricao, "O código de uma linha do extrato"); !t)
            return std::unexpected(t.error());
    auto conta = buscar_conta(banco, usuario, i.conta_id);
    if (!conta) return std::unexpected(conta.error());
    auto fatura = fatura_do_extrato(*conta, i);
    if (!fatura) return std::unexpected(fatura.error());
    auto classes = classificar(banco, i.conta_id, *conta, i.linhas);
    if (!classes) return std::unexpected(classes.error());
    return Preparo{*conta, *fatura, std::move(*classes)};
}

// O lançamento que uma linha nova vira. Uma parcela n/m de cartão vira a compra inteira em m
// parcelas, começando n-1 meses antes, para que a parcela n caia na fatura do extrato.
LancamentoIn lancamento_da_linha(const PedidoImportacao& i, const Preparo& p,
                                 const LinhaAImportar& l) {
    LancamentoIn in;
    in.tipo = tipo_da_linha(l);
    in.conta_id = i.conta_id;
    in.categoria_id = l.categoria_id;
    in.descricao = l.descricao;
    in.valor = std::abs(l.valor);
    in.data = l.data;
    int64_t atras = 0;
    if (parcela_de_cartao(p.conta, l)) {
        atras = l.parcela->numero - 1;
        in.descricao = separar_parcela(l.descricao).compra;
        in.valor = std::abs(l.valor) * l.parcela->total;
        in.parcelas = Uint32{static_cast<uint32_t>(l.parcela->total)};
        if (auto d = ler_data(l.data)) in.data = escrever_data(somar_meses(*d, -atras));
    }
    if (p.fatura) in.fatura_ref = escrever_referencia(somar_meses(*p.fatura, -atras));
    return in;
}

Resultado<void> marcar_id_externo(const Banco& banco, int64_t lancamento, const std::string& id) {
    Comando c(banco, "UPDATE lancamentos SET id_externo = ?1 WHERE id = ?2");
    c.bind(1, id).bind(2, lancamento);
    return c.executar();
}

}  // namespace

Resultado<std::vector<LinhaPrevia>> importar_previa(AppState& estado, int64_t usuario,
                                                    const PedidoImportacao& i) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    auto p = preparar(**db, usuario, i);
    if (!p) return std::unexpected(p.error());
    auto costume = categorias_de_costume(**db, usuario);
    if (!costume) return std::unexpected(costume.error());
    std::vector<LinhaPrevia> previa;
    for (std::size_t k = 0; k < i.linhas.size(); ++k) {
        const auto& l = i.linhas[k];
        LinhaPrevia v;
        v.data = l.data;
        v.descricao = l.descricao;
        v.valor = l.valor;
        v.id_externo = l.id_externo;
        v.parcela = l.parcela.transform([](const ParcelaExtrato& x) { return x; });
        v.situacao = p->classes[k].lancamento_id ? "repetida" : "nova";
        v.lancamento_id = p->classes[k].lancamento_id;
        v.categoria_id = l.categoria_id;
        if (!v.categoria_id) {
            auto compra = separar_parcela(l.descricao).compra;
            for (const auto& d : {l.descricao, compra})
                if (auto it = costume->find({d, tipo_da_linha(l)}); !v.categoria_id && it != costume->end())
                    v.categoria_id = it->second;
        }
        if (p->fatura) v.fatura_ref = escrever_referencia(*p->fatura);
        previa.push_back(std::move(v));
    }
    return previa;
}

Resultado<ResultadoImportacao> importar_confirmar(AppState& estado, int64_t usuario,
                                                  const PedidoImportacao& i) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    const Banco& banco = **db;
    auto tx = Transacao::iniciar(banco);
    if (!tx) return std::unexpected(tx.error());
    auto p = preparar(banco, usuario, i);
    if (!p) return std::unexpected(p.error());
    ResultadoImportacao r;
    for (std::size_t k = 0; k < i.linhas.size(); ++k) {
        const auto& l = i.linhas[k];
        auto classe = p->classes[k];
        // Uma linha que outra deste mesmo pedido acabou de lançar (o mesmo id duas vezes, ou
        // duas parcelas da mesma compra) também é repetida.
        if (!classe.lancamento_id) classe = ja_lancada(banco, i.conta_id, p->conta, l);
        if (classe.lancamento_id) {
            ++r.repetidos;
            // O digitado à mão passa a ser desta linha: outra linha igual não o reclama mais.
            if (classe.reclamado)
                if (auto m = marcar_id_externo(banco, *classe.lancamento_id, l.id_externo); !m)
                    return std::unexpected(m.error());
            continue;
        }
        auto novo = preparar_lancamento(banco, usuario, lancamento_da_linha(i, *p, l));
        if (!novo) return std::unexpected(novo.error());
        std::optional<std::string> grupo;
        if (novo->valores.size() > 1) grupo = hex_aleatorio(8);
        if (auto ins = inserir_parcelas(banco, *novo, grupo); !ins) return std::unexpected(ins.error());
        // A parcela que o extrato trouxe é a última inserida menos as que vêm depois dela.
        int64_t depois = parcela_de_cartao(p->conta, l) ? l.parcela->total - l.parcela->numero : 0;
        if (auto m = marcar_id_externo(banco, banco.ultimo_id() - depois, l.id_externo); !m)
            return std::unexpected(m.error());
        ++r.criados;
    }
    if (auto m = lembrar(banco, usuario, i.conta_id, i.conta_externa, i.colunas); !m)
        return std::unexpected(m.error());
    if (auto c = tx->confirmar(); !c) return std::unexpected(c.error());
    return r;
}
