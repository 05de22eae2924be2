#pragma once
// A página volta quando o processo dela morre (falta de memória, uma falha): os dados ficam no
// processo do programa, então basta carregar a página de novo, poucas vezes seguidas.
#include <webkit2/webkit2.h>

void recarregar_se_cair(WebKitWebView* visao);
