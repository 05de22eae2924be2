/*
 * Starts a program with fork and execv and captures its stdout and stderr through two separate
 * pipes. linha() takes stdout from buffer_, while esperar() drains stderr into erro_ before it
 * reaps the child and stores the exit code in codigo_. A filled codigo_ tells the destructor and
 * vivo() that the pid is no longer theirs to use.
 */
#include "ponta/processo.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

extern char** environ;

std::string executavel() {
    const char* outro = std::getenv("MARVU_EXECUTAVEL");
    return outro && *outro ? outro : EXECUTAVEL;
}

bool programa_do_windows() {
    return std::getenv("MARVU_EXE_WINDOWS") != nullptr;
}

Processo::Processo(const std::vector<std::string>& argumentos,
                   const std::map<std::string, std::string>& ambiente) {
    int saida[2], erro[2];
    if (pipe(saida) != 0 || pipe(erro) != 0) throw std::runtime_error("pipe falhou");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork falhou");
    if (pid_ == 0) {
        dup2(saida[1], 1);
        dup2(erro[1], 2);
        close(saida[0]);
        close(erro[0]);
        for (const auto& [k, v] : ambiente) setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv;
        for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers copied from the parent, and
        // esperar() then reports 127.
        _exit(127);
    }
    // While the parent held a write end open, read() would never see end of file and esperar()
    // would hang.
    close(saida[1]);
    close(erro[1]);
    saida_fd_ = saida[0];
    erro_fd_ = erro[0];
}

Processo::~Processo() {
    if (!codigo_ && pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (saida_fd_ >= 0) close(saida_fd_);
    if (erro_fd_ >= 0) close(erro_fd_);
}

std::optional<std::string> Processo::linha(std::chrono::milliseconds limite) {
    auto fim = std::chrono::steady_clock::now() + limite;
    while (true) {
        // The buffer is searched before the clock, so a line already received is returned even
        // with a zero limit. From "a\nb", "a" is returned and "b" waits for its newline.
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string l = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return l;
        }
        auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
            fim - std::chrono::steady_clock::now());
        if (resta.count() <= 0) return std::nullopt;
        pollfd p{saida_fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(resta.count())) <= 0) return std::nullopt;
        char buf[4096];
        ssize_t n = read(saida_fd_, buf, sizeof buf);
        if (n <= 0) return std::nullopt;
        buffer_.append(buf, static_cast<size_t>(n));
    }
}

int Processo::esperar() {
    char buf[4096];
    ssize_t n;
    while ((n = read(erro_fd_, buf, sizeof buf)) > 0) erro_.append(buf, static_cast<size_t>(n));
    int st = 0;
    waitpid(pid_, &st, 0);
    // Death by signal becomes 128 plus its number: SIGKILL, 9, gives 137.
    codigo_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return *codigo_;
}

void Processo::matar() {
    kill(pid_, SIGKILL);
    esperar();
}

void Processo::sinalizar(int sinal) {
    kill(pid_, sinal);
}

void Processo::pedir_parada() {
    if (!programa_do_windows()) return sinalizar(SIGTERM);
    // Um programa do Windows por vez nos testes: o nome da imagem basta.
    if (std::system("wine taskkill /IM marvu-zazoriza.exe >/dev/null 2>&1") != 0)
        throw std::runtime_error("o taskkill falhou");
}

bool Processo::vivo() {
    return !codigo_ && waitpid(pid_, nullptr, WNOHANG) == 0;
}
