#pragma once
// As parcelas de compras já lançadas num cartão, lidas uma vez por pedido: cada linha do
// extrato procura a sua aqui, sem voltar ao banco (ler todas a cada linha fazia a
// confirmação de um cartão crescer com o quadrado das linhas).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dados/meses.hpp"
#include "lib/sqlite/banco.hpp"

class ParcelasDoCartao {
  public:
    struct Parcela {
        int64_t id;
        std::string grupo;
        int64_t numero;
        int64_t valor;
        bool marcada;  // já tem o id de uma linha de extrato
        std::optional<Mes> fatura;
    };

    static Resultado<ParcelasDoCartao> ler(const Banco& banco, int64_t conta_id);

    // A parcela n/m desta compra ainda sem linha de extrato, de valor até um centavo do da
    // linha (a parcela que leva o centavo da divisão é a mesma compra).
    Parcela* achar(const std::string& compra, int64_t numero, int64_t total, int64_t valor);

    // A primeira parcela lançada de uma compra igual que só tem parcelas depois da n: a fatura
    // de agora é de antes da primeira importada.
    const Parcela* comeco_depois(const std::string& compra, int64_t numero, int64_t total,
                                 int64_t valor) const;

    // As parcelas de um grupo ainda sem linha de extrato.
    std::vector<Parcela*> livres_do_grupo(const std::string& grupo);

    void acrescentar(const std::string& compra, int64_t total, Parcela p);

  private:
    static std::string chave(const std::string& compra, int64_t total);

    std::vector<Parcela> parcelas_;
    // Por compra e total de parcelas: as posições em `parcelas_`.
    std::unordered_map<std::string, std::vector<std::size_t>> por_compra_;
    std::unordered_map<std::string, std::vector<std::size_t>> por_grupo_;
};
