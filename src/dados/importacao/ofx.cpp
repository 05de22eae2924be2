/*
 * Parses OFX text, with or without closing tags on its value fields, into statements with their
 * lines and warnings. etiquetas flattens the text into a list of tags, and Leitor consumes it in
 * order, keeping the open statement, the open transaction and the lines waiting for their
 * statement to close. Lines wait because the ids generated for them need the account code.
 * Unusable transactions become warnings instead of failing the import.
 */
#include "dados/importacao/ofx.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "dados/importacao/palavras.hpp"
#include "dados/importacao/valores_extrato.hpp"

namespace {

// Only ASCII letters change, so the bytes of accented UTF-8 characters pass untouched and no
// locale is involved.
std::string maiusculas(std::string_view t) {
    std::string r(t);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// &amp; &lt; &gt; &quot; &apos; e &#NN;; um "&" que não abre entidade fica como está.
// Espaços e quebras de linha seguidos viram um espaço (memorando em duas linhas).
std::string valor_do_texto(std::string_view t, bool com_entidades = true) {
    static const std::pair<std::string_view, char> entidades[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '&' && com_entidades) {
            bool trocou = false;
            for (auto [nome, letra] : entidades)
                if (t.substr(i).starts_with(nome)) {
                    r += letra;
                    // The loop's own increment covers the last character. Decoded text is not
                    // scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
                    i += nome.size() - 1;
                    trocou = true;
                    break;
                }
            if (!trocou && t.substr(i).starts_with("&#")) {
                auto fim = t.find(';', i);
                // Six positions leave room for four digits at most, as in "&#0038;", which also
                // keeps codigo far from overflow.
                if (fim != std::string_view::npos && fim - i <= 6) {
                    int codigo = 0;
                    bool ok = fim > i + 2;
                    for (std::size_t k = i + 2; k < fim; ++k) {
                        ok = ok && t[k] >= '0' && t[k] <= '9';
                        codigo = codigo * 10 + (t[k] - '0');
                    }
                    // Only printable ASCII is replaced. "&#38;" becomes "&", while "&#233;" stays
                    // as written, because a single char could not hold it in UTF-8.
                    if (ok && codigo >= 32 && codigo < 127) {
                        r += static_cast<char>(codigo);
                        i = fim;
                        trocou = true;
                    }
                }
            }
            if (!trocou) r += '&';
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!r.empty() && r.back() != ' ') r += ' ';
        } else {
            r += c;
        }
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

// Um MEMO que é só um código (só dígitos) não ganha do NAME.
std::string descricao_da_transacao(const std::string& memo, const std::string& nome) {
    // With MEMO "000123" and NAME "PADARIA" the name is used; without a NAME the digits stay, as
    // they are all there is.
    bool codigo = !memo.empty() && memo.find_first_not_of("0123456789") == std::string::npos;
    if (memo.empty() || (codigo && !nome.empty())) return nome;
    return memo;
}

struct Etiqueta {
    std::string nome;  // em maiúsculas
    bool fecha = false;
    std::string valor;
};

// As etiquetas a partir de <OFX>, cada uma com o texto que vem até a próxima.
std::vector<Etiqueta> etiquetas(std::string_view t, std::size_t inicio) {
    std::vector<Etiqueta> lista;
    std::size_t i = inicio;
    while ((i = t.find('<', i)) != std::string_view::npos) {
        auto fim = t.find('>', i);
        if (fim == std::string_view::npos) break;
        std::string_view dentro = t.substr(i + 1, fim - i - 1);
        auto proxima = t.find('<', fim);
        std::string_view texto = t.substr(fim + 1, proxima == std::string_view::npos
                                                       ? std::string_view::npos
                                                       : proxima - fim - 1);
        // Advanced before any continue, so a skipped tag is not found again.
        i = fim + 1;
        if (dentro.empty() || dentro[0] == '?' || dentro[0] == '!') continue;
        Etiqueta e;
        e.fecha = dentro[0] == '/';
        if (e.fecha) dentro.remove_prefix(1);
        if (dentro.ends_with('/')) dentro.remove_suffix(1);
        e.nome = maiusculas(dentro.substr(0, dentro.find_first_of(" \t\r\n")));
        e.valor = valor_do_texto(texto);
        // <NAME><![CDATA[LOJA <X>]]>: o texto é o de dentro, como está.
        auto depois = t.find_first_not_of(" \t\r\n", fim + 1);
        if (depois != std::string_view::npos && t.substr(depois).starts_with("<![CDATA[")) {
            // 9 is the length of "<![CDATA[". Resuming after "]]>" keeps a "<X>" inside the text
            // from being read as a tag. With no terminator, the value read above stands.
            auto fecha = t.find("]]>", depois + 9);
            if (fecha != std::string_view::npos) {
                e.valor = valor_do_texto(t.substr(depois + 9, fecha - depois - 9), false);
                i = fecha + 3;
            }
        }
        lista.push_back(std::move(e));
    }
    return lista;
}

using Campos = std::map<std::string, std::string>;

class Leitor {
  public:
    // A tag with text is a field; one without is a container or an empty field. Fields go to the
    // open transaction if there is one, so an ACCTID inside a STMTTRN, such as a transfer's other
    // account, does not replace the statement's own.
    void abrir(const Etiqueta& e) {
        if (!e.valor.empty()) {
            (transacao_ ? *transacao_ : conta_)[e.nome] = e.valor;
            return;
        }
        if (e.nome == "STMTTRN") transacao_ = Campos{};
        if (e.nome == "STMTRS" || e.nome == "CCSTMTRS") {
            // Closes a previous statement left open; conta_.clear() then drops values gathered
            // before this one began, such as those of the sign-on block.
            fechar_extrato();
            extrato_ = Extrato{};
            extrato_->tipo = e.nome == "CCSTMTRS" ? "cartao" : "banco";
            conta_.clear();
        }
    }

    void fechar(const Etiqueta& e) {
        if (e.nome == "STMTTRN" && transacao_) {
            fechar_transacao(*transacao_);
            transacao_.reset();
        }
        if (e.nome == "STMTRS" || e.nome == "CCSTMTRS") fechar_extrato();
    }

    LeituraExtrato terminar() && {
        // For text that ends without its closing tags. The transaction goes first, because
        // fechar_extrato is what collects its line.
        if (transacao_) fechar_transacao(*transacao_);
        fechar_extrato();
        leitura_.formato = "ofx";
        return std::move(leitura_);
    }

  private:
    void fechar_transacao(const Campos& c) {
        // A transaction outside any statement still gets one, with the default type.
        if (!extrato_) extrato_ = Extrato{};
        auto campo = [&](const char* nome) {
            auto it = c.find(nome);
            return it == c.end() ? std::string() : it->second;
        };
        std::string fitid = campo("FITID");
        std::string descricao = descricao_da_transacao(campo("MEMO"), campo("NAME"));
        std::string nome = "Transação " + (fitid.empty() ? citar(descricao) : cortar(fitid)) +
                           " ignorada: ";
        auto valor = ler_valor_extrato(campo("TRNAMT"));
        std::string data_txt = campo("DTPOSTED").empty() ? campo("DTUSER") : campo("DTPOSTED");
        auto data = ler_data_extrato(data_txt);
        if (!valor) return aviso(nome + "valor ilegível (" + citar(campo("TRNAMT")) + ").");
        if (!data) return aviso(nome + "data ilegível (" + citar(data_txt) + ").");
        if (e_linha_de_saldo(descricao))
            return aviso(nome + "saldo, não é movimento (" + citar(descricao) + ").");
        if (*valor == 0) return aviso(nome + "valor zero.");
        LinhaExtrato linha;
        linha.data = *data;
        linha.descricao = descricao_do_extrato(descricao);
        linha.valor = *valor;
        linha.id_externo = fitid;
        pendentes_.push_back(std::move(linha));
    }

    void fechar_extrato() {
        // Makes a second close harmless, as when terminar runs after the closing tag.
        if (!extrato_) return;
        auto campo = [&](const char* nome) -> std::optional<std::string> {
            auto it = conta_.find(nome);
            if (it == conta_.end()) return std::nullopt;
            return it->second;
        };
        extrato_->conta_externa = campo("ACCTID").value_or("");
        if (auto moeda = campo("CURDEF"); moeda && maiusculas(*moeda) != "BRL")
            aviso("O extrato da conta " + citar(extrato_->conta_externa) + " está em " +
                  citar(*moeda) + ", não em reais: os valores entram como estão no arquivo.");
        if (auto d = campo("DTSTART")) extrato_->inicio = ler_data_extrato(*d);
        if (auto d = campo("DTEND")) extrato_->fim = ler_data_extrato(*d);
        std::map<std::string, int> repetidas;
        for (auto& linha : pendentes_) {
            if (extrato_->tipo == "cartao")
                linha.parcela = separar_parcela(linha.descricao, ler_data(linha.data)).parcela;
            if (linha.id_externo.empty()) {
                // Identical lines are numbered to tell them apart: two coffees of the same value
                // on the same day pass 0 and 1 to resumo_da_linha. The count follows file order,
                // so reading the same text again passes the same numbers. The separator keeps
                // adjacent fields from running together.
                auto chave = linha.data + '\x1f' + std::to_string(linha.valor) + '\x1f' +
                             linha.descricao;
                linha.id_externo =
                    resumo_da_linha(extrato_->conta_externa, linha, repetidas[chave]++);
            }
            extrato_->linhas.push_back(std::move(linha));
        }
        pendentes_.clear();
        leitura_.extratos.push_back(std::move(*extrato_));
        // A moved-from optional still holds a value, so without reset the next close would push an
        // emptied statement.
        extrato_.reset();
        conta_.clear();
    }

    void aviso(std::string texto) { leitura_.avisos.push_back(std::move(texto)); }

    LeituraExtrato leitura_;
    std::optional<Extrato> extrato_;
    std::optional<Campos> transacao_;
    std::vector<LinhaExtrato> pendentes_;
    Campos conta_;
};

}  // namespace

Resultado<LeituraExtrato> ler_ofx(std::string_view texto) {
    // npos is the largest value, so min picks whichever spelling exists and yields npos only when
    // neither does.
    auto inicio = std::min(texto.find("<OFX"), texto.find("<ofx"));
    if (inicio == std::string_view::npos) return falha("Este arquivo não é um extrato OFX.");
    Leitor leitor;
    for (const auto& e : etiquetas(texto, inicio)) {
        if (e.fecha) leitor.fechar(e);
        else leitor.abrir(e);
    }
    auto leitura = std::move(leitor).terminar();
    // The limit applies to the sum over all statements in the text.
    std::size_t linhas = 0;
    for (const auto& e : leitura.extratos) linhas += e.linhas.size();
    if (linhas > maximo_linhas_extrato) return falha(mensagem_linhas_demais);
    return leitura;
}
