#pragma once
// Arquivo novo na pasta do arquivo que ele vai substituir. Só toma o lugar do destino quando
// está completo e gravado no disco; até lá o destino fica como estava, e o temporário some
// no destrutor (com os diários que o SQLite abriu ao lado dele) ou, se o processo morrer,
// sozinho (sem nome) ou na partida (com nome, na pasta de dados).
#include <filesystem>
#include <string_view>
#include <utility>

#include "lib/sistema/descritor.hpp"

// Só os nomes que os temporários recebem (".zeviduzo-<16 hex>.tmp"), com ou sem o sufixo do
// diário que o SQLite abre ao lado deles; nunca o diário do zeviduzo.db, de que ele precisa
// para voltar.
bool nome_de_temporario(std::string_view nome);
// Apaga da pasta os temporários que um processo morto no meio de uma cópia deixou.
void apagar_temporarios_esquecidos(const std::filesystem::path& pasta);

class ArquivoTemporario {
  public:
    // Sem nome quando o sistema de arquivos da pasta deixa: uma queda antes de por_no_lugar
    // não deixa nada nela. Senão, com nome aleatório.
    static Resultado<ArquivoTemporario> criar(const std::filesystem::path& pasta);
    // Sempre com nome, para quem precisa de um caminho (o VACUUM INTO).
    static Resultado<ArquivoTemporario> criar_com_nome(const std::filesystem::path& pasta);
    ArquivoTemporario(ArquivoTemporario&& o) noexcept
        : caminho_(std::exchange(o.caminho_, {})), arquivo_(std::move(o.arquivo_)) {}
    ArquivoTemporario(const ArquivoTemporario&) = delete;
    ArquivoTemporario& operator=(const ArquivoTemporario&) = delete;
    ~ArquivoTemporario();

    // Vazio enquanto o arquivo não tem nome.
    const std::filesystem::path& caminho() const { return caminho_; }
    int fd() const { return arquivo_.fd(); }
    // fsync, fecha e põe no lugar do destino. `pasta_dados` é a pasta do programa, onde a
    // partida apaga temporários: quando o destino já existe, o arquivo sem nome ganha ali um
    // nome provisório antes de ir, com rename, para o lugar dele.
    Resultado<void> por_no_lugar(const std::filesystem::path& destino,
                                 const std::filesystem::path& pasta_dados);

  private:
    ArquivoTemporario(std::filesystem::path caminho, Descritor arquivo)
        : caminho_(std::move(caminho)), arquivo_(std::move(arquivo)) {}
    int dar_nome_provisorio(const std::filesystem::path& destino,
                            const std::filesystem::path& pasta_dados);
    std::filesystem::path caminho_;
    Descritor arquivo_;
};
