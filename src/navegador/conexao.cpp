#include "navegador/conexao.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void endereco(const sockaddr_storage& s, std::string& ip, int& port) {
    char texto[INET6_ADDRSTRLEN] = "";
    if (s.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(s);
        ::inet_ntop(AF_INET, &a.sin_addr, texto, sizeof texto);
        port = ntohs(a.sin_port);
    } else if (s.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(s);
        ::inet_ntop(AF_INET6, &a.sin6_addr, texto, sizeof texto);
        port = ntohs(a.sin6_port);
    }
    ip = texto;
}

}  // namespace

bool Conexao::esperar(bool escrita, Relogio::time_point ate) const {
    // Escrever não olha a parada nem o despejo: a resposta em curso sai inteira (ou até o prazo).
    auto resta = std::chrono::ceil<std::chrono::milliseconds>(ate - Relogio::now()).count();
    if (resta <= 0) return false;
    const socket_t avisos[] = {parada_, despejo_};
    return esperar_soquete(fd_, escrita, escrita ? std::span<const socket_t>() : avisos,
                           static_cast<int>(resta));
}

bool Conexao::proximo_pedido(Relogio::duration ociosa) {
    if (recusada_) return false;
    const auto agora = Relogio::now();
    if (inicio_ == fim_ && !esperar(false, std::min(agora + ociosa, fim_da_vida_))) return false;
    prazo_ = std::min(Relogio::now() + leitura_, fim_da_vida_);
    escrevendo_ = false;
    cabecalho_ = Cabecalho{};
    return true;
}

bool Conexao::byte_de_campo(char c) {
    // Continuação de linha (espaço ou tab no começo) e espaço antes dos dois-pontos.
    if (cabecalho_.na_linha == 0 && (c == ' ' || c == '\t')) return false;
    if (c == ':' && !cabecalho_.dois_pontos) {
        cabecalho_.dois_pontos = true;
        return cabecalho_.anterior != ' ' && cabecalho_.anterior != '\t';
    }
    return true;
}

Conexao::Leitura Conexao::contar_cabecalho(const char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n && !cabecalho_.terminou; ++i) {
        const char c = bytes[i];
        ++cabecalho_.bytes;
        if (c == '\n') {
            // Uma linha vazia (só "\r\n") fecha o cabeçalho.
            cabecalho_.terminou = cabecalho_.na_linha <= 1;
            cabecalho_.na_linha = 0;
            cabecalho_.dois_pontos = false;
            ++cabecalho_.linhas;
        } else {
            // A primeira linha é a do pedido; as outras, campos.
            if (cabecalho_.linhas > 0 && !byte_de_campo(c)) return Leitura::malformado;
            ++cabecalho_.na_linha;
        }
        cabecalho_.anterior = c;
    }
    const bool grande = cabecalho_.bytes > limite_bytes_cabecalho ||
                        cabecalho_.linhas > limite_linhas_cabecalho;
    return grande ? Leitura::grande : Leitura::segue;
}

ssize_t Conexao::contar_ou_recusar(const char* bytes, std::size_t n) {
    if (cabecalho_.terminou) return static_cast<ssize_t>(n);
    if (const Leitura l = contar_cabecalho(bytes, n); l != Leitura::segue) {
        // O pedido acaba aqui, com a recusa: a conexão não lê nem escreve mais nada (a
        // resposta que a httplib daria à leitura falha não sai), e fecha.
        recusar_cabecalho(l);
        recusada_ = true;
        return -1;
    }
    return static_cast<ssize_t>(n);
}

void Conexao::recusar_cabecalho(Leitura motivo) {
    const bool grande = motivo == Leitura::grande;
    const std::string_view corpo =
        grande ? "\"cabeçalho do pedido grande demais\"" : "\"pedido HTTP malformado\"";
    const std::string resposta =
        std::string(grande ? "HTTP/1.1 431 Request Header Fields Too Large\r\n"
                           : "HTTP/1.1 400 Bad Request\r\n") +
        "Content-Type: application/json; charset=utf-8\r\nCache-Control: no-store\r\n"
        "Connection: close\r\nContent-Length: " +
        std::to_string(corpo.size()) + "\r\n\r\n" + std::string(corpo);
    for (std::size_t feito = 0; feito < resposta.size();) {
        ssize_t n = write(resposta.data() + feito, resposta.size() - feito);
        if (n <= 0) return;
        feito += static_cast<std::size_t>(n);
    }
}

bool Conexao::is_readable() const {
    return inicio_ < fim_ || esperar(false, prazo_);
}

bool Conexao::is_writable() const {
    return esperar(true, escrevendo_ ? prazo_ : Relogio::now() + escrita_);
}

ssize_t Conexao::read(char* ptr, std::size_t size) {
    if (inicio_ == fim_) {
        if (!esperar(false, prazo_)) return -1;
        // Leitura grande vai direto ao destino; as pequenas (a httplib lê o cabeçalho byte a
        // byte) saem do buffer.
        char* destino = size >= sizeof buffer_ ? ptr : buffer_;
        std::size_t cabe = size >= sizeof buffer_ ? size : sizeof buffer_;
        auto n = receber(fd_, destino, cabe);
        if (n <= 0) return n;
        if (destino == ptr) return contar_ou_recusar(ptr, static_cast<std::size_t>(n));
        inicio_ = 0;
        fim_ = static_cast<std::size_t>(n);
    }
    std::size_t k = std::min(size, fim_ - inicio_);
    std::memcpy(ptr, buffer_ + inicio_, k);
    inicio_ += k;
    return contar_ou_recusar(ptr, k);
}

ssize_t Conexao::write(const char* ptr, std::size_t size) {
    if (recusada_) return -1;
    // A resposta tem o seu próprio prazo, contado da primeira escrita.
    if (!escrevendo_) {
        escrevendo_ = true;
        prazo_ = Relogio::now() + escrita_;
    }
    if (!esperar(true, prazo_)) return -1;
    return enviar(fd_, ptr, size);
}

void Conexao::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage s{};
    socklen_t n = sizeof s;
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&s), &n) == 0) endereco(s, ip, port);
}

void Conexao::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage s{};
    socklen_t n = sizeof s;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&s), &n) == 0) endereco(s, ip, port);
}
