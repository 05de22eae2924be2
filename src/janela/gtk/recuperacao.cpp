#include "janela/gtk/recuperacao.hpp"

#include <chrono>
#include <cstdio>

#include "janela/gtk/origem.hpp"

namespace {

// Mais que isso num minuto é uma página que não se sustenta: fica em branco em vez de girar.
constexpr int maximo_por_minuto = 3;

struct Quedas {
    std::chrono::steady_clock::time_point inicio{};
    int quantas = 0;
};

void ao_terminar(WebKitWebView* visao, WebKitWebProcessTerminationReason motivo, gpointer dados) {
    // Fechar a janela também termina o processo da página: isso não é queda.
    if (motivo == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    auto* quedas = static_cast<Quedas*>(dados);
    const auto agora = std::chrono::steady_clock::now();
    if (agora - quedas->inicio > std::chrono::minutes(1)) *quedas = {agora, 0};
    const char* porque = motivo == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "passou do limite de memória"
                                                                            : "falhou";
    if (++quedas->quantas > maximo_por_minuto) {
        std::fprintf(stderr, "marvu-zazoriza: o processo da página %s de novo; a página não será recarregada\n",
                     porque);
        return;
    }
    std::fprintf(stderr, "marvu-zazoriza: o processo da página %s; recarregando a página\n", porque);
    webkit_web_view_load_uri(visao, endereco_pagina);
}

}  // namespace

void recarregar_se_cair(WebKitWebView* visao) {
    g_signal_connect_data(visao, "web-process-terminated", G_CALLBACK(ao_terminar), new Quedas{},
                          [](gpointer q, GClosure*) { delete static_cast<Quedas*>(q); },
                          GConnectFlags(0));
}
