// Windows: Ctrl+C, Ctrl+Break e o fechamento do console (ou o fim da sessão). Cada sistema
// compila só a sua versão.
#ifdef _WIN32
#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "despacho/parada.hpp"

namespace {

// O Windows chama o tratador numa linha própria: ele pode esperar, mas no fechamento do
// console o processo morre assim que ele volta (ou em 5 s), então ele espera a parada acabar.
std::atomic<int> eventos{0};
std::mutex trava;
std::condition_variable mudou;
bool pedido = false;
bool fim = false;

constexpr auto espera_no_fechamento = std::chrono::milliseconds(4500);

BOOL WINAPI ao_evento(DWORD tipo) {
    if (eventos.fetch_add(1) > 0) ::ExitProcess(130);
    std::unique_lock t(trava);
    pedido = true;
    mudou.notify_all();
    if (tipo == CTRL_CLOSE_EVENT || tipo == CTRL_LOGOFF_EVENT || tipo == CTRL_SHUTDOWN_EVENT)
        mudou.wait_for(t, espera_no_fechamento, [] { return fim; });
    return TRUE;
}

}  // namespace

SinaisParada::SinaisParada(std::function<void()> parar) : parar_(std::move(parar)) {
    eventos = 0;
    {
        std::lock_guard t(trava);
        pedido = fim = false;
    }
    vigia_ = std::thread([this] {
        std::unique_lock t(trava);
        mudou.wait(t, [] { return pedido || fim; });
        if (fim) return;
        t.unlock();
        parar_();
    });
    ::SetConsoleCtrlHandler(ao_evento, TRUE);
}

void SinaisParada::parada_em_curso() {
    eventos.fetch_add(1);
}

SinaisParada::~SinaisParada() {
    ::SetConsoleCtrlHandler(ao_evento, FALSE);
    {
        std::lock_guard t(trava);
        fim = true;
    }
    mudou.notify_all();
    vigia_.join();
}
#endif
