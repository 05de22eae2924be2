#include "dados/importacao/importacao.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "dados/importacao/csv.hpp"
#include "dados/importacao/importar.hpp"
#include "dados/importacao/ofx.hpp"
#include "dados/importacao/texto_do_arquivo.hpp"

namespace {

// Um ano de extrato de uma casa cabe em poucos megabytes.
constexpr std::uintmax_t tamanho_maximo = 50u << 20;
constexpr const char* mensagem_nao_e_extrato = "Este arquivo não é um extrato de banco ou de cartão.";

Resultado<std::string> ler_arquivo_do_extrato(const std::string& caminho) {
    if (caminho.find('\0') != std::string::npos) return falha("Caminho inválido.");
    std::error_code ec;
    // Só um arquivo comum: um FIFO ou um dispositivo travariam a leitura.
    if (!std::filesystem::is_regular_file(caminho, ec))
        return falha("O arquivo do extrato não foi encontrado.");
    auto tamanho = std::filesystem::file_size(caminho, ec);
    if (ec) return falha("Não foi possível ler o arquivo do extrato.");
    if (tamanho > tamanho_maximo)
        return falha("O arquivo é grande demais para um extrato (máximo de 50 MB).");
    std::ifstream arquivo(std::filesystem::path(caminho), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
    if (!arquivo.eof() && arquivo.fail()) return falha("Não foi possível ler o arquivo do extrato.");
    // Texto de extrato não tem byte nulo; um executável ou uma imagem têm.
    if (bytes.find('\0') != std::string::npos) return falha(mensagem_nao_e_extrato);
    return bytes;
}

}  // namespace

Resultado<LeituraExtrato> importar_ler(AppState&, int64_t, std::string caminho,
                                       std::optional<ColunasCsv> colunas) {
    auto bytes = ler_arquivo_do_extrato(caminho);
    if (!bytes) return std::unexpected(bytes.error());
    auto texto = texto_do_extrato(*bytes);
    if (auto ofx = ler_ofx(texto)) return ofx;
    auto csv = ler_csv(texto, colunas);
    // Uma planilha cujas colunas não foram reconhecidas diz isso; o resto não é extrato.
    if (!csv && csv.error().texto.starts_with("Este arquivo")) return falha(mensagem_nao_e_extrato);
    return csv;
}

void registrar_importacao(Registro& registro) {
    registro.com_usuario("importar_ler", &importar_ler, {"caminho", "colunas"});
    registro.com_usuario("importar_previa", &importar_previa, {"i"});
    registro.com_usuario("importar_confirmar", &importar_confirmar, {"i"});
}
