#pragma once
// O executável real em modo --navegador numa pasta de dados nova, com um cliente HTTP pronto.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "apoio/pasta.hpp"
#include "ponta/endereco.hpp"
#include "ponta/processo.hpp"

class Ponte : public ::testing::Test {
  protected:
    void SetUp() override {
        // O programa herda umask 0: os modos dos arquivos dele têm de vir dele mesmo.
        mode_t umask_antes = ::umask(0);
        programa = std::make_unique<Processo>(
            std::vector<std::string>{executavel(), "--navegador", "--sem-abrir"},
            std::map<std::string, std::string>{
                {"XDG_DATA_HOME", (pasta.caminho() / "x" / "y").string()}});
        ::umask(umask_antes);
        auto endereco = ler_endereco(*programa);
        ASSERT_TRUE(endereco) << "a ponte não escreveu sua linha";
        porta = endereco->porta;
        chave = endereco->chave;
        cliente = std::make_unique<httplib::Client>("127.0.0.1", porta);
    }

    httplib::Result postar(const std::string& caminho, const std::string& corpo,
                           httplib::Headers cab) {
        return cliente->Post(caminho, cab, corpo, "application/json");
    }
    httplib::Headers com_chave() const { return {{"Authorization", "Bearer " + chave}}; }

    PastaTemporaria pasta;
    std::unique_ptr<Processo> programa;
    std::unique_ptr<httplib::Client> cliente;
    int porta = 0;
    std::string chave;
};
