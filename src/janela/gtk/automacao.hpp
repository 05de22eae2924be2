#pragma once
#include <webkit2/webkit2.h>

// Deixa o WebKitWebDriver controlar `visao` (criada com "is-controlled-by-automation").
void aceitar_automacao(WebKitWebContext* contexto, WebKitWebView* visao);
