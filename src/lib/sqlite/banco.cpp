/*
 * Wraps the SQLite C API so that connections, statements and transactions are released by
 * destructors and errors come back as Resultado. A Banco owns the connection; Comando and
 * Transacao only refer to it, so it must outlive them and stay at the same address. Statements are
 * prepared in the constructor, bound, then stepped, and columns are read only after a step that
 * returned true. Error texts come from the connection's last error, so they are copied before
 * another call can replace them.
 */
#include "lib/sqlite/banco.hpp"

#include "lib/sistema/arquivos_sistema.hpp"
#include "lib/sqlite/interrupcao.hpp"

Banco::Banco(sqlite3* c) : con_(c) {
    conexao_aberta(con_);
}

// Safe to repeat: the null left in con_ turns a second call, or the destructor of a moved-from
// object, into a no-op. The closing notice and the optimize both come while the handle is still
// valid.
void Banco::fechar() {
    if (!con_) return;
    conexao_fechando(con_);
    if (otimizar_) sqlite3_exec(con_, "PRAGMA optimize", nullptr, nullptr, nullptr);
    sqlite3_close_v2(con_);
    con_ = nullptr;
}

Banco& Banco::operator=(Banco&& o) noexcept {
    if (this != &o) {
        // The connection held so far is closed first, otherwise overwriting con_ would leak it.
        fechar();
        con_ = o.con_;
        otimizar_ = o.otimizar_;
        o.con_ = nullptr;
    }
    return *this;
}

Banco::~Banco() {
    fechar();
}

static Resultado<Banco> abrir_com(const char* caminho, int flags) {
    sqlite3* c = nullptr;
    int rc = sqlite3_open_v2(caminho, &c, flags, nullptr);
    // SQLite can hand back a handle even when opening fails. Giving it to a Banco before testing
    // rc closes it on the error path too, after the message has been copied.
    Banco banco(c);
    if (rc != SQLITE_OK) {
        std::string msg = c ? sqlite3_errmsg(c) : sqlite3_errstr(rc);
        return falha(msg);
    }
    sqlite3_extended_result_codes(c, 1);
    sqlite3_busy_timeout(c, 5000);
    return banco;
}

Resultado<Banco> Banco::abrir(const std::string& caminho) {
    return abrir_com(caminho.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

// Em URI, só letras, dígitos e "/-._~" vão como estão; o resto vai em %XX, para que "?" ou
// "#" num nome não virem parâmetros. O caminho já vem na forma que cada sistema pede.
static std::string uri_de(const std::string& caminho_texto) {
    std::string uri = "file:";
    // Bytes are read as unsigned so that c >> 4 stays within 0 to 15. A space (0x20) becomes %20,
    // and a UTF-8 "é" (C3 A9) becomes %C3%A9.
    for (unsigned char c : caminho_para_uri(caminho_texto)) {
        bool livre = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (livre) {
            uri += static_cast<char>(c);
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

Resultado<Banco> Banco::abrir_imutavel(const std::string& caminho) {
    return abrir_com(uri_de(caminho).c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

Resultado<Banco> Banco::em_memoria() {
    return abrir_com(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
}

Resultado<void> Banco::executar(const char* sql) const {
    char* msg = nullptr;
    if (sqlite3_exec(con_, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        // Copied before sqlite3_free releases the buffer.
        std::string texto = msg ? msg : mensagem();
        sqlite3_free(msg);
        return falha(texto);
    }
    return {};
}

Comando::Comando(const Banco& banco, const char* sql) : banco_(banco) {
    erro_preparo_ = sqlite3_prepare_v2(banco.bruto(), sql, -1, &st_, nullptr);
    if (erro_preparo_ != SQLITE_OK) msg_preparo_ = banco.mensagem();
}

Comando::~Comando() {
    sqlite3_finalize(st_);
}

Comando& Comando::bind(int i, int64_t v) {
    if (st_) sqlite3_bind_int64(st_, i, v);
    return *this;
}

Comando& Comando::bind(int i, std::string_view v) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before the
    // step.
    if (st_) sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
}

Comando& Comando::bind(int i, std::nullopt_t) {
    if (st_) sqlite3_bind_null(st_, i);
    return *this;
}

Comando& Comando::reiniciar() {
    if (st_) sqlite3_reset(st_);
    return *this;
}

Resultado<bool> Comando::passo() {
    // After a failed preparation st_ is null and the binds did nothing; the saved message is
    // reported instead.
    if (erro_preparo_ != SQLITE_OK) return falha(msg_preparo_);
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    return falha(banco_.mensagem());
}

Resultado<void> Comando::executar() {
    while (true) {
        auto r = passo();
        if (!r) return std::unexpected(r.error());
        if (!*r) return {};
    }
}

Resultado<void> Comando::uma_linha() {
    auto r = passo();
    if (!r) return std::unexpected(r.error());
    if (!*r) return falha("Query returned no rows");
    return {};
}

std::optional<int64_t> Comando::inteiro_opcional(int c) const {
    if (nulo(c)) return std::nullopt;
    return inteiro(c);
}

std::string Comando::texto(int c) const {
    return std::string(vista(c));
}

std::string_view Comando::vista(int c) const {
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
    if (!p) return {};
    // The size is asked for after the conversion to text, so it counts UTF-8 bytes. NULL gives an
    // empty view, the same as an empty string; texto_opcional tells them apart.
    return {p, static_cast<size_t>(sqlite3_column_bytes(st_, c))};
}

std::optional<std::string> Comando::texto_opcional(int c) const {
    if (nulo(c)) return std::nullopt;
    return texto(c);
}

Resultado<Transacao> Transacao::iniciar(const Banco& banco) {
    if (auto r = banco.executar("BEGIN DEFERRED"); !r) return std::unexpected(r.error());
    return Transacao(banco);
}

Transacao::~Transacao() {
    if (ativa_) banco_->executar("ROLLBACK");
}

Resultado<void> Transacao::confirmar() {
    auto r = banco_->executar("COMMIT");
    // A COMMIT that fails leaves ativa_ set, so the destructor still rolls back.
    if (r) ativa_ = false;
    return r;
}
