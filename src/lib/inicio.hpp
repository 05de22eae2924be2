#pragma once
#include <filesystem>
#include <memory>

#include "lib/estado.hpp"

inline constexpr const char* identificador_aplicativo = "com.marvutec.zeviduzo";
inline constexpr const char* nome_produto = "Marvu Zazoriza";
// A versão do project() do CMake, a mesma do pacote e da página.
extern const char* const versao_produto;

// $XDG_DATA_HOME/com.marvutec.zeviduzo; sem XDG_DATA_HOME (ou vazio), ~/.local/share.
Resultado<std::filesystem::path> resolver_pasta_dados();

// Cria a pasta (e as mães), apaga temporários esquecidos, abre e migra zeviduzo.db e monta o
// estado, sem usuário.
Resultado<std::unique_ptr<AppState>> iniciar_estado(const std::filesystem::path& pasta);

// Pasta de documentos do usuário (XDG_DOCUMENTS_DIR, ~/Documentos, ~/Documents ou ~),
// proposta pelos seletores de arquivo desenhados pela página no modo navegador.
std::filesystem::path pasta_documentos();
