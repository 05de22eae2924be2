#pragma once
// Um extrato OFX de banco gerado para medir a importação, e os pedidos que a página manda com
// ele: a prévia das linhas lidas e a confirmação das linhas da prévia.
#include <cstdint>
#include <filesystem>
#include <string>

#include "lib/contrato/registro.hpp"
#include "medir/casa_medida.hpp"

// `linhas` lançamentos no ano que termina no hoje da casa, com FITID, grava em `arquivo`.
Resultado<void> gravar_extrato_ofx(const std::filesystem::path& arquivo, int linhas);

// Uma fatura de cartão OFX de `linhas` compras no mês que termina no hoje da casa, quatro em
// dez parceladas ("LOJA 123 PARC 3/10"), cada compra com a sua descrição.
Resultado<void> gravar_fatura_ofx(const std::filesystem::path& arquivo, int linhas);

// A primeira conta do usuário principal do tipo dado ("banco" ou "cartao").
Resultado<int64_t> conta_do_extrato(const CasaMedida& casa, const char* tipo = "banco");

// O pedido de importar_previa com as linhas da resposta de importar_ler.
Resultado<std::string> pedido_de_previa(const std::string& lida, int64_t conta);

// As linhas da resposta de importar_previa como a confirmação as manda (com a categoria
// sugerida).
Resultado<Json> linhas_da_previa(const std::string& previa);

// O pedido de importar_confirmar com todas as linhas; `lote` muda cada id do extrato (e cada
// descrição, para que as parcelas não sejam as da rodada anterior), para que cada rodada grave
// linhas novas em vez de achá-las repetidas.
std::string pedido_de_confirmacao(Json linhas, int64_t conta, int lote);
