/*
 * Splits an instalment marker off a card description in two passes: first a marker announced by
 * "parc", then, failing that, a bare n/m searched from the right. Both passes share the range
 * check and the clean-up of the remaining text, but only the bare form is weighed against the date
 * of the line. When neither finds a marker, the trimmed description comes back with no instalment.
 */
#include "dados/importacao/parcela_na_descricao.hpp"

#include <cstdlib>

#include "dados/lancamentos/parcelas.hpp"
#include "lib/texto.hpp"

namespace {

bool digito(char c) { return c >= '0' && c <= '9'; }

char minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool comeca_com(std::string_view t, std::size_t i, std::string_view palavra) {
    // Needs i <= t.size(), or the unsigned subtraction would wrap around.
    if (t.size() - i < palavra.size()) return false;
    for (std::size_t k = 0; k < palavra.size(); ++k)
        if (minuscula(t[i + k]) != palavra[k]) return false;
    return true;
}

std::optional<ParcelaExtrato> conferida(int64_t n, int64_t m) {
    // 3/10 passes; 0/10, 11/10 and 1/1 do not.
    if (n < 1 || n > m || m < 2 || m > maximo_parcelas) return std::nullopt;
    return ParcelaExtrato{n, m};
}

// Espaços dobrados onde o marcador estava.
std::string sem_o_marcador(std::string_view t, std::size_t de, std::size_t ate) {
    // The added space keeps neighbouring words apart, and the loop below collapses the run: "LOJA
    // 03/10 SP" becomes "LOJA SP".
    std::string compra = aparar(std::string(t.substr(0, de)) + " " + std::string(t.substr(ate)));
    std::string limpa;
    for (char c : compra)
        if (!(c == ' ' && !limpa.empty() && limpa.back() == ' ')) limpa += c;
    return limpa;
}

// Até três dígitos a partir de `i`; avança `i`.
std::optional<int64_t> numero(std::string_view t, std::size_t& i) {
    std::size_t ini = i;
    while (i < t.size() && digito(t[i]) && i - ini < 3) ++i;
    // A fourth digit refuses the number instead of cutting it short: 2026 gives nothing, not 202.
    if (i == ini || (i < t.size() && digito(t[i]))) return std::nullopt;
    return std::stoll(std::string(t.substr(ini, i - ini)));
}

void pular_espacos(std::string_view t, std::size_t& i) {
    while (i < t.size() && t[i] == ' ') ++i;
}

// "PARC 3/10", "Parc. 3 de 10", "Parcela 03 DE 10": anunciado, nunca é data.
std::optional<DescricaoComParcela> anunciada(std::string_view t) {
    for (std::size_t ini = 0; ini < t.size(); ++ini) {
        if ((ini > 0 && t[ini - 1] != ' ') || !comeca_com(t, ini, "parc")) continue;
        std::size_t i = ini + 4;
        if (comeca_com(t, i, "ela")) i += 3;
        else if (i < t.size() && t[i] == '.') ++i;
        pular_espacos(t, i);
        auto n = numero(t, i);
        if (!n) continue;
        pular_espacos(t, i);
        // "de " is matched with its space, but only two characters are skipped; pular_espacos
        // takes the rest.
        if (i < t.size() && t[i] == '/') ++i;
        else if (comeca_com(t, i, "de ")) i += 2;
        else continue;
        pular_espacos(t, i);
        auto m = numero(t, i);
        if (!m || (i < t.size() && t[i] == '/')) continue;
        if (auto p = conferida(*n, *m)) return DescricaoComParcela{sem_o_marcador(t, ini, i), p};
    }
    return std::nullopt;
}

// "05/10" lido como dia e mês, a poucos dias da data da linha (no mesmo ano ou na virada).
bool parece_a_data(int64_t dia, int64_t mes, std::optional<Data> data) {
    if (!data || mes > 12) return false;
    for (int64_t ano : {data->ano - 1, data->ano, data->ano + 1}) {
        if (dia > dias_no_mes(ano, static_cast<int>(mes))) continue;
        Data d{ano, static_cast<int>(mes), static_cast<int>(dia)};
        if (std::abs(dias_entre(d, *data)) <= dias_de_uma_data) return true;
    }
    return false;
}

}  // namespace

DescricaoComParcela separar_parcela(std::string_view t, std::optional<Data> data) {
    if (auto a = anunciada(t)) return *a;
    // Stopping at barra == 0 keeps barra - 1 from wrapping; a slash there has no number before it
    // anyway.
    for (std::size_t barra = t.rfind('/'); barra != std::string_view::npos && barra > 0;
         barra = t.rfind('/', barra - 1)) {
        std::size_t a = barra, b = barra + 1;
        while (a > 0 && digito(t[a - 1]) && barra - a < 3) --a;
        while (b < t.size() && digito(t[b]) && b - barra <= 3) ++b;
        // Both slashes of 12/05/2026 fail here: the right one finds "/" before 05, the left one
        // finds "/" after it.
        bool solto = a < barra && b > barra + 1 &&
                     (a == 0 || (!digito(t[a - 1]) && t[a - 1] != '/')) &&
                     (b == t.size() || (!digito(t[b]) && t[b] != '/'));
        if (!solto) continue;
        int64_t n = std::stoll(std::string(t.substr(a, barra - a)));
        int64_t m = std::stoll(std::string(t.substr(barra + 1, b - barra - 1)));
        auto p = conferida(n, m);
        // On a line dated 07/10, 05/10 is two days away and is skipped; on one dated 20/11 it is
        // instalment 5 of 10. A skipped candidate does not end the search, which goes on to the
        // next slash to the left.
        if (!p || parece_a_data(n, m, data)) continue;
        return {sem_o_marcador(t, a, b), p};
    }
    return {aparar(t), std::nullopt};
}
