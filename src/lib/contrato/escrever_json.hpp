#pragma once
// Texto JSON de uma resposta escrito direto dos registros do contrato, sem montar a árvore
// do nlohmann: nas listas de linhas a árvore custava mais que a própria consulta. O texto
// sai igual ao de texto_json sobre a mesma resposta.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/contrato/contrato.hpp"

// Acrescenta o texto como literal JSON, entre aspas.
void escrever_texto_json(std::string& saida, std::string_view texto);

inline void escrever_json(std::string& s, bool v) {
    s += v ? "true" : "false";
}
inline void escrever_json(std::string& s, int64_t v) {
    char buf[24];
    auto fim = std::to_chars(buf, buf + sizeof buf, v).ptr;
    s.append(buf, fim);
}
// Poucos por resposta (percentuais): o texto do próprio nlohmann (79.9, 100.0).
inline void escrever_json(std::string& s, double v) {
    s += Json(v).dump();
}
inline void escrever_json(std::string& s, Int32 v) {
    escrever_json(s, int64_t{v.valor});
}
inline void escrever_json(std::string& s, Uint32 v) {
    escrever_json(s, int64_t{v.valor});
}
inline void escrever_json(std::string& s, const std::string& v) {
    escrever_texto_json(s, v);
}
inline void escrever_json(std::string& s, Nulo) {
    s += "null";
}
template <class T>
void escrever_json(std::string& s, const std::optional<T>& v);
template <class T>
void escrever_json(std::string& s, const std::vector<T>& v);
template <ComMembros T>
void escrever_json(std::string& s, const T& r);

template <class T>
void escrever_json(std::string& s, const std::optional<T>& v) {
    if (v)
        escrever_json(s, *v);
    else
        s += "null";
}

template <class T>
void escrever_json(std::string& s, const std::vector<T>& v) {
    s += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) s += ',';
        escrever_json(s, v[i]);
    }
    s += ']';
}

template <ComMembros T>
void escrever_json(std::string& s, const T& r) {
    s += '{';
    bool primeiro = true;
    T::membros(r, [&s, &primeiro](const char* nome, const auto& m, auto... extra) {
        if constexpr (omite_vazio<decltype(extra)...>)
            if (!m) return;
        if (!primeiro) s += ',';
        primeiro = false;
        // Os nomes dos membros são identificadores: nada a escapar.
        s += '"';
        s += nome;
        s += "\":";
        escrever_json(s, m);
    });
    s += '}';
}

// Lista de registros escrita em texto JSON item a item, enquanto a consulta anda, sem guardar
// os registros; o contrato a descreve como uma lista de T. Sai como a resposta inteira de um
// comando (pronta, sem cópia) ou copiada para dentro de outro registro.
template <class T>
class ListaEscrita {
  public:
    using value_type = T;

    // O texto onde o próximo item é escrito, já com o separador.
    std::string& proximo() {
        texto_ += texto_.empty() ? '[' : ',';
        return texto_;
    }

    // A resposta inteira, sem copiar o texto.
    std::string pronta() && {
        if (texto_.empty()) return "[]";
        texto_ += ']';
        return std::move(texto_);
    }

    void escrever(std::string& s) const {
        if (texto_.empty()) {
            s += "[]";
            return;
        }
        s += texto_;
        s += ']';
    }

  private:
    std::string texto_;  // sem o ']' final
};

template <class T>
void escrever_json(std::string& s, const ListaEscrita<T>& l) {
    l.escrever(s);
}

template <class T>
std::string texto_json_de(const T& v) {
    std::string s;
    escrever_json(s, v);
    return s;
}

template <class T>
std::string texto_json_de(ListaEscrita<T>&& l) {
    return std::move(l).pronta();
}
