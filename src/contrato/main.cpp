// marvu-contrato <arquivo>: grava a descrição dos comandos e dos serviços de plataforma, de
// onde a compilação da interface gera os tipos TypeScript (ui/ferramentas/contrato.mjs).
#include <fstream>
#include <iostream>

#include "dados/superficie.hpp"
#include "despacho/servicos.hpp"
#include "lib/contrato/registro.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: marvu-contrato <arquivo.json>\n";
        return 2;
    }
    Registro registro;
    registrar_comandos(registro);
    descrever_servicos(registro);
    std::ofstream saida(argv[1]);
    saida << registro.contrato().dump(2) << "\n";
    return saida.good() ? 0 : 1;
}
