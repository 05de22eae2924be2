#include "dados/importacao/importar.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

#include "dados/contas/conta_busca.hpp"
#include "dados/importacao/lembrancas.hpp"
#include "dados/lancamentos/lancamento_criar.hpp"
#include "dados/lancamentos/lancamento_preparar.hpp"
#include "dados/meses.hpp"
#include "lib/contrato/json.hpp"
#include "lib/limites.hpp"
#include "lib/sistema/aleatorio.hpp"
#include "lib/sqlite/percorrer.hpp"

namespace {

// Um lançamento digitado à mão (ou uma transferência) conta como a mesma linha do extrato até 3
// dias de distância.
// Cada leitura nomeia o índice: o plano não depende das estatísticas do arquivo.
constexpr int64_t dias_de_folga = 3;

struct Classificacao {
    std::optional<int64_t> lancamento_id;  // vazio: nova
    // Um lançamento digitado à mão que ainda não tinha o id do extrato e passa a ter este.
    bool reclamado = false;
};

// Entrada no extrato (positivo) é entrada; saída (negativo) é saída.
const char* tipo_da_linha(const LinhaAImportar& l) {
    return l.valor >= 0 ? "entrada" : "saida";
}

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

struct Candidato {
    int64_t id;
    int64_t valor;  // com sinal, como o extrato o mostraria
    Data data;
    // O lado desta conta: a linha que o reclama grava nele o id do extrato. Uma transferência
    // que entra na conta é da conta de origem (o id dela é o do extrato de lá) e nunca é marcada
    // pelo extrato desta.
    bool marcavel;
    bool livre = true;
};

// Os digitados à mão que uma linha do extrato pode ser, por valor com sinal, em ordem de data.
using Candidatos = std::unordered_map<int64_t, std::vector<Candidato>>;

// Lançamentos digitados à mão na conta perto das datas do extrato, ainda sem id de extrato, e
// as transferências que saem dela; também as que entram nela (o pagamento da fatura gravado do
// banco, o dinheiro vindo de outra conta da pessoa), que o extrato da origem pode já ter marcado.
Resultado<Candidatos> digitados_a_mao(const Banco& banco, int64_t usuario, int64_t conta_id,
                                      const std::vector<LinhaAImportar>& linhas) {
    std::optional<std::string> de, ate;
    for (const auto& l : linhas)
        if (auto d = ler_data(l.data)) {
            auto antes = escrever_data(somar_dias(*d, -dias_de_folga));
            auto depois = escrever_data(somar_dias(*d, dias_de_folga));
            if (!de || antes < *de) de = antes;
            if (!ate || depois > *ate) ate = depois;
        }
    if (!de) return Candidatos{};
    Comando c(banco,
              "SELECT id, CASE WHEN tipo = 'entrada' OR conta_destino_id = ?2 THEN valor "
              "ELSE -valor END, data, conta_id = ?2 "
              "FROM lancamentos INDEXED BY ix_lanc_usuario_data "
              "WHERE usuario_id = ?1 AND data BETWEEN ?3 AND ?4 AND grupo IS NULL "
              "AND ((conta_id = ?2 AND id_externo IS NULL) "
              "OR (conta_destino_id = ?2 AND tipo = 'transferencia')) "
              "ORDER BY data, id");
    c.bind(1, usuario).bind(2, conta_id).bind(3, *de).bind(4, *ate);
    Candidatos r;
    auto ok = percorrer(c, [&r](const Comando& l) {
        r[l.inteiro(1)].push_back(
            Candidato{l.inteiro(0), l.inteiro(1), *ler_data(l.texto(2)), l.inteiro(3) != 0});
    });
    if (!ok) return std::unexpected(ok.error());
    return r;
}

// O candidato livre de mesmo valor mais perto da data (o primeiro, no empate), até a folga.
Candidato* mais_perto(Candidatos& candidatos, const LinhaAImportar& l, Data data) {
    auto achados = candidatos.find(l.valor);
    if (achados == candidatos.end()) return nullptr;
    auto& lista = achados->second;
    auto c =
        std::ranges::lower_bound(lista, somar_dias(data, -dias_de_folga), {}, &Candidato::data);
    Candidato* melhor = nullptr;
    for (; c != lista.end() && c->data <= somar_dias(data, dias_de_folga); ++c)
        if (c->livre && (!melhor || std::abs(dias_entre(c->data, data)) <
                                        std::abs(dias_entre(melhor->data, data))))
            melhor = &*c;
    return melhor;
}

// As duas buscas do que já foi lançado, preparadas uma vez por chamada: já lançada pelo id do
// extrato, ou (parcela de cartão) outra parcela de uma compra que outro extrato já trouxe.
class JaLancadas {
  public:
    JaLancadas(const Banco& banco, int64_t conta_id, ContaBuscada conta)
        : conta_id_(conta_id),
          conta_(std::move(conta)),
          pelo_id_(banco,
                   "SELECT id FROM lancamentos INDEXED BY ix_lanc_externo "
                   "WHERE conta_id = ?1 AND id_externo = ?2 LIMIT 1"),
          parcela_(banco,
                   "SELECT id FROM lancamentos INDEXED BY ix_lanc_andamento "
                   "WHERE conta_id = ?1 AND grupo IS NOT NULL "
                   "AND tipo = 'saida' AND parcela_num = ?2 AND parcela_total = ?3 "
                   "AND valor = ?4 AND descricao = ?5 AND id_externo IS NULL LIMIT 1") {}

