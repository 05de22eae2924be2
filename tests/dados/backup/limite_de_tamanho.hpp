#pragma once
// Arquivos do processo maiores que o limite não podem ser escritos (EFBIG): simula um
// disco que enche no meio da escrita.
#include <sys/resource.h>

#include <csignal>

class LimiteDeTamanho {
  public:
    explicit LimiteDeTamanho(rlim_t bytes) {
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &antes_);
        rlimit novo = antes_;
        novo.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &novo);
    }
    ~LimiteDeTamanho() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, sinal_);
    }

  private:
    rlimit antes_{};
    void (*sinal_)(int);
};
