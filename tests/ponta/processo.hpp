#pragma once
// Roda o executável de verdade num processo filho, com ambiente próprio.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// O programa dos testes: o do Linux (EXECUTAVEL) ou, em MARVU_EXECUTAVEL, outro com a mesma
// ponte (o do Windows sob o Wine, que também põe MARVU_EXE_WINDOWS).
std::string executavel();
bool programa_do_windows();

class Processo {
  public:
    // Variáveis em `ambiente` substituem as do processo atual; valor vazio as deixa vazias.
    Processo(const std::vector<std::string>& argumentos,
             const std::map<std::string, std::string>& ambiente);
    ~Processo();
    Processo(const Processo&) = delete;
    Processo& operator=(const Processo&) = delete;

    // Primeira linha da saída padrão, esperando no máximo `limite`.
    std::optional<std::string> linha(std::chrono::milliseconds limite = std::chrono::seconds(10));
    // Espera o fim e devolve o código de saída; lê a saída de erro inteira.
    int esperar();
    // Queda brusca: SIGKILL, sem chance de o programa arrumar nada, e espera o fim.
    void matar();
    // Manda um sinal e volta na hora.
    void sinalizar(int sinal);
    // O pedido de parada do sistema: SIGTERM no Linux; no Windows, a mensagem de fechar (o
    // taskkill sem /F), que só volta depois de entregue.
    void pedir_parada();
    bool vivo();
    const std::string& saida_erro() const { return erro_; }

  private:
    pid_t pid_ = -1;
    int saida_fd_ = -1;
    int erro_fd_ = -1;
    std::string buffer_;
    std::string erro_;
    std::optional<int> codigo_;
};
