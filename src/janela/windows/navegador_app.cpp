/*
 * Finds Edge or Chrome and starts it as the program's window. The search tries the registry first
 * and then the usual install folders. The launch builds one command line by hand, so paths pass
 * through entre_aspas and the page's path through url_de_arquivo. The process handle that comes
 * back belongs to the caller, who must close it.
 */
#include "janela/windows/navegador_app.hpp"

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/sistema/caminho.hpp"
#include "lib/sistema/pastas_windows.hpp"

namespace {

constexpr int largura = 1200;
constexpr int altura = 780;

// O caminho registrado em "App Paths" pelo instalador do navegador (do usuário ou da máquina).
std::optional<std::filesystem::path> caminho_registrado(const wchar_t* exe) {
    const std::wstring chave =
        std::wstring(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + exe;
    // The user's own registration is tried before the machine-wide one.
    for (HKEY raiz : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        wchar_t valor[MAX_PATH * 2];
        // Size in bytes, not characters. RegGetValueW overwrites it, so it is set again for each
        // root.
        DWORD tamanho = sizeof valor;
        if (::RegGetValueW(raiz, chave.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, valor, &tamanho) ==
            ERROR_SUCCESS) {
            std::filesystem::path p = valor;
            std::error_code ec;
            // An entry can outlive the browser it points to, so the file must really exist.
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
    }
    return std::nullopt;
}

// Argumento entre aspas, como o CommandLineToArgvW o lê de volta.
std::wstring entre_aspas(const std::wstring& arg) {
    std::wstring r = L"\"";
    std::size_t barras = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++barras;
            continue;
        }
        // Backslashes are special only before a quote: there each is doubled and one more escapes
        // the quote, so \" becomes \\\". Before any other character they are written as they were.
        r.append(c == L'"' ? barras * 2 + 1 : barras, L'\\');
        barras = 0;
        r += c;
    }
    r.append(barras * 2, L'\\');
    return r + L"\"";
}

// file:///C:/... com o resto em %XX (espaços e acentos no nome do usuário).
std::wstring url_de_arquivo(const std::filesystem::path& arquivo) {
    std::wstring url = L"file:///";
    // Works on UTF-8 bytes, so "é" becomes %C3%A9. The byte must be unsigned, or the shift below
    // could give a negative index.
    for (unsigned char c : texto_utf8(arquivo.generic_wstring())) {
        bool livre = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == ':' || c == '-' || c == '.' || c == '_' || c == '~';
        if (livre) {
            url += static_cast<wchar_t>(c);
        } else {
            static constexpr wchar_t hex[] = L"0123456789ABCDEF";
            url += L'%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

}  // namespace

// Edge comes before Chrome within the registry step, but a registered Chrome still wins over an
// Edge found only by its folder.
std::optional<std::filesystem::path> achar_navegador_app() {
    for (const wchar_t* exe : {L"msedge.exe", L"chrome.exe"})
        if (auto p = caminho_registrado(exe)) return p;
    const std::vector<std::pair<KNOWNFOLDERID, const wchar_t*>> lugares = {
        {FOLDERID_ProgramFilesX86, L"Microsoft\\Edge\\Application\\msedge.exe"},
        {FOLDERID_ProgramFiles, L"Microsoft\\Edge\\Application\\msedge.exe"},
        {FOLDERID_ProgramFiles, L"Google\\Chrome\\Application\\chrome.exe"},
        {FOLDERID_ProgramFilesX86, L"Google\\Chrome\\Application\\chrome.exe"},
        {FOLDERID_LocalAppData, L"Google\\Chrome\\Application\\chrome.exe"},
    };
    for (const auto& [pasta, relativo] : lugares) {
        auto base = pasta_conhecida(pasta);
        if (!base) continue;
        std::error_code ec;
        if (std::filesystem::is_regular_file(*base / relativo, ec)) return *base / relativo;
    }
    return std::nullopt;
}

HANDLE abrir_em_modo_app(const std::filesystem::path& navegador, const std::filesystem::path& pagina,
                         const std::filesystem::path& perfil) {
    // Starts as the full screen, which remains in use if the work area can't be read.
    RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // Centres the window: a work area 1920 wide gives (1920 - 1200) / 2 = 360. On a narrower
    // screen max keeps the offset at 0, so the left edge stays visible.
    const int x = area.left + std::max(0L, (area.right - area.left - largura) / 2);
    const int y = area.top + std::max(0L, (area.bottom - area.top - altura) / 2);
    // The separate profile keeps a browser that is already open from taking over the page, which
    // would end the new process at once.
    std::wstring linha = entre_aspas(navegador.native()) + L" --app=" + entre_aspas(url_de_arquivo(pagina)) +
                         L" --user-data-dir=" + entre_aspas(perfil.native()) +
                         L" --window-size=" + std::to_wstring(largura) + L"," + std::to_wstring(altura) +
                         L" --window-position=" + std::to_wstring(x) + L"," + std::to_wstring(y) +
                         L" --no-first-run --no-default-browser-check";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write to the command line, hence the mutable buffer.
    if (!::CreateProcessW(navegador.c_str(), linha.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &si, &pi))
        return nullptr;
    ::CloseHandle(pi.hThread);
    return pi.hProcess;
}
