#include "dados/faturas/faturas.hpp"

void registrar_faturas(Registro& registro) {
    registro.com_usuario("faturas_listar", &faturas_listar, {"cartao"});
    registro.com_usuario("fatura_itens", &fatura_itens, {"cartao", "referencia"});
    // Livre: a referência é lida antes da verificação de sessão, que fica com a criação.
    registro.livre("fatura_pagar", &fatura_pagar, {"p"});
}
