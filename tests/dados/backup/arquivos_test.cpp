#include <gtest/gtest.h>

#include <optional>

#include "apoio/comandos.hpp"

namespace fs = std::filesystem;

namespace {

// Nenhum usuário entra nestes testes: salvar_texto não precisa de sessão.
using SalvarTexto = TesteComandos;

TEST_F(SalvarTexto, GravaOsBytesComoVieramCriandoOuTruncando) {
    struct Caso {
        const char* nome;
        std::optional<std::string> antes;
        std::string conteudo;
    } casos[] = {
        {"vazio", "conteúdo antigo bem mais longo", ""},
        {"mais-curto", "1234567890\r\n1234567890", "abc"},
        {"novo", std::nullopt,
         "\xEF\xBB\xBF"
         "Descrição;Valor\r\nAção;\"R$ 1,00\"\n\xE2\x82\xAC"},
    };
    for (const auto& c : casos) {
        auto caminho = pasta.caminho() / c.nome;
        if (c.antes) gravar_arquivo(caminho, *c.antes);
        EXPECT_TRUE(ok("salvar_texto", {{"caminho", caminho.string()}, {"conteudo", c.conteudo}})
                        .is_null());
        EXPECT_TRUE(fs::is_regular_file(caminho)) << c.nome;
        EXPECT_EQ(ler_arquivo(caminho), c.conteudo) << c.nome;
    }
}

TEST_F(SalvarTexto, FalhaDoSistemaDeArquivosVemComOTextoDoSistema) {
    struct Caso {
        fs::path caminho;
        const char* mensagem;
    } casos[] = {
        {pasta.caminho(), "Is a directory (os error 21)"},
        {pasta.caminho() / "falta" / "a.csv", "No such file or directory (os error 2)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(erro("salvar_texto", {{"caminho", c.caminho.string()}, {"conteudo", "x"}}),
                  c.mensagem);
}

}  // namespace
