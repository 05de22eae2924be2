#pragma once
// As conexões abertas do processo, para que um pedido de parada interrompa o comando em
// andamento em qualquer uma delas (a do arquivo, a cópia de um backup sendo conferida). O
// SQLite desfaz a transação do comando interrompido.
#include <sqlite3.h>

// Chamadas pelo Banco ao abrir e antes de fechar cada conexão.
void conexao_aberta(sqlite3* con);
void conexao_fechando(sqlite3* con);

// sqlite3_interrupt em todas as conexões abertas, de qualquer linha. Vale só para o que está
// rodando agora: quem quer parar um comando inteiro repete até ele acabar.
void interromper_conexoes();
