/*
 * Parses amounts and dates as text, with no floating point. An amount loses its sign marks from
 * the outside in, then its decimal separator is chosen and the digits are gathered into whole
 * cents. A date is cut into year, month and day by position or by separator, and each layout ends
 * in the same check and output form. Input that does not fit gives an empty result.
 */
#include "dados/importacao/valores_extrato.hpp"

#include "dados/meses.hpp"
#include "lib/texto.hpp"

namespace {

bool digito(char c) { return c >= '0' && c <= '9'; }

// Digits only, one to four of them, so the int cannot overflow and signs or blanks are refused.
std::optional<int> numero(std::string_view t) {
    if (t.empty() || t.size() > 4) return std::nullopt;
    int v = 0;
    for (char c : t) {
        if (!digito(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<std::string> data_de(std::optional<int> a, std::optional<int> m,
                                   std::optional<int> d) {
    if (!a || !m || !d) return std::nullopt;
    char buf[16];
    // With at most four digits per part, the longest text is 14 characters plus the terminator,
    // which fits buf. ler_data then decides whether it is a date.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", *a, *m, *d);
    if (!ler_data(buf)) return std::nullopt;
    return std::string(buf);
}

}  // namespace

std::optional<int64_t> ler_valor_extrato(std::string_view texto) {
    std::string t = aparar(texto);
    bool negativo = false;
    // "10,00 D" (débito, saída) e "10,00C" (crédito, entrada), depois de um número.
    if (t.size() >= 2 && (t.back() == 'D' || t.back() == 'C') &&
        (digito(t[t.size() - 2]) || t[t.size() - 2] == ' ')) {
        negativo = t.back() == 'D';
        t = aparar(std::string_view(t).substr(0, t.size() - 1));
    }
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negativo = negativo != (t.front() == '-');
        t = aparar(std::string_view(t).substr(1));
    }
    if (t.starts_with("R$")) t = aparar(std::string_view(t).substr(2));
    // "(10,00)" e "-(10,00)": o parêntese já diz saída, o sinal junto não a desfaz.
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        negativo = true;
        t = aparar(std::string_view(t).substr(1, t.size() - 2));
    }
    // The sign is looked for again because it may follow the currency: "R$ -7,00" arrives here as
    // "-7,00".
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negativo = negativo != (t.front() == '-');
        t = aparar(std::string_view(t).substr(1));
    }
    // "1.234,56" picks the comma and "12.5" the point; "1.234.567" leaves decimal at 0, so its
    // points are skipped as thousands.
    auto ultimo_ponto = t.rfind('.'), ultima_virgula = t.rfind(',');
    char decimal = 0;
    if (ultimo_ponto != std::string::npos && ultima_virgula != std::string::npos)
        decimal = ultimo_ponto > ultima_virgula ? '.' : ',';
    else if (ultimo_ponto != std::string::npos)
        decimal = t.find('.') == ultimo_ponto ? '.' : 0;
    else if (ultima_virgula != std::string::npos)
        decimal = t.find(',') == ultima_virgula ? ',' : 0;
    std::string inteiros, decimais;
    bool depois = false;
    for (char c : t) {
        if (c == decimal && !depois) {
            depois = true;
        } else if (c == '.' || c == ',' || c == ' ') {
            // Grouping is accepted only before the decimal separator; "1,5 0" is refused.
            if (depois) return std::nullopt;
        } else if (digito(c)) {
            (depois ? decimais : inteiros) += c;
        } else {
            return std::nullopt;
        }
    }
    // Thirteen digits times 100 stays far below the int64_t limit.
    if ((inteiros.empty() && decimais.empty()) || inteiros.size() > 13) return std::nullopt;
    int64_t centavos = 0;
    for (char c : inteiros) centavos = centavos * 10 + (c - '0');
    // Padding to three digits gives tenths, hundredths and the rounding digit: "12.5" reads "500"
    // and gives 1250, "1,005" gives 101. Rounding comes before the sign, so negatives round away
    // from zero in the same way.
    decimais.resize(std::max<std::size_t>(decimais.size(), 3), '0');
    centavos = centavos * 100 + (decimais[0] - '0') * 10 + (decimais[1] - '0');
    if (decimais[2] >= '5') ++centavos;
    return negativo ? -centavos : centavos;
}

std::optional<std::string> ler_data_extrato(std::string_view texto) {
    std::string t = aparar(texto);
    std::string_view v = t;
    // Checking v[4] alone is not enough: in "15/03/26" it is a digit too, and numero("15/0") is
    // what sends that text on to the slash layout.
    if (v.size() >= 8 && digito(v[4]) && numero(v.substr(0, 4)) && numero(v.substr(4, 4)))
        return data_de(numero(v.substr(0, 4)), numero(v.substr(4, 2)), numero(v.substr(6, 2)));
    if (v.size() >= 10 && v[4] == '-' && v[7] == '-')
        return data_de(numero(v.substr(0, 4)), numero(v.substr(5, 2)), numero(v.substr(8, 2)));
    // Dia/mês/ano das planilhas, com "/" ou "-", ano com quatro ou dois dígitos.
    auto p1 = v.find_first_of("/-");
    if (p1 == std::string_view::npos) return std::nullopt;
    // The second separator must equal the first, so "15/03-2026" is refused.
    auto p2 = v.find(v[p1], p1 + 1);
    if (p2 == std::string_view::npos) return std::nullopt;
    auto fim = v.find_first_of(" T", p2 + 1);
    auto ano_txt = v.substr(p2 + 1, fim == std::string_view::npos ? fim : fim - p2 - 1);
    auto ano = numero(ano_txt);
    if (ano && ano_txt.size() == 2) *ano += 2000;
    else if (ano_txt.size() != 4) return std::nullopt;
    return data_de(ano, numero(v.substr(p1 + 1, p2 - p1 - 1)), numero(v.substr(0, p1)));
}
