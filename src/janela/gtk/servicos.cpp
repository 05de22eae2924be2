/*
 * Builds the table of platform services for one window. The local `atender` adapts functions that
 * need a parent window to handlers that receive only the request and the callback.
 */
#include "janela/gtk/servicos.hpp"

#include "janela/gtk/abrir_url.hpp"
#include "janela/gtk/caixa_mensagem.hpp"
#include "janela/gtk/diagnostico.hpp"
#include "janela/gtk/dialogo_arquivo.hpp"
#include "lib/inicio.hpp"

namespace {

// O serviço com a janela dona dos diálogos.
template <class P, class R>
void atender(Servicos& s, Servico<P, R> servico, GtkWindow* janela,
             void (*fazer)(GtkWindow*, const P&, Concluir<R>)) {
    // The handler keeps a bare window pointer, so the window must stay valid for as long as the
    // table can be called.
    s.atender(servico, std::function([janela, fazer](const P& pedido, Concluir<R> concluir) {
                  fazer(janela, pedido, std::move(concluir));
              }));
}

}  // namespace

Servicos servicos_janela(GtkWindow* janela) {
    Servicos s;
    atender(s, servico_abrir, janela, escolher_arquivo);
    atender(s, servico_salvar, janela, escolher_destino);
    atender(s, servico_mensagem, janela, mostrar_mensagem);
    atender(s, servico_abrir_url, janela, abrir_url);
    // Needs no window and answers before returning, so it is registered directly.
    s.atender(servico_versao,
              std::function([](const SemArgumentos&, Concluir<std::string> concluir) {
                  concluir(std::string(versao_produto));
              }));
    if (diagnostico_ligado()) atender(s, servico_diagnostico, janela, marcar_diagnostico);
    return s;
}
