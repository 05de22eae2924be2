#include "dados/compromissos/compromissos_futuros.hpp"

#include <algorithm>
#include <map>

#include "dados/compromissos/comprometimento.hpp"

Resultado<Compromissos> compromissos_futuros(AppState& estado, int64_t usuario) {
    Data hoje = ler_data(estado.hoje()).value();
    const std::string mes_atual = escrever_referencia(Mes{hoje.ano, hoje.mes});
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    const Banco& banco = **db;

    auto cartoes = ler_cartoes(banco, usuario);
    if (!cartoes) return std::unexpected(cartoes.error());

    Compromissos r;
    std::map<std::string, CompromissoMes> por_mes;
    for (const CartaoLido& cartao : *cartoes) {
        auto somas = somas_das_faturas(banco, cartao.id);
        if (!somas) return std::unexpected(somas.error());
        std::string desde = escrever_referencia(primeira_a_vencer(hoje, cartao.vencimento));
        // O cartão entra no mês uma vez só: o vencido soma à fatura do mês atual. O crédito de
        // uma fatura (estorno, pagamento a mais) abate o que se deve primeiro, como no cartão de
        // verdade: a soma dos meses é o comprometido.
        std::map<std::string, CompromissoCartao> do_cartao;
        int64_t credito = 0;
        for (const auto& [referencia, soma] : *somas) {
            int64_t valor = a_pagar(soma);
            credito += valor - soma.em_aberto();
            if (valor == 0) continue;
            bool venceu = referencia < desde;
            CompromissoCartao& c = do_cartao[venceu ? mes_atual : referencia];
            c.valor += valor;
            if (venceu) c.vencido += valor;
        }
        for (auto& [referencia, c] : do_cartao) {
            int64_t abate = std::min(credito, c.valor);
            credito -= abate;
            c.valor -= abate;
            c.vencido -= std::min(abate, c.vencido);
            if (c.valor == 0) continue;
            c.cartao_id = cartao.id;
            c.nome = cartao.nome;
            c.cor = cartao.cor;
            CompromissoMes& mes = por_mes[referencia];
            mes.total += c.valor;
            mes.cartoes.push_back(std::move(c));
        }
        auto andamento = compras_em_andamento(banco, cartao.id, desde);
        if (!andamento) return std::unexpected(andamento.error());
        int64_t tomado = comprometido(*somas);
        r.cartoes.push_back(
            {cartao.id, cartao.nome, cartao.limite, tomado, cartao.limite - tomado, *andamento});
    }
    if (por_mes.empty()) return r;

    // Meses seguidos do atual até o último com algo a pagar: um mês livre no meio aparece vazio.
    auto ultimo = ler_referencia(por_mes.rbegin()->first);
    if (!ultimo) return std::unexpected(ultimo.error());
    for (Mes m{hoje.ano, hoje.mes}; m <= *ultimo; m = somar_meses(m, 1)) {
        std::string referencia = escrever_referencia(m);
        auto achado = por_mes.find(referencia);
        CompromissoMes mes = achado == por_mes.end() ? CompromissoMes{} : std::move(achado->second);
        mes.referencia = std::move(referencia);
        r.meses.push_back(std::move(mes));
    }
    return r;
}
