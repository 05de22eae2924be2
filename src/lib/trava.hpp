#pragma once
// Trava exclusiva que fica "envenenada" quando uma falha imprevista (exceção) atravessa
// quem a segurava: o próximo a pegá-la recebe a mensagem em vez de dados pela metade.
#include <exception>
#include <mutex>
#include <utility>

#include "lib/erro.hpp"

inline constexpr const char* mensagem_trava_envenenada =
    "poisoned lock: another task failed inside";

template <class T>
class Trava {
  public:
    template <class... A>
    explicit Trava(A&&... a) : valor_(std::forward<A>(a)...) {}

    class Guarda {
      public:
        Guarda(Guarda&& o) noexcept
            : dona_(std::exchange(o.dona_, nullptr)),
              lk_(std::move(o.lk_)),
              excecoes_(o.excecoes_) {}
        Guarda(const Guarda&) = delete;
        ~Guarda() {
            if (dona_ && std::uncaught_exceptions() > excecoes_) dona_->envenenada_ = true;
        }
        T& operator*() const { return dona_->valor_; }
        T* operator->() const { return &dona_->valor_; }

      private:
        friend class Trava;
        explicit Guarda(Trava& t) : dona_(&t), lk_(t.m_), excecoes_(std::uncaught_exceptions()) {}
        Trava* dona_;
        std::unique_lock<std::mutex> lk_;
        int excecoes_;
    };

    Resultado<Guarda> travar() {
        Guarda g(*this);
        if (envenenada_) return falha(mensagem_trava_envenenada);
        return Resultado<Guarda>(std::move(g));
    }

  private:
    std::mutex m_;
    T valor_;
    bool envenenada_ = false;
};
