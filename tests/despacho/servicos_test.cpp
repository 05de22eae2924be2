// O que o serviço "abrir endereço" deixa chegar ao navegador do sistema, nas duas janelas.
#include "despacho/servicos.hpp"

#include <gtest/gtest.h>

namespace {

// The accepted cases show that scheme case, ports, user names and accented letters are fine. The
// refused ones cover a missing host, other schemes, local paths, spaces, quotes, control
// characters and shell symbols.
TEST(EnderecoWeb, SoHttpOuHttpsComServidorESemNadaQueMudeOComando) {
    struct Caso {
        const char* url;
        bool aceito;
    } casos[] = {
        {"https://marvutec.com.br/ajuda?tela=faturas#pagar", true},
        {"HTTP://Exemplo.com", true},
        {"http://127.0.0.1:8080/", true},
        {"https://usuário@exemplo.com.br/ação", true},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"http://?x", false},
        {"file:///C:/Windows/System32/calc.exe", false},
        {"javascript:alert(1)", false},
        {"C:\\Windows\\notepad.exe", false},
        {"ftp://exemplo.com", false},
        {"httpx://exemplo.com", false},
        {"http://exemplo.com/a b", false},
        {"http://exemplo.com/\"&calc", false},
        {"http://exemplo.com/\n", false},
        {"http://exemplo.com/\x7f", false},
        {"http://exemplo.com/^|", false},
    };
    for (const auto& c : casos) {
        auto r = conferir_endereco_web(c.url);
        EXPECT_EQ(r.has_value(), c.aceito) << c.url;
        // The message is read only when there is an error. An address accepted by mistake has
        // none, and the EXPECT above already reports it, so the loop can go on to the next case.
        if (!c.aceito && !r) {
            EXPECT_EQ(r.error().texto,
                      "Só endereços http ou https podem ser abertos no navegador.");
        }
    }
}

}  // namespace
