#include "dados/importacao/parcela_na_descricao.hpp"

#include "dados/lancamentos/parcelas.hpp"
#include "lib/texto.hpp"

namespace {

bool digito(char c) { return c >= '0' && c <= '9'; }

// "parc", "parc.", "parcela" logo antes do marcador, sem diferença de maiúsculas.
std::size_t inicio_do_anuncio(std::string_view t, std::size_t marcador) {
    std::size_t i = marcador;
    while (i > 0 && t[i - 1] == ' ') --i;
    for (std::string_view palavra : {"parcela", "parc.", "parc"}) {
        if (i < palavra.size()) continue;
        bool igual = true;
        for (std::size_t k = 0; k < palavra.size(); ++k) {
            char c = t[i - palavra.size() + k];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            igual = igual && c == palavra[k];
        }
        std::size_t ini = i - palavra.size();
        if (igual && (ini == 0 || t[ini - 1] == ' ')) return ini;
    }
    return marcador;
}

}  // namespace

DescricaoComParcela separar_parcela(std::string_view t) {
    for (std::size_t barra = t.rfind('/'); barra != std::string_view::npos && barra > 0;
         barra = t.rfind('/', barra - 1)) {
        std::size_t a = barra, b = barra + 1;
        while (a > 0 && digito(t[a - 1]) && barra - a < 3) --a;
        while (b < t.size() && digito(t[b]) && b - barra <= 3) ++b;
        bool solto = a < barra && b > barra + 1 && (a == 0 || (!digito(t[a - 1]) && t[a - 1] != '/')) &&
                     (b == t.size() || (!digito(t[b]) && t[b] != '/'));
        if (!solto) continue;
        int64_t n = std::stoll(std::string(t.substr(a, barra - a)));
        int64_t m = std::stoll(std::string(t.substr(barra + 1, b - barra - 1)));
        if (n < 1 || n > m || m < 2 || m > maximo_parcelas) continue;
        std::size_t ini = inicio_do_anuncio(t, a);
        std::string compra = aparar(std::string(t.substr(0, ini)) + " " + std::string(t.substr(b)));
        // Espaços dobrados onde o marcador estava.
        std::string limpa;
        for (char c : compra)
            if (!(c == ' ' && !limpa.empty() && limpa.back() == ' ')) limpa += c;
        return {limpa, ParcelaExtrato{n, m}};
    }
    return {aparar(t), std::nullopt};
}
