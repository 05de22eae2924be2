/*
 * Turns a chosen statement, given as a path or as base64 content, into parsed statements carrying
 * their remembered accounts, and registers the import calls. importar_ler fetches the bytes, tries
 * OFX first and falls back to the spreadsheet reader. Memory is consulted at two points: before a
 * spreadsheet is parsed, to supply its columns, and after either format, to supply the accounts.
 * The database is locked only inside completar_com_lembrancas, not while bytes are read or parsed.
 */
#include "dados/importacao/importacao.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sodium.h>

#include "dados/contas/conta_busca.hpp"
#include "dados/importacao/csv.hpp"
#include "dados/importacao/lembrancas.hpp"
#include "dados/importacao/importar.hpp"
#include "dados/importacao/ofx.hpp"
#include "dados/importacao/texto_do_arquivo.hpp"
#include "lib/sistema/caminho.hpp"

namespace {

// Poucos anos de extrato de uma casa cabem em poucos megabytes; um arquivo maior não é um
// extrato e leria por segundos.
constexpr std::uintmax_t tamanho_maximo = 10u << 20;
constexpr const char* mensagem_grande_demais =
    "O arquivo é grande demais para um extrato (máximo de 10 MB). Exporte um período menor.";
constexpr const char* mensagem_nao_e_extrato = "Este arquivo não é um extrato de banco ou de cartão.";

Resultado<std::string> ler_arquivo_do_extrato(const std::string& texto) {
    // The path ends up in system calls that take C strings, where a null would cut it short and
    // name a different file.
    if (texto.find('\0') != std::string::npos) return falha("Caminho inválido.");
    const auto caminho = caminho_utf8(texto);
    std::error_code ec;
    // With an error code, status reports trouble as a type instead of throwing. Links are
    // followed, so a link to a regular file is accepted.
    const auto tipo = std::filesystem::status(caminho, ec).type();
    if (tipo == std::filesystem::file_type::not_found)
        return falha("O arquivo do extrato não foi encontrado.");
    // Só um arquivo comum: um FIFO, um pipe nomeado ou um dispositivo travariam a leitura.
    if (tipo != std::filesystem::file_type::regular)
        return falha("O caminho escolhido não é um arquivo: escolha o arquivo do extrato.");
    auto tamanho = std::filesystem::file_size(caminho, ec);
    // Must come before the size test: on failure file_size returns the largest value, which would
    // be reported as a file that is too big.
    if (ec) return falha("Não foi possível ler o arquivo do extrato.");
    if (tamanho > tamanho_maximo) return falha(mensagem_grande_demais);
    std::ifstream arquivo(caminho, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
    // The iterators read the buffer directly and yield nothing when the open failed, so this test
    // is what separates an unopened file from an empty one.
    if (!arquivo.eof() && arquivo.fail()) return falha("Não foi possível ler o arquivo do extrato.");
    return bytes;
}

// No navegador a página manda os bytes do arquivo escolhido, em base64.
Resultado<std::string> bytes_enviados(const std::string& base64) {
    if (base64.size() / 4 * 3 > tamanho_maximo) return falha(mensagem_grande_demais);
    // Four characters carry three bytes, and the spare 3 keep the buffer ahead of the decoder,
    // which fails when it runs out of room. "TQ==" gets 6 bytes and ends with n = 1, so resize
    // drops the rest.
    std::string bytes(base64.size() / 4 * 3 + 3, '\0');
    std::size_t n = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                          base64.data(), base64.size(), nullptr, &n, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return falha("Não foi possível ler o arquivo do extrato.");
    bytes.resize(n);
    return bytes;
}

// A conta lembrada de cada extrato; numa planilha sem colunas escolhidas, as lembradas da
// conta escolhida.
Resultado<void> completar_com_lembrancas(AppState& estado, int64_t usuario,
                                         std::optional<int64_t> conta_id,
                                         std::optional<ColunasCsv>& colunas,
                                         LeituraExtrato* leitura) {
    auto db = estado.db.travar();
    if (!db) return std::unexpected(db.error());
    if (!leitura) {
        if (colunas || !conta_id) return {};
        // colunas_lembradas looks up by account alone, so the account has to be confirmed for this
        // user first.
        if (auto conta = buscar_conta(**db, usuario, *conta_id); !conta)
            return std::unexpected(conta.error());
        auto lembradas = colunas_lembradas(**db, *conta_id);
        if (!lembradas) return std::unexpected(lembradas.error());
        colunas = *lembradas;
        return {};
    }
    for (auto& e : leitura->extratos) {
        auto conta = conta_lembrada(**db, usuario, e.conta_externa);
        if (!conta) return std::unexpected(conta.error());
        e.conta_id = *conta;
    }
    return {};
}

}  // namespace

Resultado<LeituraExtrato> importar_ler(AppState& estado, int64_t usuario, std::string caminho,
                                       std::optional<ColunasCsv> colunas,
                                       std::optional<int64_t> conta_id,
                                       std::optional<std::string> conteudo,
                                       std::optional<bool> inverter) {
    auto bytes = conteudo ? bytes_enviados(*conteudo) : ler_arquivo_do_extrato(caminho);
    if (!bytes) return std::unexpected(bytes.error());
    // Texto de extrato não tem byte nulo; um executável ou uma imagem têm.
    if (bytes->find('\0') != std::string::npos) return falha(mensagem_nao_e_extrato);
    auto texto = texto_do_extrato(*bytes);
    auto leitura = ler_ofx(texto);
    if (!leitura) {
        // With nullptr only the columns are filled, and colunas is changed in place for the
        // ler_csv call that follows. Columns sent in the request are left alone.
        if (auto r = completar_com_lembrancas(estado, usuario, conta_id, colunas, nullptr); !r)
            return std::unexpected(r.error());
        auto planilha = ler_csv(texto, colunas, inverter);
        if (!planilha) return std::unexpected(planilha.error());
        if (!*planilha) return falha(mensagem_nao_e_extrato);
        leitura = std::move(**planilha);
    }
    if (auto r = completar_com_lembrancas(estado, usuario, conta_id, colunas, &*leitura); !r)
        return std::unexpected(r.error());
    return leitura;
}

// The names are listed in the order of each function's parameters after estado and usuario;
// changing a signature means changing its list.
void registrar_importacao(Registro& registro) {
    registro.com_usuario("importar_ler", &importar_ler,
                         {"caminho", "colunas", "conta_id", "conteudo", "inverter"});
    registro.com_usuario("importar_previa", &importar_previa, {"i"});
    registro.com_usuario("importar_confirmar", &importar_confirmar, {"i"});
}
