#pragma once
// A gravação de uma confirmação, linha a linha na ordem do extrato: marca o que já estava
// lançado, lança o que é novo (uma parcela de cartão da dela em diante) e o pagamento da fatura
// anterior quando a pessoa diz de onde saiu.
#include <cstdint>
#include <optional>

#include "dados/contas/conta_busca.hpp"
#include "dados/importacao/classificacao.hpp"
#include "dados/importacao/importar.hpp"
#include "dados/lancamentos/lancamento_criar.hpp"

// Quantos lançamentos uma linha nova grava: numa parcela de cartão, ela e as seguintes (ou,
// numa compra já lançada só depois dela, até a primeira lançada); fora disso, um.
int64_t lancamentos_da_linha(const LinhaTipada& t, const Classificacao& c);

// Uma confirmação grava milhares de linhas numa transação só: no cache de sempre (2 MiB) as
// páginas sujas dos índices e das somas transbordavam para o diário no meio dela. O cache
// cresce só enquanto a confirmação grava, e volta ao tamanho de antes (soltando as páginas).
class CacheDaGravacao {
  public:
    explicit CacheDaGravacao(const Banco& banco);
    CacheDaGravacao(const CacheDaGravacao&) = delete;
    CacheDaGravacao& operator=(const CacheDaGravacao&) = delete;
    ~CacheDaGravacao();

  private:
    const Banco& banco_;
    int64_t antes_ = -2000;
};

// Quem chama segura a trava do banco e a transação.
class GravacaoDoExtrato {
  public:
    GravacaoDoExtrato(const Banco& banco, int64_t usuario, const PedidoImportacao& pedido,
                      const ContaBuscada& conta, std::optional<Mes> fatura,
                      Classificador& classificador);

    Resultado<void> gravar(const LinhaTipada& t, const Classificacao& c);
    const ResultadoImportacao& resultado() const { return r_; }

  private:
    Resultado<void> marcar(int64_t lancamento, const std::string& id);
    Resultado<void> acertar_centavo(const LinhaTipada& t, const Classificacao& c);
    Resultado<void> lancar(const LinhaTipada& t, const Classificacao& c);
    Resultado<void> lancar_pagamento(const LinhaTipada& t);

    const Banco& banco_;
    int64_t usuario_;
    const PedidoImportacao& pedido_;
    const ContaBuscada& conta_;
    std::optional<Mes> fatura_;
    Classificador& classificador_;
    InsercaoParcelas insercao_;
    Comando marcacao_;
    Comando valor_;
    ResultadoImportacao r_;
};
