#include "dados/backup/exportacao.hpp"


#include "dados/backup/candidato.hpp"
#include "lib/sistema/arquivo_temporario.hpp"
#include "lib/sqlite/config.hpp"
#include "lib/sistema/caminho.hpp"
#include "lib/sistema/identidade.hpp"

Resultado<void> conferir_destino(const std::filesystem::path& destino,
                                 const std::filesystem::path& pasta_dados) {
    if (tem_nulo(destino)) return {};
    std::error_code ec;
    auto alvo = std::filesystem::absolute(destino, ec);
    if (ec) return {};
    if (toca_a_pasta(alvo, pasta_dados)) return falha(mensagem_destino_dos_dados);
    return {};
}

Resultado<void> exportar_banco(const Banco& banco, const std::filesystem::path& pasta_dados,
                               const std::filesystem::path& destino, const std::string& hoje) {
    if (tem_nulo(destino)) return falha(mensagem_caminho_invalido);
    // Absoluto: um nome sem pasta fica na pasta atual.
    std::error_code ec;
    auto alvo = std::filesystem::absolute(destino, ec);
    if (ec) return falha(texto_erro_sistema(ec.value()));
    // Absoluto: um nome começando com "file:" seria lido como URI pelo SQLite.
    auto dados = std::filesystem::absolute(pasta_dados, ec);
    if (ec) return falha(texto_erro_sistema(ec.value()));
    // O backup anterior nesse caminho só é trocado quando o novo estiver completo. Aberto
    // antes do trabalho todo: uma pasta que não existe é recusada já.
    auto copia = ArquivoTemporario::criar(alvo.parent_path());
    if (!copia) return std::unexpected(copia.error());
    // O VACUUM INTO pede um caminho, e um arquivo com nome na pasta escolhida ficaria lá
    // numa queda: o rascunho vai para a pasta de dados, onde a partida apaga o que sobrar.
    auto rascunho = ArquivoTemporario::criar_com_nome(dados);
    if (!rascunho) return std::unexpected(rascunho.error());
    {
        Comando vacuo(banco, "VACUUM INTO ?1");
        vacuo.bind(1, texto_utf8(rascunho->caminho()));
        if (auto r = vacuo.executar(); !r) return r;
    }
    // Um backup só está feito quando o que ficou no disco se lê inteiro.
    if (auto r = conferir_integridade(rascunho->caminho()); !r) return r;
    if (auto r = copiar_tudo(rascunho->fd(), copia->fd()); !r) return r;
    if (auto r = copia->por_no_lugar(alvo, dados); !r) return r;
    return config_set(banco, "ultimo_backup", hoje);
}
