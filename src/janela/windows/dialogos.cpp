/*
 * Answers the page's platform requests with native Windows dialogs. servicos_windows registers the
 * handlers, and each handler finishes by calling its callback once, with a value or a failure.
 * Both file pickers follow one path: start COM on the current thread, create and set up the
 * dialog, add filters where they apply, then block until the person decides. Cancelling a picker
 * or a message counts as success with an empty optional, so callers must tell it apart from a
 * failure.
 */
#include "janela/windows/dialogos.hpp"

#include <commctrl.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <string>
#include <vector>

#include "janela/windows/texto_largo.hpp"
#include "lib/inicio.hpp"
#include "lib/sistema/caminho.hpp"
#include "lib/sistema/pastas.hpp"

namespace {

using ConcluirCaminho = Concluir<std::optional<std::string>>;

// Libera a interface COM no fim do escopo.
template <class T>
struct Com {
    T* p = nullptr;
    ~Com() {
        // The pointer stays null when the call that should fill it fails, so there may be nothing
        // to release.
        if (p) p->Release();
    }
    T* operator->() const { return p; }
};

// A página manda "" quando não tem título: o seletor fica com o nome da ação.
std::wstring titulo_ou(const std::optional<std::string>& titulo, const wchar_t* padrao) {
    return titulo && !titulo->empty() ? largo(*titulo) : padrao;
}

void aplicar_filtros(IFileDialog* dialogo,
                     const std::optional<std::vector<FiltroArquivo>>& filtros) {
    if (!filtros || filtros->empty()) return;
    // Os textos precisam viver até o Show.
    std::vector<std::wstring> nomes, padroes;
    for (const auto& f : *filtros) {
        std::wstring padrao;
        // Builds the pattern list Windows expects: extensions "jpg" and "png" become
        // "*.jpg;*.png". Extensions therefore come without a dot.
        for (const auto& e : f.extensoes) padrao += (padrao.empty() ? L"*." : L";*.") + largo(e);
        nomes.push_back(largo(f.nome));
        padroes.push_back(padrao);
    }
    // Pointers are taken only once both vectors have stopped growing. A reallocation would move
    // the strings, and short ones keep their characters inside the object, so earlier c_str()
    // results would dangle.
    std::vector<COMDLG_FILTERSPEC> specs;
    for (std::size_t i = 0; i < nomes.size(); ++i)
        specs.push_back({nomes[i].c_str(), padroes[i].c_str()});
    dialogo->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
    // The first extension of the first filter is what the dialog appends when the person types a
    // name without one.
    if (!filtros->front().extensoes.empty())
        dialogo->SetDefaultExtension(largo(filtros->front().extensoes.front()).c_str());
}

void comecar_na_pasta_documentos(IFileDialog* dialogo) {
    Com<IShellItem> pasta;
    // SetFolder opens here every time, whereas SetDefaultFolder would give way to the last folder
    // used. If the folder can't be resolved, the dialog simply picks its own starting place.
    if (SUCCEEDED(::SHCreateItemFromParsingName(pasta_documentos().c_str(), nullptr,
                                                IID_PPV_ARGS(&pasta.p))))
        dialogo->SetFolder(pasta.p);
}

// Mostra e devolve o caminho escolhido (UTF-8), ou nada quando a pessoa cancelou.
Resultado<std::optional<std::string>> mostrar(IFileDialog* dialogo, HWND dono) {
    HRESULT r = dialogo->Show(dono);
    // Show reports cancelling as an error code, so it must be tested before the general FAILED
    // check or closing the picker would show up as a failure.
    if (r == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return std::nullopt;
    if (FAILED(r)) return falha("Não foi possível abrir o seletor de arquivos.");
    Com<IShellItem> item;
    if (FAILED(dialogo->GetResult(&item.p))) return std::nullopt;
    PWSTR caminho = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &caminho))) return std::nullopt;
    // Copied into our own string first, because the buffer belongs to the COM allocator and is
    // freed right after.
    std::string texto = estreito(caminho);
    ::CoTaskMemFree(caminho);
    return texto;
}

