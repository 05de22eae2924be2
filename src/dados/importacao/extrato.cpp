/*
 * Helpers for statement rows: a repeatable id built from a row's content, text cuts that respect
 * UTF-8, and the check that column choices must pass before they are used as indexes.
 */
#include "dados/importacao/extrato.hpp"

#include <sodium.h>

#include "lib/limites.hpp"
#include "lib/texto.hpp"

std::string resumo_da_linha(const std::string& conta_externa, const LinhaExtrato& linha,
                            int ordem) {
    // The separator keeps neighbouring fields from running together: value 1 with description "23"
    // must not hash like 12 with "3".
    std::string texto = conta_externa + '\x1f' + linha.data + '\x1f' +
                        std::to_string(linha.valor) + '\x1f' + linha.descricao + '\x1f' +
                        std::to_string(ordem);
    unsigned char resumo[16];
    // Hashed without a key, so equal text gives the same id on every run.
    crypto_generichash(resumo, sizeof resumo, reinterpret_cast<const unsigned char*>(texto.data()),
                       texto.size(), nullptr, 0);
    return "resumo:" + em_hex(resumo, sizeof resumo);
}

std::string descricao_do_extrato(std::string_view texto) {
    std::string d = aparar(texto);
    std::size_t caracteres = 0;
    // Continuation bytes (10xxxxxx) aren't counted, so the cut falls where a character begins:
    // "ção" is 3 characters in 5 bytes.
    for (std::size_t i = 0; i < d.size(); ++i)
        if ((static_cast<unsigned char>(d[i]) & 0xC0) != 0x80 && ++caracteres > limite_descricao)
            return aparar(std::string_view(d).substr(0, i));
    return d;
}

Resultado<void> conferir_colunas(const ColunasCsv& c) {
    if (!c.valor && !c.debito && !c.credito)
        return falha("Escolha a coluna do valor, ou as de débito e crédito.");
    // Absent optional columns are skipped; index 0 is valid.
    for (auto n : {std::optional(c.data), std::optional(c.descricao), c.valor, c.debito, c.credito,
                   c.parcela})
        if (n && (*n < 0 || *n > maior_coluna)) return falha("Coluna inválida.");
    return {};
}

std::string cortar(std::string_view texto) {
    constexpr std::size_t limite = 40;
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < texto.size(); ++i)
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80 && ++caracteres > limite)
            return std::string(texto.substr(0, i)) + "…";
    return std::string(texto);
}

std::string citar(std::string_view texto) { return "\"" + cortar(texto) + "\""; }
