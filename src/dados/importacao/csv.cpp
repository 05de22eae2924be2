/*
 * Turns spreadsheet text into one statement in stages that feed each other: a sample of 40 rows
 * settles the separator and the table's start, the whole text is split with that separator,
 * columns are mapped by title or content, and each row is then typed. A row that can't be typed
 * becomes a warning and reading goes on, while invalid columns or too many rows stop it. Signs are
 * judged over all accepted rows together, and ids come last because the signed value is part of
 * what they are computed from.
 */
#include "dados/importacao/csv.hpp"

#include <map>
#include <string>
#include <vector>

#include "dados/importacao/palavras.hpp"
#include "dados/importacao/valores_extrato.hpp"
#include "lib/texto.hpp"

namespace {

using Linha = std::vector<std::string>;

// Campos entre aspas podem ter o separador, aspas dobradas e quebras de linha.
std::vector<Linha> dividir(std::string_view t, char sep, std::size_t maximo_linhas = SIZE_MAX) {
    std::vector<Linha> linhas;
    Linha atual;
    std::string campo;
    bool aspas = false, algo = false;
    auto fechar_linha = [&] {
        atual.push_back(std::move(campo));
        // A moved-from string or vector has no promised content, so each is cleared before it is
        // used again.
        campo.clear();
        linhas.push_back(std::move(atual));
        atual.clear();
        algo = false;
    };
    for (std::size_t i = 0; i < t.size() && linhas.size() < maximo_linhas; ++i) {
        char c = t[i];
        if (aspas) {
            // Within quotes, two quotes in a row stand for one: "a ""b"" c" reads as a "b" c.
            if (c == '"' && i + 1 < t.size() && t[i + 1] == '"') campo += '"', ++i;
            else if (c == '"') aspas = false;
            else campo += c;
        } else if (c == '"') {
            aspas = true;
            // Keeps a row whose only field is an empty quoted one; by content alone it would pass
            // for a blank line.
            algo = true;
        } else if (c == sep) {
            atual.push_back(std::move(campo));
            campo.clear();
            algo = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
            // Blank lines are dropped here, so they don't break the run of equal widths that marks
            // a table.
            if (algo || !campo.empty()) fechar_linha();
        } else {
            campo += c;
            algo = true;
        }
    }
    if ((algo || !campo.empty()) && linhas.size() < maximo_linhas) fechar_linha();
    return linhas;
}

// Onde a tabela começa: a primeira linha (de duas colunas ou mais) cujas seguintes têm, quase
// todas, o mesmo número de colunas; o resumo antes do título (conta, período, saldo) fica de
// fora.
std::optional<std::size_t> inicio_da_tabela(const std::vector<Linha>& amostra) {
    for (std::size_t h = 0; h < amostra.size(); ++h) {
        auto largura = amostra[h].size();
        if (largura < 2) continue;
        std::size_t seguintes = 0, iguais = 0;
        for (std::size_t k = h + 1; k < amostra.size() && seguintes < 10; ++k, ++seguintes)
            iguais += amostra[k].size() == largura;
        bool proxima_igual = h + 1 == amostra.size() || amostra[h + 1].size() == largura;
        // At least 80% of up to ten following rows must match: 8 of 10 passes (40 >= 40), 7 of 10
        // does not (35 < 40). The very next row must match too, unless there is none, so a lone
        // row with two columns still counts as a table.
        if (proxima_igual && iguais * 5 >= seguintes * 4) return h;
    }
    return std::nullopt;
}

struct Tabela {
    char separador;
    std::size_t inicio;
};

// O separador julgado pelo título e pelas linhas debaixo dele; ";" antes, porque numa
// planilha brasileira a vírgula costuma ser a dos centavos.
std::optional<Tabela> descobrir_tabela(std::string_view t) {
    // The first separator that yields a table wins, so the order matters: rows like
    // 10/03/2024;Mercado;12,50 also split evenly on the comma, into two wrong columns.
    for (char sep : {';', '\t', ','})
        if (auto h = inicio_da_tabela(dividir(t, sep, 40))) return Tabela{sep, *h};
    return std::nullopt;
}

bool tem_alguma(const std::string& titulo, std::initializer_list<std::string_view> palavras) {
    for (auto p : palavras)
        if (titulo.find(p) != std::string::npos) return true;
    return false;
}

// "Valor (em R$)" ganha de "Valor (em US$)": o valor em moeda de fora só vale sem outro.
bool moeda_de_fora(const std::string& t) { return tem_alguma(t, {"us$", "usd", "u$", "eur", "dolar"}); }

std::optional<ColunasCsv> pelos_titulos(const Linha& cabecalho) {
    std::optional<int64_t> data, descricao, valor, debito, credito, parcela;
    bool valor_de_fora = false;
    for (std::size_t i = 0; i < cabecalho.size(); ++i) {
        auto t = simples(aparar(cabecalho[i]));
        auto n = static_cast<int64_t>(i);
        // The first column that fits a role keeps it; later ones with a similar title are passed
        // over.
        auto marcar = [&](std::optional<int64_t>& coluna) {
            if (!coluna) coluna = n;
        };
        // The order of these tests decides titles that fit several roles: "data lancamento" must
        // stop here, or it would be taken as the description, and "valor debito" must reach the
        // debit test before the value one.
        if (t.starts_with("data") || t.starts_with("date") || t == "dt") marcar(data);
        else if (t.starts_with("parcela") || t.starts_with("installment")) marcar(parcela);
        else if (tem_alguma(t, {"descri", "histor", "lancamento", "estabelecimento", "memo",
                                "titulo", "title", "detalhe"}))
            marcar(descricao);
        else if (tem_alguma(t, {"debito", "saida"})) marcar(debito);
        else if (tem_alguma(t, {"credito", "entrada"})) marcar(credito);
        else if (tem_alguma(t, {"valor", "amount", "quantia", "montante"}) &&
                 (!valor || (valor_de_fora && !moeda_de_fora(t)))) {
            // With "valor (em us$)" in column 3 and "valor (em r$)" in column 4, 3 is taken first
            // and then replaced by 4. Once a local value is held, no later column replaces it.
            valor = n;
            valor_de_fora = moeda_de_fora(t);
        }
    }
    if (!data || !descricao || (!valor && !debito && !credito)) return std::nullopt;
    // A single value column already carries the sign, so debit and credit are discarded and the
    // columns reported back are the ones really used.
    if (valor) debito = credito = std::nullopt;
    return ColunasCsv{*data, *descricao, valor, debito, credito, parcela};
}

// Sem títulos: a primeira coluna com data, a última com número e, das outras, a de texto
// mais longo.
std::optional<ColunasCsv> pelo_conteudo(const Linha& linha) {
    std::optional<int64_t> data, valor, descricao;
    for (std::size_t i = 0; i < linha.size(); ++i) {
        // Once the date is found, later cells are tested only as numbers, and each number replaces
        // the one before.
        if (!data && ler_data_extrato(linha[i])) data = static_cast<int64_t>(i);
        else if (ler_valor_extrato(linha[i])) valor = static_cast<int64_t>(i);
    }
    std::size_t maior = 0;
    for (std::size_t i = 0; i < linha.size(); ++i) {
        auto n = static_cast<int64_t>(i);
        // An empty optional differs from every index, so a missing date or value excludes nothing
        // here. On equal lengths the later column wins.
        if (n != data && n != valor && linha[i].size() >= maior) {
            maior = linha[i].size();
            descricao = n;
        }
    }
    if (!data || !valor || !descricao) return std::nullopt;
    return ColunasCsv{*data, *descricao, valor, std::nullopt, std::nullopt, std::nullopt};
}

// One cell that reads as a date is enough to make the row data instead of titles.
bool e_cabecalho(const Linha& linha) {
    for (const auto& c : linha)
        if (ler_data_extrato(c)) return false;
    return true;
}

std::optional<int64_t> valor_da_linha(const ColunasCsv& c, auto&& celula) {
    if (c.valor) {
        if (auto v = celula(c.valor)) return ler_valor_extrato(*v);
        return std::nullopt;
    }
    auto debito = celula(c.debito), credito = celula(c.credito);
    auto d = debito && !debito->empty() ? ler_valor_extrato(*debito) : std::nullopt;
    auto k = credito && !credito->empty() ? ler_valor_extrato(*credito) : std::nullopt;
    if (!d && !k) return std::nullopt;
    // The column gives the sign, not the cell: a debit of 50,00 or -50,00 is -5000 either way.
    // With both filled, credit 100,00 and debit 30,00 give 7000.
    return (k ? std::abs(*k) : 0) - (d ? std::abs(*d) : 0);
}

// Numa fatura de cartão as compras são as muitas linhas e o pagamento a exceção: com mais
// positivas que negativas e uma negativa que é pagamento (ou nenhuma negativa), as compras
// vieram positivas.
bool compras_positivas(const Extrato& e) {
    std::size_t positivas = 0, negativas = 0;
    bool pagamento = false;
    for (const auto& l : e.linhas) {
        positivas += l.valor > 0;
        negativas += l.valor < 0;
        pagamento = pagamento || (l.valor < 0 && e_pagamento_de_fatura(l.descricao));
    }
    // Twelve positives and one negative payment give true; three positives alone give true, but
    // two alone are too few to tell. Negatives with no payment among them give false.
    return positivas > negativas && (pagamento || (negativas == 0 && positivas >= 3));
}

// As linhas da tabela debaixo do título; as que não são movimento viram aviso, contadas como
// linhas do arquivo (o resumo antes do título incluído).
Resultado<void> ler_linhas(const std::vector<Linha>& linhas, std::size_t primeira,
                           std::size_t antes, const ColunasCsv& c, LeituraExtrato& leitura,
                           Extrato& extrato) {
    // The subtraction can't wrap: the table has at least one row and `primeira` is 0 or 1.
    if (linhas.size() - primeira > maximo_linhas_extrato) return falha(mensagem_linhas_demais);
    for (std::size_t i = primeira; i < linhas.size(); ++i) {
        const auto& l = linhas[i];
        // With 3 summary rows before the table and a title row, the first data row has i = 1 and
        // is reported as 3 + 1 + 1 = 5.
        std::string onde = "Linha " + std::to_string(antes + i + 1) + " ignorada: ";
        auto celula = [&](std::optional<int64_t> n) -> std::optional<std::string> {
            // Rows may be shorter than the title row, so a column past the end counts as absent.
            // Negative indexes were already refused by conferir_colunas.
            if (!n || *n >= static_cast<int64_t>(l.size())) return std::nullopt;
            return aparar(l[static_cast<std::size_t>(*n)]);
        };
        auto data_txt = celula(c.data);
        auto data = data_txt ? ler_data_extrato(*data_txt) : std::nullopt;
        if (!data) {
            leitura.avisos.push_back(onde + "data ilegível (" + citar(data_txt.value_or("")) + ").");
            continue;
        }
        auto valor = valor_da_linha(c, celula);
        if (!valor) {
            leitura.avisos.push_back(onde + "valor ilegível.");
            continue;
        }
        auto descricao = descricao_do_extrato(celula(c.descricao).value_or(""));
        // Tested before the zero value, so a balance row of 0,00 is reported as a balance.
        if (e_linha_de_saldo(descricao)) {
            leitura.avisos.push_back(onde + "saldo, não é movimento (" + citar(descricao) + ").");
            continue;
        }
        if (*valor == 0) {
            leitura.avisos.push_back(onde + "valor zero.");
            continue;
        }
        LinhaExtrato linha;
        linha.data = *data;
        linha.descricao = std::move(descricao);
        linha.valor = *valor;
        auto dia = ler_data(linha.data);
        auto coluna = celula(c.parcela);
        // A filled instalment cell such as 3/10 is given the prefix so that the parser used for
        // descriptions can read it too. Without one, the description itself is searched, with the
        // row's date as a hint.
        linha.parcela = coluna && !coluna->empty()
                            ? separar_parcela("Parcela " + *coluna).parcela
                            : separar_parcela(linha.descricao, dia).parcela;
        extrato.linhas.push_back(std::move(linha));
    }
    return {};
}

// Os ids das linhas, depois dos sinais acertados: a mesma linha dá sempre o mesmo.
void dar_ids(Extrato& e) {
    std::map<std::string, int> repetidas;
    for (auto& linha : e.linhas) {
        auto chave = linha.data + '\x1f' + std::to_string(linha.valor) + '\x1f' + linha.descricao;
        // Two identical rows on one day get orders 0 and 1, hence different ids, and reading the
        // same rows again repeats both.
        linha.id_externo = resumo_da_linha("", linha, repetidas[chave]++);
    }
}

}  // namespace

