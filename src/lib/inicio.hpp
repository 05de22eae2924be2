#pragma once
#include <filesystem>
#include <memory>

#include "lib/estado.hpp"

inline constexpr const char* identificador_aplicativo = "com.marvutec.zeviduzo";
inline constexpr const char* nome_produto = "Marvu Zazoriza";
// O mesmo nome para as chamadas largas do Windows (títulos de janelas e caixas).
inline constexpr const wchar_t* nome_produto_largo = L"Marvu Zazoriza";
// A versão do project() do CMake, a mesma do pacote e da página.
extern const char* const versao_produto;

// Escolhe a pasta de dados nos dois sistemas (uso portátil, testes).
inline constexpr const char* variavel_pasta_dados = "MARVU_ZAZORIZA_DADOS";

// $MARVU_ZAZORIZA_DADOS; senão, a pasta de dados do sistema com com.marvutec.zeviduzo
// ($XDG_DATA_HOME ou ~/.local/share; no Windows, %APPDATA%).
Resultado<std::filesystem::path> resolver_pasta_dados();

// Cria a pasta (e as mães), apaga temporários esquecidos, abre e migra zeviduzo.db e monta o
// estado, sem usuário.
Resultado<std::unique_ptr<AppState>> iniciar_estado(const std::filesystem::path& pasta);