// Cada diálogo roda numa linha própria (ver no_laco em janela.cpp), com o COM dela.
struct ComDaLinha {
    // Shell dialogs need a single-threaded apartment, and COM is initialized per thread, so this
    // object must live on the same thread that shows the dialog.
    ComDaLinha() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE); }
    ~ComDaLinha() { ::CoUninitialize(); }
};

// O que os dois seletores têm em comum: só arquivos do disco, a pasta atual intocada, título,
// botão e a pasta de documentos. Falso quando o Windows não cria o seletor.
template <class D>
bool criar_seletor(Com<D>& dialogo, REFCLSID classe, FILEOPENDIALOGOPTIONS opcoes_extras,
                   const std::wstring& titulo, const wchar_t* botao) {
    // On failure the pointer is still null, so callers have to stop at a false result and not
    // touch the dialog.
    if (FAILED(::CoCreateInstance(classe, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialogo.p))))
        return false;
    FILEOPENDIALOGOPTIONS opcoes = 0;
    // SetOptions replaces the whole set, so the current flags are read first and the new ones
    // added to them.
    dialogo->GetOptions(&opcoes);
    dialogo->SetOptions(opcoes | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR | opcoes_extras);
    dialogo->SetTitle(titulo.c_str());
    dialogo->SetOkButtonLabel(botao);
    comecar_na_pasta_documentos(dialogo.p);
    return true;
}

void escolher_arquivo(HWND dono, const PedidoAbrir& pedido, ConcluirCaminho concluir) {
    // Declared before the dialog on purpose: locals are destroyed in reverse order, so the
    // interface is released while COM is still running on this thread.
    ComDaLinha com;
    Com<IFileOpenDialog> dialogo;
    bool pasta = pedido.pasta.value_or(false);
    if (!criar_seletor(dialogo, CLSID_FileOpenDialog, pasta ? FOS_PICKFOLDERS : FOS_FILEMUSTEXIST,
                       titulo_ou(pedido.titulo, pasta ? L"Escolher pasta" : L"Abrir"),
                       pasta ? L"Selecionar" : L"Abrir"))
        return concluir(falha("Não foi possível abrir o seletor de arquivos."));
    // A folder picker has no file types to offer, so any filters in the request are ignored in
    // that mode.
    if (!pasta) aplicar_filtros(dialogo.p, pedido.filtros);
    concluir(mostrar(dialogo.p, dono));
}

void escolher_destino(HWND dono, const PedidoSalvar& pedido, ConcluirCaminho concluir) {
    ComDaLinha com;
    Com<IFileSaveDialog> dialogo;
    if (!criar_seletor(dialogo, CLSID_FileSaveDialog, FOS_OVERWRITEPROMPT,
                       titulo_ou(pedido.titulo, L"Salvar"), L"Salvar"))
        return concluir(falha("Não foi possível abrir o seletor de arquivos."));
    aplicar_filtros(dialogo.p, pedido.filtros);
    // Only a starting suggestion: the person can still edit the name, and the path returned is the
    // one finally confirmed.
    if (pedido.nome_sugerido) dialogo->SetFileName(largo(*pedido.nome_sugerido).c_str());
    concluir(mostrar(dialogo.p, dono));
}

