#include "navegador/visor_navegador.hpp"

#include <iostream>

#include "lib/sistema/caminho.hpp"
#include "lib/sistema/pastas.hpp"

Servicos VisorNavegador::servicos() {
    Servicos s;
    // Único serviço que a página não consegue fazer sozinha no navegador.
    s.atender(servico_pasta_documentos,
              std::function([](const SemArgumentos&, Concluir<std::string> concluir) {
                  concluir(texto_utf8(pasta_documentos()));
              }));
    return s;
}

void VisorNavegador::mostrar(const std::string& url, std::function<void()>) {
    // A parada vem dos sinais do sistema: o navegador padrão não diz quando fecha.
    std::cout << "Marvu Zazoriza: " << url << std::endl;
    if (abrir_navegador_) abridor_.emplace(url);
}
