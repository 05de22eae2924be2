// Um navegador de mentira no lugar do Edge, para o teste da janela do Windows: grava a linha de
// comando com que o programa o abriu (UTF-8, no arquivo de MARVU_NAVEGADOR_LINHA) e fica aberto,
// com uma janela visível (a dona dos diálogos), até receber o pedido de fechar.
#include <windows.h>

#include <string>

namespace {

LRESULT CALLBACK tratar(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
    if (mensagem == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(janela, mensagem, w, l);
}

// Escrita num nome provisório e renomeada: quem espera o arquivo nunca lê uma linha pela metade.
bool gravar_linha(const wchar_t* destino) {
    const wchar_t* linha = ::GetCommandLineW();
    int n = ::WideCharToMultiByte(CP_UTF8, 0, linha, -1, nullptr, 0, nullptr, nullptr);
    std::string texto(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, linha, -1, texto.data(), n, nullptr, nullptr);
    texto.back() = '\n';
    const std::wstring provisorio = std::wstring(destino) + L".parcial";
    HANDLE h = ::CreateFileW(provisorio.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD escritos = 0;
    bool ok = ::WriteFile(h, texto.data(), static_cast<DWORD>(texto.size()), &escritos, nullptr) &&
              escritos == texto.size();
    ::CloseHandle(h);
    return ok && ::MoveFileExW(provisorio.c_str(), destino, MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instancia, HINSTANCE, PWSTR, int) {
    wchar_t destino[MAX_PATH];
    if (!::GetEnvironmentVariableW(L"MARVU_NAVEGADOR_LINHA", destino, MAX_PATH) ||
        !gravar_linha(destino))
        return 1;
    WNDCLASSW classe{};
    classe.lpfnWndProc = tratar;
    classe.hInstance = instancia;
    classe.lpszClassName = L"NavegadorTeste";
    ::RegisterClassW(&classe);
    HWND janela = ::CreateWindowExW(0, classe.lpszClassName, L"Navegador de teste",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                    nullptr, instancia, nullptr);
    if (!janela) return 1;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
