#include "lib/sistema/arquivo_temporario.hpp"

#include <cerrno>

#include "lib/sistema/aleatorio.hpp"
#include "lib/sistema/arquivo_sem_nome.hpp"
#include "lib/sistema/arquivos_sistema.hpp"
#include "lib/sistema/caminho.hpp"

namespace {
constexpr std::string_view prefixo = ".zeviduzo-";
constexpr std::string_view sufixo = ".tmp";
constexpr std::size_t bytes_sorteados = 8;

// Começa com ponto e não termina em ".db": nunca parece um backup para a retenção.
std::filesystem::path nome_novo(const std::filesystem::path& pasta) {
    return pasta / (std::string(prefixo) + hex_aleatorio(bytes_sorteados) + std::string(sufixo));
}
}  // namespace

bool nome_de_temporario(std::string_view nome) {
    for (std::string_view diario : {"-journal", "-wal", "-shm"})
        if (nome.ends_with(diario)) {
            nome.remove_suffix(diario.size());
            break;
        }
    if (!nome.starts_with(prefixo) || !nome.ends_with(sufixo)) return false;
    nome.remove_prefix(prefixo.size());
    nome.remove_suffix(sufixo.size());
    return nome.size() == 2 * bytes_sorteados &&
           nome.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

void apagar_temporarios_esquecidos(const std::filesystem::path& pasta) {
    std::error_code ec;
    std::filesystem::directory_iterator it(pasta, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        // Nunca remove(): uma pasta com esse nome não é apagada.
        if (nome_de_temporario(texto_utf8(it->path().filename()))) apagar_arquivo(it->path());
}

Resultado<ArquivoTemporario> ArquivoTemporario::criar(const std::filesystem::path& pasta) {
    auto sem_nome = abrir_sem_nome(pasta);
    if (!sem_nome) return std::unexpected(sem_nome.error());
    if (*sem_nome) return ArquivoTemporario({}, std::move(**sem_nome));
    // Sistema de arquivos que não cria arquivo sem nome (um pendrive em FAT): uma queda no
    // meio deixa este nome na pasta, e nada há que o evite ali.
    return criar_com_nome(pasta);
}

Resultado<ArquivoTemporario> ArquivoTemporario::criar_com_nome(const std::filesystem::path& pasta) {
    auto caminho = nome_novo(pasta);
    auto arquivo = abrir_arquivo(caminho, Abertura::novo_para_ler_e_escrever);
    if (!arquivo) return std::unexpected(arquivo.error());
    return ArquivoTemporario(std::move(caminho), std::move(*arquivo));
}

ArquivoTemporario::~ArquivoTemporario() {
    // Fechado antes: no Windows um arquivo aberto não é apagado.
    (void)arquivo_.fechar();
    if (caminho_.empty()) return;
    apagar_arquivo(caminho_);
    // O diário que o SQLite deixa ao lado quando uma gravação no temporário falha (disco
    // cheio), e o -wal de um banco copiado com o dele.
    for (const char* diario : {"-journal", "-wal", "-shm"})
        apagar_arquivo(std::filesystem::path(caminho_) += diario);
}

// Um link nunca substitui um arquivo: com o destino ocupado, o arquivo ganha um nome
// provisório e vai depois, com rename, por cima dele. O provisório fica na pasta de dados,
// onde a partida apaga o que uma queda entre os dois passos deixar; na pasta do destino só
// quando ela está em outro sistema de arquivos, e só ali uma queda nesse instante, entre
// duas chamadas seguidas ao sistema, deixaria um temporário.
int ArquivoTemporario::dar_nome_provisorio(const std::filesystem::path& destino,
                                           const std::filesystem::path& pasta_dados) {
    for (const auto& pasta : {pasta_dados, destino.parent_path()}) {
        auto caminho = nome_novo(pasta);
        int e = dar_nome(fd(), caminho);
        if (e == 0) caminho_ = std::move(caminho);
        if (e != EXDEV) return e;
    }
    return EXDEV;
}

Resultado<void> ArquivoTemporario::por_no_lugar(const std::filesystem::path& destino,
                                                const std::filesystem::path& pasta_dados) {
    if (tem_nulo(destino)) return falha(texto_erro_sistema(EINVAL));
    // Com o conteúdo no disco, o arquivo sem nome pode ganhar o do destino.
    if (int e = gravar_no_disco(arquivo_.fd()); e != 0) return falha(texto_erro_sistema(e));
    if (caminho_.empty()) {
        // Destino livre: o nome final direto, sem nenhum instante com um nome a mais.
        int e = dar_nome(arquivo_.fd(), destino);
        // Uma pasta no destino é recusada como o rename a recusaria; sem isso, a que contém
        // a pasta de dados responderia "Directory not empty".
        std::error_code ec;
        if (e == EEXIST &&
            std::filesystem::is_directory(std::filesystem::symlink_status(destino, ec)))
            e = EISDIR;
        if (e == EEXIST) e = dar_nome_provisorio(destino, pasta_dados);
        if (e != 0) return falha(texto_erro_sistema(e));
    }
    if (auto r = arquivo_.fechar(); !r) return r;
    if (!caminho_.empty()) {
        if (int e = trocar_pelo_nome(caminho_, destino); e != 0) return falha(texto_erro_sistema(e));
        caminho_.clear();
    }
    return {};
}
