#pragma once
// Origem própria da página na janela: um esquema de URI servido da memória do executável.
#include <webkit2/webkit2.h>

inline constexpr const char* esquema_pagina = "marvu";
inline constexpr const char* origem_pagina = "marvu://app/";
inline constexpr const char* endereco_pagina = "marvu://app/index.html";

// Contexto do WebKit com os dados da página (localStorage) em `pasta` e o esquema registrado.
WebKitWebContext* criar_contexto(const char* pasta, const char* pasta_cache);
