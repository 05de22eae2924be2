/*
 * Shows GTK's native choosers for opening a file, picking a folder or saving, and hands the chosen
 * path to a callback. Both public functions build a chooser and pass it to `mostrar`, which
 * applies the common settings and returns as soon as the chooser is shown. `ao_responder` runs
 * later, when the user answers, and finishes the exchange.
 */
#include <cctype>
#include <memory>

#include "janela/gtk/dialogo_arquivo.hpp"
#include "lib/inicio.hpp"
#include "lib/sistema/pastas.hpp"

namespace {

// "db" vira "*.[dD][bB]": o filtro do GTK diferencia maiúsculas.
std::string padrao_sem_caixa(const std::string& extensao) {
    std::string padrao = "*.";
    // Walks the bytes as unsigned, since `isalpha` is undefined for negative values. Only letters
    // get brackets: "db3" gives "*.[dD][bB]3".
    for (unsigned char ch : extensao) {
        if (std::isalpha(ch)) {
            padrao += '[';
            padrao += static_cast<char>(std::tolower(ch));
            padrao += static_cast<char>(std::toupper(ch));
            padrao += ']';
        } else {
            padrao += static_cast<char>(ch);
        }
    }
    return padrao;
}

// A página manda "" quando não tem título: o seletor fica com o nome da ação.
std::string titulo_ou(const std::optional<std::string>& titulo, const char* padrao) {
    return titulo && !titulo->empty() ? *titulo : padrao;
}

using ConcluirCaminho = Concluir<std::optional<std::string>>;

void ao_responder(GtkNativeDialog* dialogo, gint resposta, gpointer dados) {
    // Takes over the heap copy made in `mostrar`, so it is freed on return whatever the answer
    // was.
    std::unique_ptr<ConcluirCaminho> concluir(static_cast<ConcluirCaminho*>(dados));
    std::optional<std::string> caminho;
    if (resposta == GTK_RESPONSE_ACCEPT) {
        // An accepted answer can still have no local filename; the result is then null, the same
        // as a cancel.
        if (char* nome = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialogo))) {
            caminho = nome;
            g_free(nome);
        }
    }
    // Drops the reference held since the chooser was created; the path was already copied out of
    // it.
    g_object_unref(dialogo);
    (*concluir)(caminho);
}

// Mostra o seletor sem prender o laço de eventos; o caminho (ou null) sai em `concluir`.
void mostrar(GtkFileChooserNative* dialogo,
             const std::optional<std::vector<FiltroArquivo>>& filtros, ConcluirCaminho concluir) {
    GtkFileChooser* seletor = GTK_FILE_CHOOSER(dialogo);
    if (filtros) {
        for (const auto& f : *filtros) {
            GtkFileFilter* filtro = gtk_file_filter_new();
            gtk_file_filter_set_name(filtro, f.nome.c_str());
            for (const auto& e : f.extensoes)
                gtk_file_filter_add_pattern(filtro, padrao_sem_caixa(e).c_str());
            // The chooser takes ownership of the filter, so there is no unref here.
            gtk_file_chooser_add_filter(seletor, filtro);
        }
    }
    gtk_file_chooser_set_current_folder(seletor, pasta_documentos().c_str());
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialogo), TRUE);
    // The callback moves to the heap because this function returns before the answer arrives.
    g_signal_connect(dialogo, "response", G_CALLBACK(ao_responder),
                     new ConcluirCaminho(std::move(concluir)));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialogo));
}

}  // namespace

void escolher_arquivo(GtkWindow* janela, const PedidoAbrir& pedido, ConcluirCaminho concluir) {
    bool pasta = pedido.pasta.value_or(false);
    GtkFileChooserNative* dialogo = gtk_file_chooser_native_new(
        titulo_ou(pedido.titulo, pasta ? "Escolher pasta" : "Abrir").c_str(), janela,
        pasta ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN,
        pasta ? "_Selecionar" : "_Abrir", "_Cancelar");
    // Filters are dropped when picking a folder, even if the request brought them.
    mostrar(dialogo, pasta ? std::nullopt : pedido.filtros, std::move(concluir));
}

void escolher_destino(GtkWindow* janela, const PedidoSalvar& pedido, ConcluirCaminho concluir) {
    GtkFileChooserNative* dialogo =
        gtk_file_chooser_native_new(titulo_ou(pedido.titulo, "Salvar").c_str(), janela,
                                    GTK_FILE_CHOOSER_ACTION_SAVE, "_Salvar", "_Cancelar");
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialogo), TRUE);
    if (pedido.nome_sugerido)
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialogo), pedido.nome_sugerido->c_str());
    mostrar(dialogo, pedido.filtros, std::move(concluir));
}
