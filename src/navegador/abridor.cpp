#include "navegador/abridor.hpp"

#include <chrono>

#include "lib/sistema/descritor.hpp"
#include "navegador/abridor_sistema.hpp"

namespace {

constexpr auto vida_da_pasta = std::chrono::minutes(2);

// O arquivo que leva ao endereço, numa pasta só do dono; o arquivo nasce 0600.
std::optional<std::filesystem::path> escrever_redirecionamento(const std::string& url,
                                                               const std::filesystem::path& pasta) {
    std::filesystem::path arquivo = pasta / "abrir.html";
    auto saida = abrir_arquivo(arquivo, Abertura::novo_para_escrever);
    if (!saida) return std::nullopt;
    // O endereço só tem letras, dígitos e :/.#=& (sem entidade que o & forme): vai direto no
    // atributo e no texto do script.
    const std::string html = "<!doctype html><meta charset=\"utf-8\"><title>Marvu Zazoriza</title>"
                             "<meta http-equiv=\"refresh\" content=\"0;url=" + url +
                             "\"><script>location.replace(\"" + url + "\")</script>\n";
    if (!escrever_tudo(saida->fd(), html) || !saida->fechar()) return std::nullopt;
    return arquivo;
}

}  // namespace

Abridor::Abridor(const std::string& url, Lancar lancar) {
    pasta_ = criar_pasta_privada();
    if (!pasta_) return;
    auto arquivo = escrever_redirecionamento(url, *pasta_);
    if (!arquivo) return;
    auto terminou = lancar ? lancar(*arquivo) : abrir_no_navegador_padrao(*arquivo);
    vigia_ = std::thread([this, terminou] { vigiar(terminou); });
}

void Abridor::vigiar(const std::function<bool()>& terminou) {
    // Recolhe o abridor quando ele termina, sem prender a parada: um abridor que não termina
    // (o navegador que ele virou) fica para o sistema.
    const auto fim = std::chrono::steady_clock::now() + vida_da_pasta;
    std::unique_lock lk(m_);
    bool rodando = true;
    while (!fechando_ && std::chrono::steady_clock::now() < fim) {
        rodando = rodando && !terminou();
        acabou_.wait_for(lk, rodando ? std::chrono::milliseconds(200) : fim - std::chrono::steady_clock::now());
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