    Classificacao buscar(const LinhaAImportar& l) {
        pelo_id_.reiniciar().bind(1, conta_id_).bind(2, l.id_externo);
        if (auto id = um_id(pelo_id_)) return {id, false};
        if (!parcela_de_cartao(conta_, l)) return {};
        parcela_.reiniciar()
            .bind(1, conta_id_)
            .bind(2, l.parcela->numero)
            .bind(3, l.parcela->total)
            .bind(4, -l.valor)
            .bind(5, separar_parcela(l.descricao).compra);
        auto id = um_id(parcela_);
        return {id, id.has_value()};
    }

  private:
    static std::optional<int64_t> um_id(Comando& c) {
        auto r = c.passo();
        if (!r || !*r) return std::nullopt;
        return c.inteiro(0);
    }

    int64_t conta_id_;
    ContaBuscada conta_;
    Comando pelo_id_;
    Comando parcela_;
};

Resultado<std::vector<Classificacao>> classificar(const Banco& banco, int64_t usuario,
                                                  int64_t conta_id, const ContaBuscada& conta,
                                                  JaLancadas& ja_lancadas,
                                                  const std::vector<LinhaAImportar>& linhas) {
    std::vector<Classificacao> r(linhas.size());
    std::vector<std::size_t> sem_par;
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        r[k] = ja_lancadas.buscar(linhas[k]);
        if (!r[k].lancamento_id && !parcela_de_cartao(conta, linhas[k])) sem_par.push_back(k);
    }
    auto candidatos = digitados_a_mao(banco, usuario, conta_id, linhas);
    if (!candidatos) return std::unexpected(candidatos.error());
    for (auto k : sem_par) {
        auto data = ler_data(linhas[k].data);
        if (!data) continue;
        auto* melhor = mais_perto(*candidatos, linhas[k], *data);
        if (!melhor) continue;
        melhor->livre = false;
        r[k] = {melhor->id, melhor->marcavel};
    }
    return r;
}

// As descrições que a prévia procura no costume: a da linha e, numa parcela, a da compra.
std::vector<std::string> descricoes_procuradas(const LinhaAImportar& l) {
    return {l.descricao, separar_parcela(l.descricao).compra};
}

