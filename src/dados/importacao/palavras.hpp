#pragma once
// Palavras que os bancos escrevem nas descrições e nos títulos, comparadas sem acento nem
// maiúsculas.
#include <string>
#include <string_view>

// Minúsculas sem acento.
std::string simples(std::string_view t);

// "Saldo Anterior", "S A L D O", "Saldo do dia", "SALDO", "Saldo final": o banco diz quanto há,
// não move dinheiro.
bool e_linha_de_saldo(std::string_view descricao);

// "Pagamento recebido", "PAGTO FATURA", "Pagamento efetuado": numa fatura de cartão, o
// pagamento da fatura anterior.
bool e_pagamento_de_fatura(std::string_view descricao);