Resultado<std::optional<LeituraExtrato>> ler_csv(std::string_view texto,
                                                 std::optional<ColunasCsv> colunas,
                                                 std::optional<bool> inverter) {
    auto tabela = descobrir_tabela(texto);
    if (!tabela) return std::nullopt;
    auto linhas = dividir(texto, tabela->separador);
    // The sample is a prefix of the full split, so its start index holds here too. From now on row
    // 0 is the first of the table.
    linhas.erase(linhas.begin(), linhas.begin() + static_cast<std::ptrdiff_t>(tabela->inicio));
    bool com_titulos = e_cabecalho(linhas.at(0));
    std::size_t primeira = com_titulos ? 1 : 0;
    LeituraExtrato leitura;
    leitura.formato = "csv";
    leitura.cabecalho = com_titulos ? linhas[0] : Linha{};
    leitura.amostra.emplace(linhas.begin(),
                            linhas.begin() + static_cast<std::ptrdiff_t>(
                                                 std::min<std::size_t>(linhas.size(), 6)));
    // A table with titles and nothing below them gets no guess, and so returns through the branch
    // without columns.
    if (!colunas && primeira < linhas.size())
        colunas = com_titulos ? pelos_titulos(linhas[0]) : pelo_conteudo(linhas[0]);
    // Sem colunas reconhecidas, a leitura volta sem linhas: a pessoa escolhe na amostra.
    if (!colunas) return leitura;
    // Checked even when guessed, since columns chosen by the person arrive by the same path and
    // are used as indexes below.
    if (auto ok = conferir_colunas(*colunas); !ok) return std::unexpected(ok.error());
    leitura.colunas = ColunasCsvUsadas{*colunas};
    Extrato extrato;
    if (auto ok = ler_linhas(linhas, primeira, tabela->inicio, *colunas, leitura, extrato); !ok)
        return std::unexpected(ok.error());
    // The guess is made just for a single value column, because separate debit and credit columns
    // already fix the sign. An explicit choice overrides both cases.
    leitura.compras_positivas =
        inverter.value_or(colunas->valor.has_value() && compras_positivas(extrato));
    if (leitura.compras_positivas) {
        extrato.tipo = "cartao";
        for (auto& l : extrato.linhas) l.valor = -l.valor;
    }
    dar_ids(extrato);
    leitura.extratos.push_back(std::move(extrato));
    return leitura;
}
