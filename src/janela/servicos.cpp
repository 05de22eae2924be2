/*
 * Builds the map from service name to handler. `adicionar` wraps a typed function so that the raw
 * JSON is decoded before it runs.
 */
#include "janela/servicos.hpp"

#include "lib/inicio.hpp"

namespace {

// Decodifica os argumentos no registro do serviço; a recusa segue a forma da dos comandos.
template <class Pedido>
void adicionar(Servicos& servicos, std::string nome, GtkWindow* janela,
               void (*executar)(GtkWindow*, const Pedido&, Concluir)) {
    // `emplace` keeps the existing entry if a name is repeated.
    servicos.emplace(nome, [nome, janela, executar](const Json& args, Concluir concluir) {
        Pedido pedido;
        // On a decoding error `executar` never runs, and the caller gets the failure through the
        // same callback.
        if (auto e = decodificar(args, pedido))
            return concluir(falha("invalid args for command `" + nome + "`: " + *e));
        // `pedido` lives only until this call returns; work that finishes later must copy what it
        // needs.
        executar(janela, pedido, std::move(concluir));
    });
}

}  // namespace

Servicos servicos_plataforma(GtkWindow* janela) {
    Servicos s;
    adicionar(s, "plataforma:abrir", janela, escolher_arquivo);
    adicionar(s, "plataforma:salvar", janela, escolher_destino);
    adicionar(s, "plataforma:mensagem", janela, mostrar_mensagem);
    adicionar(s, "plataforma:abrir_url", janela, abrir_url);
    s.emplace("plataforma:versao",
              [](const Json&, Concluir concluir) { concluir(versao_produto); });
    if (diagnostico_ligado()) adicionar(s, "plataforma:diagnostico", janela, marcar_diagnostico);
    return s;
}