// A categoria mais usada pela pessoa para cada descrição do extrato e tipo. Sem índice por
// descrição a leitura passa pela história do usuário, mas agrupa só as descrições do extrato.
Resultado<std::map<std::pair<std::string, std::string>, int64_t>> categorias_de_costume(
    const Banco& banco, int64_t usuario, const std::vector<LinhaAImportar>& linhas) {
    std::set<std::string> procuradas;
    for (const auto& l : linhas)
        for (auto& d : descricoes_procuradas(l)) procuradas.insert(std::move(d));
    Comando c(banco,
              "SELECT descricao, tipo, categoria_id FROM lancamentos INDEXED BY "
              "ix_lanc_usuario_data WHERE usuario_id = ?1 "
              "AND categoria_id IS NOT NULL AND descricao IN (SELECT value FROM json_each(?2)) "
              "GROUP BY descricao, tipo, categoria_id "
              "ORDER BY COUNT(*), categoria_id DESC");
    c.bind(1, usuario).bind(2, Json(procuradas).dump());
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

Resultado<Preparo> preparar(const Banco& banco, int64_t usuario, const PedidoImportacao& i,
                            std::optional<JaLancadas>& ja_lancadas) {
    if (auto t =
            conferir_tamanho(i.conta_externa.value_or(""), limite_descricao, "A conta do extrato");
        !t)
        return std::unexpected(t.error());
    for (const auto& l : i.linhas)
        if (auto t = conferir_tamanho(l.id_externo, limite_descricao,
                                      "O código de uma linha do extrato");
            !t)
            return std::unexpected(t.error());
    auto conta = buscar_conta(banco, usuario, i.conta_id);
    if (!conta) return std::unexpected(conta.error());
    auto fatura = fatura_do_extrato(*conta, i);
    if (!fatura) return std::unexpected(fatura.error());
    ja_lancadas.emplace(banco, i.conta_id, *conta);
    auto classes = classificar(banco, usuario, i.conta_id, *conta, *ja_lancadas, i.linhas);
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

// Uma confirmação grava milhares de linhas numa transação só: no cache de sempre (2 MiB) as
// páginas sujas dos índices e das somas transbordavam para o diário no meio dela. O cache
// cresce só enquanto a confirmação grava, e volta ao tamanho de antes (soltando as páginas).
class CacheDaGravacao {
  public:
    explicit CacheDaGravacao(const Banco& banco) : banco_(banco) {
        Comando c(banco, "PRAGMA cache_size");
        if (auto r = c.passo(); r && *r) antes_ = c.inteiro(0);
        (void)banco.executar("PRAGMA cache_size = -32768");
    }
    CacheDaGravacao(const CacheDaGravacao&) = delete;
    CacheDaGravacao& operator=(const CacheDaGravacao&) = delete;
    ~CacheDaGravacao() {
        (void)banco_.executar(("PRAGMA cache_size = " + std::to_string(antes_)).c_str());
    }

  private:
    const Banco& banco_;
    int64_t antes_ = -2000;
};

// Preparado uma vez por confirmação.
class MarcacaoDoExtrato {
  public:
    explicit MarcacaoDoExtrato(const Banco& banco)
        : c_(banco, "UPDATE lancamentos SET id_externo = ?1 WHERE id = ?2") {}
    Resultado<void> marcar(int64_t lancamento, const std::string& id) {
        c_.reiniciar().bind(1, id).bind(2, lancamento);
        return c_.executar();
    }

  private:
    Comando c_;
};

}  // namespace

Resultado<std::vector<LinhaPrevia>> importar_previa(AppState& estado, int64_t usuario,
                                                    const PedidoImportacao& i) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    std::optional<JaLancadas> ja_lancadas;
    auto p = preparar(**db, usuario, i, ja_lancadas);
    if (!p) return std::unexpected(p.error());
    auto costume = categorias_de_costume(**db, usuario, i.linhas);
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
            for (const auto& d : descricoes_procuradas(l))
                if (auto it = costume->find({d, tipo_da_linha(l)});
                    !v.categoria_id && it != costume->end())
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
    CacheDaGravacao cache(banco);
    auto tx = Transacao::iniciar(banco);
    if (!tx) return std::unexpected(tx.error());
    std::optional<JaLancadas> ja_lancadas;
    auto p = preparar(banco, usuario, i, ja_lancadas);
    if (!p) return std::unexpected(p.error());
    InsercaoParcelas insercao(banco);
    MarcacaoDoExtrato marcacao(banco);
    ResultadoImportacao r;
    for (std::size_t k = 0; k < i.linhas.size(); ++k) {
        const auto& l = i.linhas[k];
        auto classe = p->classes[k];
        // Uma linha que outra deste mesmo pedido acabou de lançar (o mesmo id duas vezes, ou
        // duas parcelas da mesma compra) também é repetida.
        if (!classe.lancamento_id) classe = ja_lancadas->buscar(l);
        if (classe.lancamento_id) {
            ++r.repetidos;
            // O digitado à mão passa a ser desta linha: outra linha igual não o reclama mais.
            if (classe.reclamado)
                if (auto m = marcacao.marcar(*classe.lancamento_id, l.id_externo); !m)
                    return std::unexpected(m.error());
            continue;
        }
        auto novo = preparar_lancamento(banco, usuario, lancamento_da_linha(i, *p, l), p->conta);
        if (!novo) return std::unexpected(novo.error());
        std::optional<std::string> grupo;
        if (novo->valores.size() > 1) grupo = hex_aleatorio(8);
        if (auto ins = insercao.inserir(*novo, grupo); !ins) return std::unexpected(ins.error());
        // A parcela que o extrato trouxe é a última inserida menos as que vêm depois dela.
        int64_t depois = parcela_de_cartao(p->conta, l) ? l.parcela->total - l.parcela->numero : 0;
        if (auto m = marcacao.marcar(banco.ultimo_id() - depois, l.id_externo); !m)
            return std::unexpected(m.error());
        ++r.criados;
    }
    if (auto m = lembrar(banco, usuario, i.conta_id, i.conta_externa, i.colunas); !m)
        return std::unexpected(m.error());
    if (auto c = tx->confirmar(); !c) return std::unexpected(c.error());
    return r;
}
