#pragma once
// Serviços de plataforma: o que a página pede ao hospedeiro (seletores de arquivo, caixa de
// mensagem, abrir um endereço, a versão, a pasta de documentos, o diagnóstico da partida). Cada
// um é descrito aqui uma vez, com o registro dos argumentos e o tipo da resposta, e entra no
// contrato ao lado dos comandos; cada hospedeiro (janela, ponte) atende os que sabe fazer.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/contrato/escrever_json.hpp"
#include "lib/contrato/registro.hpp"

inline constexpr const char* tipos_mensagem[] = {"info", "aviso", "erro"};

struct FiltroArquivo {
    static constexpr const char* nome_registro = "FiltroArquivo";
    std::string nome;
    std::vector<std::string> extensoes;  // sem o ponto: "db", "csv"

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("nome", s.nome);
        v("extensoes", s.extensoes);
    }
};

struct SemArgumentos {
    static constexpr const char* nome_registro = "SemArgumentos";
    template <class S, class V>
    static void membros(S&, V&&) {}
};

struct PedidoAbrir {
    static constexpr const char* nome_registro = "PedidoAbrir";
    std::optional<std::string> titulo;
    std::optional<std::vector<FiltroArquivo>> filtros;
    std::optional<bool> pasta;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("titulo", s.titulo);
        v("filtros", s.filtros);
        v("pasta", s.pasta);
    }
};

struct PedidoSalvar {
    static constexpr const char* nome_registro = "PedidoSalvar";
    std::optional<std::string> titulo;
    std::optional<std::string> nome_sugerido;
    std::optional<std::vector<FiltroArquivo>> filtros;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("titulo", s.titulo);
        v("nome_sugerido", s.nome_sugerido);
        v("filtros", s.filtros);
    }
};

struct PedidoMensagem {
    static constexpr const char* nome_registro = "PedidoMensagem";
    std::optional<std::string> titulo;
    std::string texto;
    std::string tipo;
    std::optional<std::vector<std::string>> botoes;  // vazio ou ausente: um só botão "OK"

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("titulo", s.titulo);
        v("texto", s.texto);
        v("tipo", s.tipo, Valores(tipos_mensagem));
        v("botoes", s.botoes);
    }
    static Resultado<void> conferir(const PedidoMensagem& p);
};

struct PedidoUrl {
    static constexpr const char* nome_registro = "PedidoUrl";
    std::string url;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("url", s.url);
    }
};

// Só endereços http ou https, com servidor e sem espaços nem caracteres de controle, vão ao
// navegador do sistema: file:, javascript: ou um caminho de programa nunca. Igual nas duas
// janelas; a recusa é a mensagem que a página mostra.
Resultado<void> conferir_endereco_web(std::string_view url);

struct PedidoDiagnostico {
    static constexpr const char* nome_registro = "PedidoDiagnostico";
    std::string evento;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("evento", s.evento);
    }
    // Vai parar numa linha de stderr lida por scripts: só um nome simples.
    static Resultado<void> conferir(const PedidoDiagnostico& p);
};

// O nome de um serviço com o seu pedido e a sua resposta.
template <class P, class R>
struct Servico {
    const char* nome;
};

inline constexpr Servico<PedidoAbrir, std::optional<std::string>> servico_abrir{"plataforma:abrir"};
inline constexpr Servico<PedidoSalvar, std::optional<std::string>> servico_salvar{
    "plataforma:salvar"};
// O índice do botão apertado, ou null quando a caixa fechou de outro jeito.
inline constexpr Servico<PedidoMensagem, std::optional<int64_t>> servico_mensagem{
    "plataforma:mensagem"};
inline constexpr Servico<PedidoUrl, Nulo> servico_abrir_url{"plataforma:abrir_url"};
inline constexpr Servico<SemArgumentos, std::string> servico_versao{"plataforma:versao"};
inline constexpr Servico<SemArgumentos, std::string> servico_pasta_documentos{
    "plataforma:pasta_documentos"};
inline constexpr Servico<PedidoDiagnostico, Nulo> servico_diagnostico{"plataforma:diagnostico"};

// Todos os serviços no contrato da página.
void descrever_servicos(Registro& registro);

// Entrega a resposta de um serviço: na hora, ou quando o diálogo fecha.
template <class R>
using Concluir = std::function<void(Resultado<R>)>;

// Os serviços que um hospedeiro atende.
class Servicos {
  public:
    template <class P, class R>
    void atender(Servico<P, R> servico, std::function<void(const P&, Concluir<R>)> fazer) {
        tabela_.emplace(servico.nome, [nome = std::string(servico.nome), fazer](const Json& args,
                                                                                Entregar entregar) {
            P pedido{};
            auto lido = ler(pedido, args);
            if (!lido)
                return entregar({Resposta::Situacao::recusa,
                                 "invalid args for command `" + nome + "`: " + lido.error().texto});
            fazer(pedido, [entregar](Resultado<R> r) {
                if (!r) return entregar({Resposta::Situacao::recusa, std::move(r.error().texto)});
                entregar({Resposta::Situacao::ok, texto_json_de(*r)});
            });
        });
    }

    using Entregar = std::function<void(Resposta)>;
    bool contem(std::string_view nome) const { return tabela_.contains(nome); }
    // Lê os argumentos e faz o serviço; a resposta sai em `entregar`, uma vez.
    void fazer(std::string_view nome, const Json& args, Entregar entregar) const;

  private:
    template <class P>
    static Resultado<void> ler(P& pedido, const Json& args) {
        if (auto e = decodificar(args, pedido)) return falha(*e);
        if constexpr (ComConferencia<P>) return P::conferir(pedido);
        return {};
    }

    std::map<std::string, std::function<void(const Json&, Entregar)>, std::less<>> tabela_;
};
