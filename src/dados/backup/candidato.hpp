#pragma once
// Um arquivo escolhido para restaurar nunca é usado como está: o SQLite o copia para um
// temporário na pasta de dados (índices, páginas e diário refeitos), a cópia é conferida
// (integridade inteira, estrutura de uma versão conhecida, regras dos dados) e sai pronta
// para tomar o lugar do zeviduzo.db.
#include <chrono>
#include <filesystem>

#include "lib/erro.hpp"
#include "lib/sistema/arquivo_temporario.hpp"

inline constexpr const char* mensagem_arquivo_invalido = "Arquivo de backup inválido.";
inline constexpr const char* mensagem_nao_e_backup =
    "Este arquivo não é um backup do Marvu Zazoriza.";
inline constexpr const char* mensagem_backup_danificado =
    "Este backup está danificado; nada foi restaurado.";
inline constexpr const char* mensagem_backup_mais_novo =
    "Este backup é de uma versão mais nova do Marvu Zazoriza.";
inline constexpr const char* mensagem_backup_demorado =
    "A conferência do backup passou do tempo; nada foi restaurado.";
inline constexpr const char* mensagem_backup_em_uso =
    "Este é o arquivo de dados em uso pelo programa; escolha um backup.";

using Prazo = std::chrono::steady_clock::time_point;

// `caminho` absoluto; `vivo`, o zeviduzo.db em uso. A cópia conferida vai para `pasta_dados`
// já na versão atual do esquema, com as somas refeitas das linhas e estatísticas novas do
// planejador (as que vieram no arquivo são jogadas fora). Tudo antes de `prazo`.
Resultado<ArquivoTemporario> preparar_restauracao(const std::filesystem::path& caminho,
                                                  const std::filesystem::path& vivo,
                                                  const std::filesystem::path& pasta_dados,
                                                  Prazo prazo);

// O arquivo recém-gravado por um backup abre e passa no PRAGMA quick_check.
Resultado<void> conferir_integridade(const std::filesystem::path& caminho);
