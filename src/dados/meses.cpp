/*
 * Parses, formats and shifts months and dates as plain integers, turning to std::chrono only for
 * arithmetic in days. The parsers check their text and report failure, while the arithmetic
 * functions check no month and expect one from 1 to 12. Shifting a date by months goes through the
 * month version and then clamps the day, and the invoice rule reuses that same shift.
 */
#include "dados/meses.hpp"

#include <chrono>
#include <cstdio>

namespace {

// "+"? seguido de um ou mais dígitos decimais, sem ultrapassar `maximo`.
std::optional<int64_t> ler_numero(std::string_view s, int64_t maximo) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        // Tested after each digit, so v stays small however long the text is; leading zeros are
        // accepted.
        if (v > maximo) return std::nullopt;
    }
    return v;
}

bool bissexto(int64_t a) {
    return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
}

}  // namespace

Resultado<Mes> ler_referencia(std::string_view texto) {
    auto traco = texto.find('-');
    if (traco == std::string_view::npos) return falha(mensagem_referencia_invalida);
    auto ano = ler_numero(texto.substr(0, traco), 9999);
    // The split is at the first dash, so in "2026-3-1" this part is "3-1" and fails on the second
    // dash.
    auto mes = ler_numero(texto.substr(traco + 1), 12);
    if (!ano || !mes || *mes < 1) return falha(mensagem_referencia_invalida);
    return Mes{*ano, static_cast<int>(*mes)};
}

Resultado<Mes> ler_mes(std::string_view texto) {
    // Day 01 exists in every month, so ler_data can check the digits, the dash and the month
    // range. It accepts year 0000, which the next line refuses.
    auto dia = texto.size() == 7 ? ler_data(std::string(texto) + "-01") : std::nullopt;
    if (!dia || dia->ano < 1) return falha(mensagem_mes_invalido);
    return Mes{dia->ano, dia->mes};
}

std::string escrever_referencia(Mes m) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld-%02d", static_cast<long long>(m.ano), m.mes);
    return buf;
}

Resultado<std::string> reescrever_referencia(std::string_view texto) {
    auto m = ler_referencia(texto);
    if (!m) return std::unexpected(m.error());
    return escrever_referencia(*m);
}

Mes somar_meses(Mes m, int64_t n) {
    // Months are counted from year 0 with January as 0: 2026-11 plus 3 is 24312 + 10 + 3 = 24325,
    // which gives year 2027 and month 2.
    int64_t total = m.ano * 12 + (m.mes - 1) + n;
    // Integer division truncates towards zero, so negative totals are rounded down by hand: -1
    // gives year -1, month 12.
    int64_t ano = total >= 0 ? total / 12 : -((-total + 11) / 12);
    return Mes{ano, static_cast<int>(total - ano * 12) + 1};
}

std::optional<Data> ler_data(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    auto digitos = [&](std::size_t ini, std::size_t n) -> std::optional<int> {
        int v = 0;
        for (std::size_t i = ini; i < ini + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return std::nullopt;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    auto a = digitos(0, 4), m = digitos(5, 2), d = digitos(8, 2);
    // The month range is tested before dias_no_mes, which indexes its table with mes - 1.
    if (!a || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > dias_no_mes(*a, *m))
        return std::nullopt;
    return Data{*a, *m, *d};
}

std::string escrever_data(Data d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d", static_cast<long long>(d.ano), d.mes, d.dia);
    return buf;
}

int dias_no_mes(int64_t ano, int mes) {
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mes == 2 && bissexto(ano) ? 29 : dias[mes - 1];
}

Data dia_limitado(Mes m, int64_t dia) {
    int ultimo = dias_no_mes(m.ano, m.mes);
    int d = dia < 1 ? 1 : dia > ultimo ? ultimo : static_cast<int>(dia);
    return Data{m.ano, m.mes, d};
}

Data somar_meses(Data d, int64_t j) {
    // 31 January plus 1 month is the last day of February, and one more month from there does not
    // return to 31, so a series must count j from the original date.
    return dia_limitado(somar_meses(Mes{d.ano, d.mes}, j), d.dia);
}

namespace {

std::chrono::sys_days dia_corrido(Data d) {
    return std::chrono::year_month_day{std::chrono::year{static_cast<int>(d.ano)},
                                       std::chrono::month{static_cast<unsigned>(d.mes)},
                                       std::chrono::day{static_cast<unsigned>(d.dia)}};
}

}  // namespace

Data somar_dias(Data d, int64_t n) {
    std::chrono::year_month_day r{dia_corrido(d) + std::chrono::days{n}};
    return Data{static_cast<int>(r.year()), static_cast<int>(static_cast<unsigned>(r.month())),
                static_cast<int>(static_cast<unsigned>(r.day()))};
}

int64_t dias_entre(Data de, Data ate) {
    return (dia_corrido(ate) - dia_corrido(de)).count();
}

Mes atribuir_fatura(Data d, int64_t fechamento, int64_t vencimento) {
    Mes m{d.ano, d.mes};
    // The closing day itself already belongs to the next invoice. With closing 25 and due 5,
    // 2026-01-25 moves to February here and to March below, because a due day not after the
    // closing day falls in the following month.
    if (d.dia >= fechamento) m = somar_meses(m, 1);
    if (vencimento <= fechamento) m = somar_meses(m, 1);
    return m;
}
