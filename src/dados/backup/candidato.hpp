#pragma once
// Conferência de um arquivo antes que ele tome o lugar do zeviduzo.db: só o que o programa
// mesmo gravaria passa, para que um backup danificado ou forjado não estrague os dados.
#include <chrono>
#include <filesystem>

#include "lib/erro.hpp"

inline constexpr const char* mensagem_nao_e_backup =
    "Este arquivo não é um backup do Marvu Zazoriza.";
inline constexpr const char* mensagem_backup_danificado =
    "Este backup está danificado; nada foi restaurado.";
inline constexpr const char* mensagem_backup_mais_novo =
    "Este backup é de uma versão mais nova do Marvu Zazoriza.";
inline constexpr const char* mensagem_backup_demorado =
    "A conferência do backup passou do tempo; nada foi restaurado.";

using Prazo = std::chrono::steady_clock::time_point;

// `fd` é o arquivo já aberto em `caminho`, de onde os bytes serão copiados. Aberto só para
// leitura: cabeçalho de um banco sem WAL, PRAGMA quick_check e um esquema exatamente igual
// ao de uma versão conhecida (tabelas, colunas, índices, os gatilhos das somas; nenhum
// gatilho nem visão a mais), tudo antes de `prazo`.
Resultado<void> conferir_backup(const std::filesystem::path& caminho, int fd, Prazo prazo);

// O arquivo recém-gravado por um backup abre e passa no PRAGMA quick_check.
Resultado<void> conferir_integridade(const std::filesystem::path& caminho);
