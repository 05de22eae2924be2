#pragma once
#include <webkit2/webkit2.h>

// A página não sai da própria origem nem abre janelas, e o menu de contexto só aparece
// sobre campos de texto (recortar, copiar, colar).
void restringir_pagina(WebKitWebView* visao);
