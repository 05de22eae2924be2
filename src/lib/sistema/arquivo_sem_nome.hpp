#pragma once
// Arquivo que nasce sem nome numa pasta e só ganha um quando está completo: se o processo
// morrer antes, o sistema o apaga sozinho e nada fica na pasta. É a parte que cada sistema
// faz do seu jeito (arquivo_sem_nome_<sistema>.cpp); quem não sabe fazer responde "nada" em
// abrir_sem_nome, e o arquivo temporário usa um nome desde o início.
#include <filesystem>
#include <optional>

#include "lib/sistema/descritor.hpp"

// Aberto para leitura e escrita, só do dono (0600); nada se o sistema de arquivos da pasta
// não cria arquivos sem nome.
Resultado<std::optional<Descritor>> abrir_sem_nome(const std::filesystem::path& pasta);
// Dá a `fd` o nome `caminho`, que não pode existir. 0, ou o código do sistema (EEXIST se o
// caminho já existe, EXDEV se fica em outro sistema de arquivos).
int dar_nome(int fd, const std::filesystem::path& caminho);
