// Windows: Ctrl+C e o fechamento do console; o pedido de fechar do sistema (taskkill sem /F, o
// Gerenciador de Tarefas) e o fim da sessão, que chegam como mensagens a uma janela escondida
// do programa. A compilação escolhe este arquivo no Windows.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "despacho/parada.hpp"
#include "lib/inicio.hpp"

namespace {

// O processo morre logo depois do fechamento do console ou do fim da sessão: quem os trata
// espera a parada acabar (até o limite do Windows, 5 s).
constexpr auto espera_no_fim = std::chrono::milliseconds(4500);
constexpr UINT pedido_fim = WM_APP + 1;
constexpr const wchar_t* classe = L"com.marvutec.zeviduzo.parada";

std::atomic<int> pedidos{0};
std::atomic<HWND> janela{nullptr};
std::mutex trava;
std::condition_variable acabou;
bool terminou = false;
SinaisParada* ativo = nullptr;

void esperar_o_fim() {
    std::unique_lock t(trava);
    acabou.wait_for(t, espera_no_fim, [] { return terminou; });
}

// Na linha da janela: o primeiro pedido para; o segundo, durante a parada, encerra na hora.
void pedir(bool esperar) {
    if (pedidos.fetch_add(1) > 0) ::ExitProcess(130);
    if (ativo) ativo->pedido_do_sistema();
    if (esperar) esperar_o_fim();
}

LRESULT CALLBACK ao_receber(HWND h, UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
        case WM_CLOSE:
            pedir(false);
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (w) pedir(true);
            return 0;
        case pedido_fim:
            ::DestroyWindow(h);
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(h, msg, w, l);
    }
}

BOOL WINAPI ao_evento_console(DWORD tipo) {
    // Esta linha é do Windows: a parada vai para a da janela, e aqui só se espera.
    HWND h = janela.load();
    if (h) ::PostMessageW(h, WM_CLOSE, 0, 0);
    if (tipo == CTRL_CLOSE_EVENT || tipo == CTRL_LOGOFF_EVENT || tipo == CTRL_SHUTDOWN_EVENT)
        esperar_o_fim();
    return TRUE;
}

}  // namespace

void SinaisParada::pedido_do_sistema() {
    parar_();
}

SinaisParada::SinaisParada(std::function<void()> parar) : parar_(std::move(parar)) {
    pedidos = 0;
    {
        std::lock_guard t(trava);
        terminou = false;
    }
    ativo = this;
    std::mutex pronta;
    std::condition_variable criou;
    bool criada = false;
    vigia_ = std::thread([&] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ao_receber;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = classe;
        ::RegisterClassW(&wc);
        // De nível de cima, nunca mostrada: só assim o taskkill e o fim da sessão a acham.
        HWND h = ::CreateWindowExW(0, classe, nome_produto_largo, WS_OVERLAPPED, 0, 0, 0, 0,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        janela = h;
        {
            std::lock_guard t(pronta);
            criada = true;
        }
        criou.notify_all();
        if (!h) return;
        MSG m;
        while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    });
    std::unique_lock t(pronta);
    criou.wait(t, [&] { return criada; });
    ::SetConsoleCtrlHandler(ao_evento_console, TRUE);
}

void SinaisParada::parada_em_curso() {
    pedidos.fetch_add(1);
}

SinaisParada::~SinaisParada() {
    ::SetConsoleCtrlHandler(ao_evento_console, FALSE);
    {
        std::lock_guard t(trava);
        terminou = true;
    }
    acabou.notify_all();
    if (HWND h = janela.exchange(nullptr)) ::PostMessageW(h, pedido_fim, 0, 0);
    vigia_.join();
    ativo = nullptr;
}
