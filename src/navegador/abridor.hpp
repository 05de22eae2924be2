#pragma once
// Abre o endereço da ponte no navegador padrão. A chave não vai na linha de comando do
// navegador, que outros usuários do computador podem ler (no Linux, /proc/<pid>/cmdline): o
// navegador abre um arquivo que só o dono lê, numa pasta só dele, e o arquivo leva ao endereço
// com a chave. A pasta some em dois minutos, ou antes, quando o programa fecha.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class Abridor {
  public:
    // Abre o arquivo que leva ao endereço; a função devolvida diz se o processo aberto já
    // terminou (para que ele seja recolhido).
    using Lancar = std::function<std::function<bool()>(const std::filesystem::path& arquivo)>;

    // Sem uma pasta só do dono, nada é aberto (o endereço está na saída padrão). Não espera o
    // abridor (xdg-open pode levar segundos): a ponte já atende. Sem `lancar`, o navegador
    // padrão.
    explicit Abridor(const std::string& url, Lancar lancar = {});
    // Apaga a pasta e junta a linha que esperava o abridor.
    ~Abridor();
    Abridor(const Abridor&) = delete;
    Abridor& operator=(const Abridor&) = delete;

  private:
    void vigiar(const std::function<bool()>& terminou);

    std::optional<std::filesystem::path> pasta_;
    std::mutex m_;
    std::condition_variable acabou_;
    bool fechando_ = false;
    std::thread vigia_;
};
