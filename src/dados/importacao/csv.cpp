#include "dados/importacao/csv.hpp"

#include <array>
#include <map>
#include <string>
#include <vector>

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
        campo.clear();
        linhas.push_back(std::move(atual));
        atual.clear();
        algo = false;
    };
    for (std::size_t i = 0; i < t.size() && linhas.size() < maximo_linhas; ++i) {
        char c = t[i];
        if (aspas) {
            if (c == '"' && i + 1 < t.size() && t[i + 1] == '"') campo += '"', ++i;
            else if (c == '"') aspas = false;
            else campo += c;
        } else if (c == '"') {
            aspas = true;
            algo = true;
        } else if (c == sep) {
            atual.push_back(std::move(campo));
            campo.clear();
            algo = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
            if (algo || !campo.empty()) fechar_linha();
        } else {
            campo += c;
            algo = true;
        }
    }
    if ((algo || !campo.empty()) && linhas.size() < maximo_linhas) fechar_linha();
    return linhas;
}

// O separador que dá o mesmo número de colunas (mais de uma) nas primeiras linhas; ";" antes,
// porque numa planilha brasileira a vírgula costuma ser a dos centavos.
std::optional<char> descobrir_separador(std::string_view t) {
    for (char sep : {';', '\t', ','}) {
        auto amostra = dividir(t, sep, 10);
        if (amostra.empty() || amostra[0].size() < 2) continue;
        bool iguais = true;
        for (const auto& l : amostra) iguais = iguais && l.size() == amostra[0].size();
        if (iguais) return sep;
    }
    return std::nullopt;
}

// Minúsculas sem acento, para comparar títulos de colunas.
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
                i += de.size() - 1;
                trocou = true;
                break;
            }
        if (!trocou) r += (t[i] >= 'A' && t[i] <= 'Z') ? static_cast<char>(t[i] - 'A' + 'a') : t[i];
    }
    return r;
}

bool tem_alguma(const std::string& titulo, std::initializer_list<std::string_view> palavras) {
    for (auto p : palavras)
        if (titulo.find(p) != std::string::npos) return true;
    return false;
}

std::optional<ColunasCsv> pelos_titulos(const Linha& cabecalho) {
    std::optional<int64_t> data, descricao, valor, debito, credito;
    for (std::size_t i = 0; i < cabecalho.size(); ++i) {
        auto t = simples(aparar(cabecalho[i]));
        auto marcar = [&](std::optional<int64_t>& coluna) {
            if (!coluna) coluna = static_cast<int64_t>(i);
        };
        if (t.starts_with("data") || t.starts_with("date") || t == "dt") marcar(data);
        else if (tem_alguma(t, {"descri", "histor", "lancamento", "estabelecimento", "memo",
                                "titulo", "title", "detalhe"}))
            marcar(descricao);
        else if (tem_alguma(t, {"debito", "saida"})) marcar(debito);
        else if (tem_alguma(t, {"credito", "entrada"})) marcar(credito);
        else if (tem_alguma(t, {"valor", "amount", "quantia", "montante"})) marcar(valor);
    }
    if (!data || !descricao || (!valor && !debito && !credito)) return std::nullopt;
    if (valor) debito = credito = std::nullopt;
    return ColunasCsv{*data, *descricao, valor, debito, credito};
}

// Sem títulos: a primeira coluna com data, a última com número e, das outras, a de texto
// mais longo.
std::optional<ColunasCsv> pelo_conteudo(const Linha& linha) {
    std::optional<int64_t> data, valor, descricao;
    for (std::size_t i = 0; i < linha.size(); ++i) {
        if (!data && ler_data_extrato(linha[i])) data = static_cast<int64_t>(i);
        else if (ler_valor_extrato(linha[i])) valor = static_cast<int64_t>(i);
    }
    std::size_t maior = 0;
    for (std::size_t i = 0; i < linha.size(); ++i) {
        auto n = static_cast<int64_t>(i);
        if (n != data && n != valor && linha[i].size() >= maior) {
            maior = linha[i].size();
            descricao = n;
        }
    }
    if (!data || !valor || !descricao) return std::nullopt;
    return ColunasCsv{*data, *descricao, valor, std::nullopt, std::nullopt};
}

bool e_cabecalho(const Linha& linha) {
    for (const auto& c : linha)
        if (ler_data_extrato(c)) return false;
    return true;
}

}  // namespace

Resultado<LeituraExtrato> ler_csv(std::string_view texto, std::optional<ColunasCsv> colunas) {
    auto sep = descobrir_separador(texto);
    if (!sep) return falha("Este arquivo não é uma planilha de extrato.");
    auto linhas = dividir(texto, *sep);
    bool com_titulos = e_cabecalho(linhas.at(0));
    std::size_t primeira = com_titulos ? 1 : 0;
    if (!colunas && primeira < linhas.size())
        colunas = com_titulos ? pelos_titulos(linhas[0]) : pelo_conteudo(linhas[0]);
    if (!colunas)
        return falha("Não foi possível reconhecer as colunas de data, descrição e valor desta "
                     "planilha.");
    const auto& c = *colunas;
    if (!c.valor && !c.debito && !c.credito)
        return falha("Escolha a coluna do valor, ou as de débito e crédito.");
    for (auto n : {std::optional(c.data), std::optional(c.descricao), c.valor, c.debito, c.credito})
        if (n && (*n < 0 || *n > 1000)) return falha("Coluna inválida.");

    LeituraExtrato leitura;
    leitura.formato = "csv";
    leitura.cabecalho = com_titulos ? linhas[0] : Linha{};
    leitura.colunas = ColunasCsvUsadas{c};
    Extrato extrato;
    std::map<std::string, int> repetidas;
    for (std::size_t i = primeira; i < linhas.size(); ++i) {
        const auto& l = linhas[i];
        std::string onde = "Linha " + std::to_string(i + 1) + " ignorada: ";
        auto celula = [&](std::optional<int64_t> n) -> std::optional<std::string> {
            if (!n || *n >= static_cast<int64_t>(l.size())) return std::nullopt;
            return aparar(l[static_cast<std::size_t>(*n)]);
        };
        auto data_txt = celula(c.data);
        auto data = data_txt ? ler_data_extrato(*data_txt) : std::nullopt;
        if (!data) {
            leitura.avisos.push_back(onde + "data ilegível (\"" + data_txt.value_or("") + "\").");
            continue;
        }
        std::optional<int64_t> valor;
        if (c.valor) {
            if (auto v = celula(c.valor)) valor = ler_valor_extrato(*v);
        } else {
            auto debito = celula(c.debito), credito = celula(c.credito);
            auto d = debito && !debito->empty() ? ler_valor_extrato(*debito) : std::nullopt;
            auto k = credito && !credito->empty() ? ler_valor_extrato(*credito) : std::nullopt;
            if (d || k) valor = (k ? std::abs(*k) : 0) - (d ? std::abs(*d) : 0);
        }
        if (!valor) {
            leitura.avisos.push_back(onde + "valor ilegível.");
            continue;
        }
        LinhaExtrato linha;
        linha.data = *data;
        linha.descricao = descricao_do_extrato(celula(c.descricao).value_or(""));
        linha.valor = *valor;
        auto chave = linha.data + '\x1f' + std::to_string(linha.valor) + '\x1f' + linha.descricao;
        linha.id_externo = resumo_da_linha("", linha, repetidas[chave]++);
        linha.parcela = separar_parcela(linha.descricao).parcela;
        extrato.linhas.push_back(std::move(linha));
    }
    leitura.extratos.push_back(std::move(extrato));
    return leitura;
}
