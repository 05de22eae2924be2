#pragma once
// Leitor tolerante de OFX, 1.x (SGML, etiquetas sem fechar) e 2.x (XML), como os bancos
// escrevem de verdade: sem quebras de linha, "&" solto, memorando em duas linhas, vários
// extratos (conta e cartão) num arquivo. Uma transação ilegível vira aviso e as outras
// seguem.
#include <string_view>

#include "dados/importacao/extrato.hpp"
#include "lib/erro.hpp"

// `texto` já em UTF-8 (texto_do_extrato). Recusa o que não tem OFX nenhum.
Resultado<LeituraExtrato> ler_ofx(std::string_view texto);
