// A janela do Windows: a ponte serve a página, o Edge (ou o Chrome) a mostra em modo aplicativo
// e os diálogos são do Win32. Fechar a janela do navegador encerra o programa.
#include "janela/janela.hpp"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "janela/windows/dialogos.hpp"
#include "janela/windows/navegador_app.hpp"
#include "lib/estado.hpp"
#include "lib/inicio.hpp"
#include "navegador/abridor.hpp"
#include "navegador/abridor_sistema.hpp"
#include "navegador/ponte.hpp"

namespace {

// O processo do navegador e quem espera por ele; `parar` só vale enquanto a ponte atende.
class VisorWindows : public Visor {
  public:
    explicit VisorWindows(std::filesystem::path perfil)
        : perfil_(std::move(perfil)), fim_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

    ~VisorWindows() override {
        {
            std::lock_guard t(parada_->trava);
            parada_->parar = nullptr;
        }
        ::SetEvent(fim_);
        if (vigia_.joinable()) vigia_.join();
        if (processo_) ::CloseHandle(processo_);
        ::CloseHandle(fim_);
    }

    Servicos servicos() override {
        return servicos_windows([this] { return janela_do_navegador(); });
    }

    // Um diálogo prende a sua linha até fechar: os comandos seguem na deles.
    Despachante::NoLaco no_laco() override {
        return [](std::function<void()> fazer) { std::thread(std::move(fazer)).detach(); };
    }

    void mostrar(const std::string& url, std::function<void()> parar) override {
        parada_->parar = std::move(parar);
        auto navegador = achar_navegador_app();
        // "janela=1": a página usa os diálogos do Windows (serviços desta ponte), não os dela.
        abridor_.emplace(
            url + "&janela=1", [&](const std::filesystem::path& pagina) -> std::function<bool()> {
                if (navegador) processo_ = abrir_em_modo_app(*navegador, pagina, perfil_);
                if (!processo_) return abrir_no_navegador_padrao(pagina);
                return [h = processo_] { return ::WaitForSingleObject(h, 0) == WAIT_OBJECT_0; };
            });
        if (processo_)
            vigia_ = std::thread([this] { esperar_o_navegador(); });
        else
            // Sem Edge nem Chrome a página abre no navegador padrão, que não diz quando fecha.
            std::thread([parada = parada_] { perguntar_quando_encerrar(*parada); }).detach();
    }

  private:
    // Quem pede a parada pode viver mais que o visor (a caixa do navegador padrão).
    struct Parada {
        std::mutex trava;
        std::function<void()> parar;
        void pedir() {
            std::lock_guard t(trava);
            if (parar) parar();
        }
    };

    void esperar_o_navegador() {
        HANDLE alvos[2] = {processo_, fim_};
        if (::WaitForMultipleObjects(2, alvos, FALSE, INFINITE) == WAIT_OBJECT_0) parada_->pedir();
    }

    static void perguntar_quando_encerrar(Parada& parada) {
        ::MessageBoxW(nullptr,
                      L"O Marvu Zazoriza está aberto no seu navegador.\n\n"
                      L"Clique em OK quando quiser encerrar o programa.",
                      nome_produto_largo, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
        parada.pedir();
    }

    HWND janela_do_navegador() const {
        if (!processo_) return nullptr;
        struct Busca {
            DWORD pid;
            HWND achada;
        } busca{::GetProcessId(processo_), nullptr};
        ::EnumWindows(
            [](HWND h, LPARAM dados) -> BOOL {
                auto* b = reinterpret_cast<Busca*>(dados);
                DWORD pid = 0;
                ::GetWindowThreadProcessId(h, &pid);
                if (pid != b->pid || !::IsWindowVisible(h) || ::GetWindow(h, GW_OWNER)) return TRUE;
                b->achada = h;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&busca));
        return busca.achada;
    }

    const std::filesystem::path perfil_;
    HANDLE fim_;
    HANDLE processo_ = nullptr;
    const std::shared_ptr<Parada> parada_ = std::make_shared<Parada>();
    std::optional<Abridor> abridor_;
    std::thread vigia_;
};

// Um programa por pasta de dados: o segundo avisa e sai, sem abrir o banco duas vezes.
std::wstring nome_da_trava(const std::filesystem::path& pasta) {
    std::uint64_t h = 1469598103934665603ull;
    // Numa variável: o caminho temporário morreria antes do laço (o GCC 12 não o prolonga).
    const std::filesystem::path normal = pasta.lexically_normal();
    for (wchar_t c : normal.native()) {
        h ^= static_cast<std::uint64_t>(::towlower(c));
        h *= 1099511628211ull;
    }
    wchar_t hex[17];
    ::swprintf(hex, 17, L"%016llx", static_cast<unsigned long long>(h));
    return std::wstring(L"Local\\com.marvutec.zeviduzo-") + hex;
}

}  // namespace

bool tela_disponivel() {
    return true;
}

bool primeira_instancia(const std::filesystem::path& pasta_dados) {
    // A trava fica aberta até o processo sair: é o sistema que a solta.
    HANDLE trava = ::CreateMutexW(nullptr, FALSE, nome_da_trava(pasta_dados).c_str());
    if (!trava || ::GetLastError() != ERROR_ALREADY_EXISTS) return true;
    ::MessageBoxW(nullptr, L"O Marvu Zazoriza já está aberto.", nome_produto_largo,
                  MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
    ::CloseHandle(trava);
    return false;
}

int abrir_janela(AppState& estado, const Registro& registro, const OpcoesJanela&) {
    VisorWindows visor(estado.data_dir / "navegador");
    return servir_ponte(estado, registro, OpcoesPonte{}, visor);
}
