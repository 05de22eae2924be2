// Os nomes de comando que o cliente da interface conhece são exatamente os do registro nativo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "dados/superficie.hpp"
#include "lib/registro.hpp"

namespace {

// Chaves da interface `Comandos` em ui/src/ponte/comandos.ts.
std::set<std::string> nomes_do_cliente() {
    // Starts from this source file's own path and not the working directory, so the source tree
    // has to be present when the test runs.
    const auto arquivo =
        std::filesystem::path(__FILE__).parent_path() / "../ui/src/ponte/comandos.ts";
    std::ifstream entrada(arquivo);
    EXPECT_TRUE(entrada) << arquivo;
    std::stringstream texto;
    texto << entrada.rdbuf();
    const std::string fonte = texto.str();
    const auto inicio = fonte.find("export interface Comandos {");
    EXPECT_NE(inicio, std::string::npos);
    // The first closing brace at the start of a line ends the interface; braces inside it must
    // stay indented.
    const auto fim = fonte.find("\n}", inicio);
    const std::string bloco = fonte.substr(inicio, fim - inicio);

    std::set<std::string> nomes;
    // Matches only names in lower-case letters and underscores, alone at the start of an indented
    // line and followed by their args.
    const std::regex chave(R"(\n\s+([a-z_]+): \{ args:)");
    for (std::sregex_iterator it(bloco.begin(), bloco.end(), chave), f; it != f; ++it)
        nomes.insert((*it)[1]);
    return nomes;
}

TEST(ComandosInterface, ClienteConheceExatamenteOsComandosDoRegistro) {
    Registro registro;
    registrar_comandos(registro);
    const auto nomes = registro.nomes();
    const std::set<std::string> nativos(nomes.begin(), nomes.end());
    const auto cliente = nomes_do_cliente();
    // Pins the total as well, so adding or removing a command on both sides still means updating
    // this number.
    EXPECT_EQ(cliente.size(), 32u);
    EXPECT_EQ(cliente, nativos);
}

}  // namespace
