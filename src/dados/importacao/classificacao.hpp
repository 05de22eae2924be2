#pragma once
// O que cada linha do extrato é diante do que já está lançado: já lançada (pelo id do extrato,
// por uma parcela da mesma compra, por um digitado à mão perto da data, pelo pagamento gravado
// da fatura anterior), ou nova. Cada lançamento achado vale para uma linha só.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "dados/contas/conta_busca.hpp"
#include "dados/importacao/linha_tipada.hpp"
#include "dados/importacao/parcelas_do_cartao.hpp"

struct Classificacao {
    enum class Situacao { nova, repetida, pagamento };
    Situacao situacao = Situacao::nova;
    std::optional<int64_t> lancamento_id;
    // Um lançamento sem id de extrato que passa a ter o desta linha.
    bool reclamado = false;
    // Uma parcela achada com um centavo de diferença: o valor que ela tinha (vale o do banco).
    std::optional<int64_t> valor_antes;
    // Parcela nova de uma compra já lançada só depois dela: o grupo e a primeira já lançada.
    std::optional<std::string> grupo;
    int64_t primeira_lancada = 0;
    // A fatura desta parcela, contada para trás da primeira já lançada.
    std::optional<Mes> fatura;
};

class Classificador {
  public:
    Classificador(const Banco& banco, int64_t conta_id, bool cartao, std::optional<Mes> fatura);

    // Lê uma vez o que as linhas podem ser: os digitados à mão perto das datas e, num cartão, as
    // parcelas já lançadas e os pagamentos da fatura anterior.
    Resultado<void> carregar(int64_t usuario, const std::vector<LinhaTipada>& linhas);

    // Classifica na ordem das linhas; o que uma acha, a seguinte não acha mais.
    Classificacao classificar(const LinhaTipada& l);

    ParcelasDoCartao& parcelas() { return parcelas_; }
    // A fatura que os pagamentos do extrato pagam: a anterior à do extrato.
    std::optional<Mes> fatura_paga() const;

  private:
    struct Candidato {
        int64_t id;
        Data data;
        // O lado desta conta: a linha que o reclama grava nele o id do extrato. Uma
        // transferência que entra na conta é da conta de origem e nunca é marcada daqui.
        bool marcavel;
    };

    std::optional<int64_t> pelo_id(const LinhaTipada& l);
    const Candidato* mais_perto(const LinhaTipada& l) const;
    std::optional<int64_t> pagamento_gravado(const LinhaTipada& l) const;
    Classificacao parcela(const LinhaTipada& l);

    const Banco& banco_;
    int64_t conta_id_;
    bool cartao_;
    std::optional<Mes> fatura_;
    Comando pelo_id_;
    ParcelasDoCartao parcelas_;
    // Por valor com sinal, em ordem de data.
    std::unordered_map<int64_t, std::vector<Candidato>> candidatos_;
    // Pagamentos gravados da fatura anterior, por valor.
    std::multimap<int64_t, int64_t> pagamentos_;
    std::set<int64_t> achados_;
};
