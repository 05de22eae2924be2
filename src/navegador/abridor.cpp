#include "navegador/abridor.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

extern char** environ;

namespace {

constexpr auto vida_da_pasta = std::chrono::minutes(2);

// O arquivo que leva ao endereço; a pasta nasce 0700 e o arquivo 0600.
std::optional<std::filesystem::path> escrever_redirecionamento(const std::string& url,
                                                               std::filesystem::path& pasta) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path base = runtime && *runtime ? std::filesystem::path(runtime)
                                                     : std::filesystem::temp_directory_path();
    std::string modelo = (base / "marvu-zazoriza-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) return std::nullopt;
    pasta = modelo;
    std::filesystem::path arquivo = pasta / "abrir.html";
    int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    // O endereço só tem letras, dígitos e :/.#= : vai direto no atributo e no texto do script.
    const std::string html = "<!doctype html><meta charset=\"utf-8\"><title>Marvu Zazoriza</title>"
                             "<meta http-equiv=\"refresh\" content=\"0;url=" + url +
                             "\"><script>location.replace(\"" + url + "\")</script>\n";
    bool ok = ::write(fd, html.data(), html.size()) == static_cast<ssize_t>(html.size());
    ::close(fd);
    if (!ok) return std::nullopt;
    return arquivo;
}

}  // namespace

Abridor::Abridor(const std::string& url) {
    std::filesystem::path pasta;
    auto arquivo = escrever_redirecionamento(url, pasta);
    if (!pasta.empty()) pasta_ = pasta;
    if (!arquivo) return;
    const std::string alvo = "file://" + arquivo->string();
    const char* argv[] = {"xdg-open", alvo.c_str(), nullptr};
    pid_t filho = -1;
    if (posix_spawnp(&filho, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv),
                     environ) != 0)
        filho = -1;
    vigia_ = std::thread([this, filho] { vigiar(filho); });
}

void Abridor::vigiar(pid_t filho) {
    // Recolhe o abridor quando ele termina, sem prender a parada: um abridor que não termina
    // (o navegador que ele virou) fica para o sistema.
    const auto fim = std::chrono::steady_clock::now() + vida_da_pasta;
    std::unique_lock lk(m_);
    while (!fechando_ && std::chrono::steady_clock::now() < fim) {
        if (filho > 0) {
            int st;
            if (::waitpid(filho, &st, WNOHANG) != 0) filho = -1;
        }
        acabou_.wait_for(lk, filho > 0 ? std::chrono::milliseconds(200) : fim - std::chrono::steady_clock::now());
    }
    std::error_code ec;
    std::filesystem::remove_all(*pasta_, ec);
}

Abridor::~Abridor() {
    {
        std::lock_guard lk(m_);
        fechando_ = true;
    }
    acabou_.notify_all();
    if (vigia_.joinable()) vigia_.join();
    std::error_code ec;
    if (pasta_) std::filesystem::remove_all(*pasta_, ec);
}
