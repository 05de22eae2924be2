// Windows: o programa associado a .html. A compilação escolhe este arquivo no Windows.
#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "lib/sistema/aleatorio.hpp"
#include "navegador/abridor_sistema.hpp"

std::optional<std::filesystem::path> criar_pasta_privada() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) return std::nullopt;
    auto pasta = base / ("marvu-zazoriza-" + hex_aleatorio(8));
    // An existing name gives false without setting `ec`, so a folder that was already there is
    // refused, not reused.
    if (!std::filesystem::create_directory(pasta, ec) || ec) return std::nullopt;
    return pasta;
}

std::function<bool()> abrir_no_navegador_padrao(const std::filesystem::path& arquivo) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = arquivo.c_str();
    info.nShow = SW_SHOWNORMAL;
    // The call can succeed with no process handle, as when a running program takes the file:
    // nothing to wait for, so it counts as finished.
    if (!::ShellExecuteExW(&info) || !info.hProcess) return [] { return true; };
    // std::function needs a copyable target: the copies share one handle, closed with the last.
    std::shared_ptr<void> processo(info.hProcess, ::CloseHandle);
    return [processo] { return ::WaitForSingleObject(processo.get(), 0) == WAIT_OBJECT_0; };
}
