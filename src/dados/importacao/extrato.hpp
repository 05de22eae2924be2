#pragma once
// Um arquivo de extrato lido, antes de virar lançamentos: o que o banco escreveu, com os
// valores em centavos com sinal (entrada positiva, saída negativa) e as datas em AAAA-MM-DD.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dados/importacao/parcela_na_descricao.hpp"
#include "lib/erro.hpp"

// O que toda linha de extrato tem, lida do arquivo ou mandada de volta pela página; `P` é o
// registro da parcela em cada sentido do contrato.
template <class P>
struct CamposDaLinha {
    std::string data;
    std::string descricao;
    int64_t valor = 0;
    // O FITID do banco, ou um resumo estável da linha quando ele falta.
    std::string id_externo;
    std::optional<P> parcela;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("data", s.data);
        v("descricao", s.descricao);
        v("valor", s.valor);
        v("id_externo", s.id_externo);
        v("parcela", s.parcela);
    }
};

struct LinhaExtrato : CamposDaLinha<ParcelaExtrato> {
    static constexpr const char* nome_registro = "LinhaExtrato";
};

struct Extrato {
    static constexpr const char* nome_registro = "Extrato";
    std::string conta_externa;
    std::string tipo = "banco";  // "banco" ou "cartao"
    std::optional<std::string> inicio;
    std::optional<std::string> fim;
    std::vector<LinhaExtrato> linhas;
    // A conta da pessoa lembrada para `conta_externa` na última importação.
    std::optional<int64_t> conta_id;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("conta_externa", s.conta_externa);
        v("tipo", s.tipo);
        v("inicio", s.inicio);
        v("fim", s.fim);
        v("linhas", s.linhas);
        v("conta_id", s.conta_id);
    }
};

// Qual coluna de uma planilha (contando de 0) traz cada coisa: um valor com sinal, ou débito
// e crédito em colunas separadas; e, em planilhas de cartão, a parcela ("3/10").
struct ColunasCsv {
    static constexpr const char* nome_registro = "ColunasCsv";
    int64_t data = 0;
    int64_t descricao = 0;
    std::optional<int64_t> valor;
    std::optional<int64_t> debito;
    std::optional<int64_t> credito;
    std::optional<int64_t> parcela;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("data", s.data);
        v("descricao", s.descricao);
        v("valor", s.valor);
        v("debito", s.debito);
        v("credito", s.credito);
        v("parcela", s.parcela);
    }
};

// A maior coluna que se escolhe: nenhuma planilha de extrato tem mais.
inline constexpr int64_t maior_coluna = 1000;

// As colunas cabem na planilha e trazem um valor; senão, a mensagem.
Resultado<void> conferir_colunas(const ColunasCsv& c);

// As mesmas colunas na resposta: cada sentido do contrato tem o seu registro.
struct ColunasCsvUsadas : ColunasCsv {
    static constexpr const char* nome_registro = "ColunasCsvUsadas";
};

struct LeituraExtrato {
    static constexpr const char* nome_registro = "LeituraExtrato";
    std::string formato;  // "ofx" ou "csv"
    std::vector<Extrato> extratos;
    std::vector<std::string> avisos;
    // Só numa planilha: os títulos das colunas (vazios quando ela não tem) e as colunas usadas,
    // que a pessoa pode trocar e mandar de novo.
    std::optional<std::vector<std::string>> cabecalho;
    std::optional<ColunasCsvUsadas> colunas;
    // Só numa planilha: as primeiras linhas como estão, para a pessoa escolher as colunas.
    std::optional<std::vector<std::vector<std::string>>> amostra;
    // A planilha traz as compras positivas (fatura de cartão): os sinais já vêm trocados
    // para o costume do programa (saída negativa).
    bool compras_positivas = false;

    template <class S, class V>
    static void membros(S& s, V&& v) {
        v("formato", s.formato);
        v("extratos", s.extratos);
        v("avisos", s.avisos);
        v("cabecalho", s.cabecalho);
        v("colunas", s.colunas);
        v("amostra", s.amostra);
        v("compras_positivas", s.compras_positivas);
    }
};

// A descrição aparada e, se passar do limite de um lançamento, cortada nele (sem partir um
// caractere): um memorando enorme não impede a importação.
std::string descricao_do_extrato(std::string_view texto);

// Resumo estável de uma linha sem FITID: a mesma linha do mesmo extrato dá sempre o mesmo,
// e `ordem` separa linhas iguais do mesmo dia.
std::string resumo_da_linha(const std::string& conta_externa, const LinhaExtrato& linha,
                            int ordem);

// Um texto do arquivo para um aviso, só o começo quando é longo: um valor de milhões de
// dígitos não vira um aviso de milhões de caracteres. `citar` o põe entre aspas.
std::string cortar(std::string_view texto);
std::string citar(std::string_view texto);

// Nenhuma casa tem mais linhas que isso em poucos anos de extrato; um arquivo com mais é
// recusado antes de virar resposta.
inline constexpr std::size_t maximo_linhas_extrato = 50000;
inline constexpr const char* mensagem_linhas_demais =
    "O extrato tem linhas demais (máximo de 50.000). Divida o arquivo por período.";
