#pragma once
// O que cada sistema faz do seu jeito com arquivos (arquivos_sistema_<sistema>.cpp). Os
// códigos de erro são os de errno (os do Windows são traduzidos para eles).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// O caminho como o sistema o aceita inteiro: no Windows, passado de MAX_PATH, absoluto e com o
// prefixo \\?\ (sem ele a pessoa precisaria ligar os caminhos longos no registro do Windows);
// no Linux, o mesmo caminho.
std::filesystem::path caminho_no_sistema(const std::filesystem::path& caminho);
// Como um arquivo é aberto: só para ler (criado vazio se faltar), ou criado agora (falha se já
// existe) para escrever, ou para ler e escrever.
enum class Abertura { ler, ler_criando, novo_para_escrever, novo_para_ler_e_escrever };
// open(2) com O_CLOEXEC (O_NOINHERIT e binário no Windows); -1 e errno na falha.
int abrir_no_sistema(const std::filesystem::path& caminho, Abertura abertura, int modo);
// close, read e write do descritor; -1 e errno na falha (leitura e escrita), ou o código.
int fechar_no_sistema(int fd);
long ler_no_sistema(int fd, char* destino, unsigned n);
long escrever_no_sistema(int fd, const char* origem, unsigned n);
// Leva ao disco o que foi escrito em `fd` (fsync; FlushFileBuffers). 0 ou o código.
int gravar_no_disco(int fd);
// Põe o arquivo fechado `origem` no lugar de `destino` de uma vez, substituindo-o, e leva o
// nome novo ao disco. 0 ou o código.
int trocar_pelo_nome(const std::filesystem::path& origem, const std::filesystem::path& destino);
// Apaga um arquivo, nunca uma pasta. 0 ou o código (ENOENT quando não existe).
int apagar_arquivo(const std::filesystem::path& caminho);
// Só o dono entra na pasta (0700) ou lê o arquivo (0600), também numa instalação antiga. No
// Windows, a pasta de dados do perfil já é só do usuário, e o arquivo herda dela.
int restringir_ao_dono(const std::filesystem::path& caminho, bool pasta);

// O mesmo arquivo ou pasta para o sistema, por qualquer caminho que leve a ele (links físicos
// ou simbólicos, outra grafia, maiúsculas no Windows): dispositivo e nó no POSIX, volume e
// índice do arquivo no Windows.
struct IdentidadeArquivo {
    uint64_t volume = 0;
    uint64_t indice = 0;
    bool operator==(const IdentidadeArquivo&) const = default;
};
// Nada quando o caminho não existe ou não se deixa ler.
std::optional<IdentidadeArquivo> identidade_arquivo(const std::filesystem::path& caminho);
// O caminho de um arquivo ou pasta existente sem links simbólicos, "." nem "..": o realpath; no
// Windows, o nome final do arquivo aberto. Nada quando não existe.
std::optional<std::filesystem::path> caminho_real(const std::filesystem::path& caminho);
// O caminho como vai numa URI file: do SQLite, antes da codificação: no Linux, o mesmo; no
// Windows, "C:\x" vira "///C:/x", e um caminho longo vai com o prefixo \\?\ e as barras
// invertidas, que o SQLite passa ao sistema como estão.
std::string caminho_para_uri(const std::string& texto);
