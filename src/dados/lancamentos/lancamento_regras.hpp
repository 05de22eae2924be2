#pragma once
// Verificações e regras comuns à criação e à edição de lançamentos.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dados/contas/conta_busca.hpp"
#include "dados/meses.hpp"
#include "dados/valores.hpp"
#include "lib/sqlite/banco.hpp"

inline constexpr const char* mensagem_alem_de_9999 = "As parcelas não podem passar do ano 9999.";
inline constexpr const char* mensagem_lancamento_nao_encontrado = "Lançamento não encontrado.";

// Data estrita "%Y-%m-%d"; a recusa repete o texto recebido.
Resultado<Data> ler_data_lancamento(std::string_view texto);

// A descrição aparada, recusada além do limite de tamanho.
Resultado<std::string> ler_descricao(std::string_view texto);

// Destino de uma transferência: informado, diferente da origem e conta do usuário.
Resultado<ContaBuscada> buscar_destino(const Banco& banco, int64_t usuario, int64_t origem,
                                       std::optional<int64_t> destino);

// Que fatura um lançamento alimenta: compra ou estorno no cartão de origem, pagamento
// (transferência para um cartão) ou nenhuma.
enum class FaturaDoLancamento { compra_no_cartao, pagamento_de_cartao, nenhuma };
FaturaDoLancamento fatura_do_lancamento(std::string_view tipo, const ContaBuscada& origem,
                                        const std::optional<ContaBuscada>& destino);
