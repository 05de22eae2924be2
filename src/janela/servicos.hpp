#pragma once
// Serviços de plataforma que a página chama pela ponte com nomes "plataforma:*".
#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/decodificar.hpp"
#include "lib/erro.hpp"
#include "lib/json.hpp"

// Entrega a resposta de um serviço: na hora, ou quando o diálogo fecha.
using Concluir = std::function<void(Resultado<Json>)>;
using Servico = std::function<void(const Json& args, Concluir)>;
using Servicos = std::map<std::string, Servico, std::less<>>;

Servicos servicos_plataforma(GtkWindow* janela);

struct Textos {
    std::vector<std::string> itens;
};
struct FiltroArquivo {
    std::string nome;
    Textos extensoes;  // sem o ponto: "db", "csv"
};
struct Filtros {
    std::vector<FiltroArquivo> itens;
};

struct PedidoAbrir {
    std::optional<std::string> titulo;
    std::optional<Filtros> filtros;
    std::optional<bool> pasta;
};
struct PedidoSalvar {
    std::optional<std::string> titulo;
    std::optional<std::string> nome_sugerido;
    std::optional<Filtros> filtros;
};
struct PedidoMensagem {
    std::optional<std::string> titulo;
    std::string texto;
    std::string tipo;              // "info", "aviso" ou "erro"
    std::optional<Textos> botoes;  // vazio ou ausente: um só botão "OK"
};
struct PedidoUrl {
    std::string url;
};
struct PedidoDiagnostico {
    std::string evento;
};
DetalheErro decodificar(const Json& v, FiltroArquivo& destino);
DetalheErro decodificar(const Json& v, Filtros& destino);
DetalheErro decodificar(const Json& v, Textos& destino);
DetalheErro decodificar(const Json& v, PedidoAbrir& destino);
DetalheErro decodificar(const Json& v, PedidoSalvar& destino);
DetalheErro decodificar(const Json& v, PedidoMensagem& destino);
DetalheErro decodificar(const Json& v, PedidoUrl& destino);
DetalheErro decodificar(const Json& v, PedidoDiagnostico& destino);

void escolher_arquivo(GtkWindow* janela, const PedidoAbrir& pedido, Concluir concluir);
void escolher_destino(GtkWindow* janela, const PedidoSalvar& pedido, Concluir concluir);
void mostrar_mensagem(GtkWindow* janela, const PedidoMensagem& pedido, Concluir concluir);
void abrir_url(GtkWindow* janela, const PedidoUrl& pedido, Concluir concluir);

// MARVU_DIAGNOSTICO=1: só então "plataforma:diagnostico" existe.
bool diagnostico_ligado();
// Escreve "marvu-diagnostico: <evento> <ms>" em stderr depois do próximo quadro pintado.
void marcar_diagnostico(GtkWindow* janela, const PedidoDiagnostico& pedido, Concluir concluir);
