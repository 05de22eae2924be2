#pragma once
#include <cstdint>
#include <string>

#include "lib/sqlite/banco.hpp"

// Versão do esquema que este programa escreve.
inline constexpr int versao_esquema = 5;

// Abre (criando se faltar) e migra o arquivo até a versão atual; liga WAL e synchronous=FULL.
Resultado<Banco> open_database(const std::string& caminho);

// Aplica os passos de migração que faltam ao arquivo, sem mexer no modo do diário.
Resultado<void> atualizar_esquema(const Banco& banco);

// Estatísticas do planejador por amostra (ANALYZE com limite): rápidas mesmo num arquivo grande.
Resultado<void> colher_estatisticas(const Banco& banco);

// Apaga e refaz as somas da versão 3 a partir de `lancamentos`, numa transação.
Resultado<void> refazer_somas(const Banco& banco);

// Um passo da migração: o script que leva um arquivo da versão anterior a `versao`.
struct PassoMigracao {
    int64_t versao;
    const char* script;
    bool em_transacao;
};

// Em ordem crescente de versão; a restauração monta com eles os esquemas conhecidos.
extern const PassoMigracao passos_migracao[5];

// Scripts de cada versão, expostos para os testes montarem arquivos antigos.
extern const char* const script_versao_1;
extern const char* const script_versao_2;
extern const std::string script_versao_3;
extern const char* const script_versao_4;
extern const std::string script_versao_5;