// Botões com os textos da página pelo TaskDialog (comctl32 6, pedido no manifesto do programa).
void mostrar_mensagem(HWND dono, const PedidoMensagem& pedido,
                      Concluir<std::optional<int64_t>> concluir) {
    std::vector<std::string> botoes = pedido.botoes.value_or(std::vector<std::string>{});
    // A missing list and an empty one both end up as a single OK, which also guarantees that
    // lista.back() below has an element.
    if (botoes.empty()) botoes = {"OK"};
    std::vector<std::wstring> textos;
    for (const auto& b : botoes) textos.push_back(largo(b));
    std::vector<TASKDIALOG_BUTTON> lista;
    // Ids start at 100 to stay clear of the standard ones such as IDOK (1) and IDCANCEL (2). The
    // entries point into textos, which must stay unchanged until the dialog closes.
    for (std::size_t i = 0; i < textos.size(); ++i)
        lista.push_back({static_cast<int>(100 + i), textos[i].c_str()});
    // Com título, ele é a frase principal e o texto vem embaixo, como na janela do Linux.
    const std::wstring titulo = pedido.titulo ? largo(*pedido.titulo) : L"";
    const std::wstring texto = largo(pedido.texto);
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = dono;
    // Allowing cancellation makes Esc and the close button work even when none of the page's
    // buttons is a cancel button.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = nome_produto_largo;
    if (!titulo.empty()) config.pszMainInstruction = titulo.c_str();
    config.pszContent = texto.c_str();
    // Any other value of tipo falls back to the information icon.
    config.pszMainIcon = pedido.tipo == "erro"    ? TD_ERROR_ICON
                         : pedido.tipo == "aviso" ? TD_WARNING_ICON
                                                  : TD_INFORMATION_ICON;
    config.cButtons = static_cast<UINT>(lista.size());
    config.pButtons = lista.data();
    // O último botão é a resposta segura ("Cancelar" numa pergunta): Enter sem pensar não apaga.
    config.nDefaultButton = lista.back().nButtonID;
    int apertado = 0;
    if (FAILED(::TaskDialogIndirect(&config, &apertado, nullptr, nullptr)))
        return concluir(falha("Não foi possível mostrar a mensagem."));
    // Closing with Esc returns IDCANCEL, which is outside the page's range. With three buttons
    // only 100 to 102 count as an answer, and the rest becomes an empty optional.
    if (apertado < 100 || apertado >= 100 + static_cast<int>(lista.size()))
        return concluir(std::optional<int64_t>{});
    // Back to the zero-based position in the page's list: id 101 is the second button, so the page
    // gets 1.
    concluir(std::optional<int64_t>{apertado - 100});
}

void abrir_url(const PedidoUrl& pedido, Concluir<Nulo> concluir) {
    // Checked before the shell sees it, since the "open" verb also accepts file paths and
    // programs, not just web addresses.
    if (auto ok = conferir_endereco_web(pedido.url); !ok)
        return concluir(std::unexpected(ok.error()));
    auto r = reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, L"open", largo(pedido.url).c_str(),
                                                       nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a number dressed as a handle: above 32 means success, and anything
    // else is an error code.
    if (r <= 32) return concluir(falha("Não foi possível abrir o endereço no navegador."));
    concluir(Nulo{});
}

}  // namespace

Servicos servicos_windows(std::function<HWND()> dono) {
    Servicos s;
    // dono is called on each request, not at registration, because the browser window may not
    // exist yet when the services are set up.
    s.atender(servico_abrir, std::function([dono](const PedidoAbrir& p, ConcluirCaminho c) {
                  escolher_arquivo(dono(), p, std::move(c));
              }));
    s.atender(servico_salvar, std::function([dono](const PedidoSalvar& p, ConcluirCaminho c) {
                  escolher_destino(dono(), p, std::move(c));
              }));
    s.atender(servico_mensagem,
              std::function([dono](const PedidoMensagem& p, Concluir<std::optional<int64_t>> c) {
                  mostrar_mensagem(dono(), p, std::move(c));
              }));
    s.atender(servico_abrir_url, std::function([](const PedidoUrl& p, Concluir<Nulo> c) {
                  abrir_url(p, std::move(c));
              }));
    s.atender(servico_versao, std::function([](const SemArgumentos&, Concluir<std::string> c) {
                  c(std::string(versao_produto));
              }));
    s.atender(servico_pasta_documentos,
              std::function([](const SemArgumentos&, Concluir<std::string> c) {
                  c(texto_utf8(pasta_documentos()));
              }));
    return s;
}
