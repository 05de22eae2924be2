/*
 * Folds descriptions to one plain lowercase form through a shared function, then looks for fixed
 * words in the result. A balance line is recognised by how it begins, a bill payment by a word
 * found anywhere in it.
 */
#include "dados/importacao/palavras.hpp"

#include <utility>

std::string simples(std::string_view t) {
    static const std::pair<std::string_view, char> acentos[] = {
        {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ã", 'a'}, {"é", 'e'}, {"ê", 'e'}, {"í", 'i'},
        {"ó", 'o'}, {"ô", 'o'}, {"õ", 'o'}, {"ú", 'u'}, {"ç", 'c'}, {"Á", 'a'}, {"É", 'e'},
        {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ç", 'c'}, {"Ã", 'a'}, {"Õ", 'o'}, {"Ê", 'e'}};
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        bool trocou = false;
        for (auto [de, para] : acentos)
            if (t.substr(i).starts_with(de)) {
                r += para;
                // An accented letter takes two bytes in UTF-8. The loop's own ++i steps over the
                // last one, so only size - 1 is added here.
                i += de.size() - 1;
                trocou = true;
                break;
            }
        if (!trocou) r += (t[i] >= 'A' && t[i] <= 'Z') ? static_cast<char>(t[i] - 'A' + 'a') : t[i];
    }
    return r;
}

bool e_linha_de_saldo(std::string_view descricao) {
    std::string juntas;
    for (char c : simples(descricao))
        if (c != ' ' && c != '\t') juntas += c;
    // Tested only at the start, so a purchase that mentions "saldo" later on is not taken for a
    // balance.
    return juntas.starts_with("saldo");
}

bool e_pagamento_de_fatura(std::string_view descricao) {
    auto t = simples(descricao);
    for (std::string_view p : {"pagamento", "pagto", "pgto", "pag fat"})
        if (t.find(p) != std::string::npos) return true;
    return false;
}
