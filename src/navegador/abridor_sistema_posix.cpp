// POSIX (Linux): xdg-open. A compilação escolhe este arquivo no Linux.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "navegador/abridor_sistema.hpp"

extern char** environ;

std::optional<std::filesystem::path> criar_pasta_privada() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path base = runtime && *runtime ? std::filesystem::path(runtime)
                                                     : std::filesystem::temp_directory_path();
    std::string modelo = (base / "marvu-zazoriza-XXXXXX").string();
    // mkdtemp replaces the six X in place and creates the folder as 0700, so `modelo` holds the
    // real name only after this call.
    if (!::mkdtemp(modelo.data())) return std::nullopt;
    return std::filesystem::path(modelo);
}

std::function<bool()> abrir_no_navegador_padrao(const std::filesystem::path& arquivo) {
    const std::string alvo = "file://" + arquivo.string();
    const char* argv[] = {"xdg-open", alvo.c_str(), nullptr};
    pid_t filho = -1;
    // If the spawn fails there is no child to collect, so the answer is always "finished".
    if (posix_spawnp(&filho, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv),
                     environ) != 0)
        return [] { return true; };
    return [filho, acabou = false]() mutable {
        int st;
        // waitpid gives 0 while the child runs; its pid or -1 ends the polling. `acabou` keeps
        // that answer, so a collected pid, which the system may reuse, is not waited on again.
        if (!acabou && ::waitpid(filho, &st, WNOHANG) != 0) acabou = true;
        return acabou;
    };
}
