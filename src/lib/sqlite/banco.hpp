#pragma once
// Camada fina sobre o SQLite: conexão, comando preparado e transação.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/erro.hpp"

class Banco {
  public:
    Banco() = default;
    explicit Banco(sqlite3* c);
    Banco(Banco&& o) noexcept : con_(o.con_), otimizar_(o.otimizar_) { o.con_ = nullptr; }
    Banco& operator=(Banco&& o) noexcept;
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;
    ~Banco();

    // Abre (ou cria) o arquivo com códigos estendidos e espera de 5000 ms por travas.
    static Resultado<Banco> abrir(const std::string& caminho);
    // Só leitura, sem travas, sem -wal nem -shm ao lado, qualquer que seja o modo do diário
    // no cabeçalho: para ler um arquivo que ninguém mais está gravando (um backup).
    static Resultado<Banco> abrir_imutavel(const std::string& caminho);
    // Banco em memória, usado como lugar provisório durante a restauração.
    static Resultado<Banco> em_memoria();

    // Ao fechar, "PRAGMA optimize": as estatísticas do planejador acompanham o arquivo que
    // cresce (o SQLite só refaz a análise quando a tabela muda muito).
    void otimizar_ao_fechar() { otimizar_ = true; }

    sqlite3* bruto() const { return con_; }
    Resultado<void> executar(const char* sql) const;
    int64_t ultimo_id() const { return sqlite3_last_insert_rowid(con_); }
    int64_t alteradas() const { return sqlite3_changes64(con_); }
    std::string mensagem() const { return sqlite3_errmsg(con_); }

  private:
    void fechar();
    sqlite3* con_ = nullptr;
    bool otimizar_ = false;
};

class Comando {
  public:
    Comando(const Banco& banco, const char* sql);
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;
    ~Comando();

    // Falha de preparo fica guardada e aparece no primeiro passo().
    Comando& bind(int i, int64_t v);
    Comando& bind(int i, int v) { return bind(i, static_cast<int64_t>(v)); }
    Comando& bind(int i, std::string_view v);
    Comando& bind(int i, const char* v) { return bind(i, std::string_view(v)); }
    Comando& bind(int i, const std::string& v) { return bind(i, std::string_view(v)); }
    Comando& bind(int i, std::nullopt_t);
    template <class T>
    Comando& bind(int i, const std::optional<T>& v) {
        return v ? bind(i, *v) : bind(i, std::nullopt);
    }

    // Volta ao começo para rodar de novo, com as mesmas ligações até que outras as troquem:
    // um comando preparado uma vez serve a muitas linhas.
    Comando& reiniciar();

    // true: há uma linha; false: acabou.
    Resultado<bool> passo();
    // Executa até o fim, sem linhas esperadas.
    Resultado<void> executar();
    // Uma linha obrigatória; sem linha, o texto do SQLite para consulta sem resultado.
    Resultado<void> uma_linha();

    bool nulo(int c) const { return sqlite3_column_type(st_, c) == SQLITE_NULL; }
    int64_t inteiro(int c) const { return sqlite3_column_int64(st_, c); }
    std::optional<int64_t> inteiro_opcional(int c) const;
    std::string texto(int c) const;
    std::optional<std::string> texto_opcional(int c) const;
    // O texto da coluna sem cópia; vale até o próximo passo.
    std::string_view vista(int c) const;

  private:
    const Banco& banco_;
    sqlite3_stmt* st_ = nullptr;
    int erro_preparo_ = SQLITE_OK;
    std::string msg_preparo_;
};

// "BEGIN DEFERRED"; desfaz no destrutor a menos que confirmar() tenha dado certo.
class Transacao {
  public:
    static Resultado<Transacao> iniciar(const Banco& banco);
    Transacao(Transacao&& o) noexcept : banco_(o.banco_), ativa_(o.ativa_) { o.ativa_ = false; }
    Transacao(const Transacao&) = delete;
    ~Transacao();
    Resultado<void> confirmar();

  private:
    explicit Transacao(const Banco& b) : banco_(&b) {}
    const Banco* banco_;
    bool ativa_ = true;
};
