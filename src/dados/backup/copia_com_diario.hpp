#pragma once
// Uma cópia do zeviduzo.db feita com o programa aberto traz o trabalho recente no -wal ao
// lado dela. O SQLite só lê um -wal abrindo o banco para gravar, o que mexeria nos arquivos
// escolhidos: os dois são copiados para temporários na pasta de dados (só do dono) e lidos
// de lá; os originais só são lidos.
#include <filesystem>
#include <optional>

#include "dados/backup/candidato.hpp"

// O -wal ao lado de `candidato`, quando há um; recusa quando ele existe mas não é um arquivo
// comum (uma pasta, um FIFO) e não pode ser lido com segurança.
Resultado<std::optional<std::filesystem::path>> diario_ao_lado(
    const std::filesystem::path& candidato);

// `candidato` e `diario` copiados lado a lado num temporário da pasta de dados: aberto pelo
// SQLite, o temporário tem tudo o que foi confirmado. Some com os diários no destrutor.
Resultado<ArquivoTemporario> copiar_com_diario(const std::filesystem::path& candidato,
                                               const std::filesystem::path& diario,
                                               const std::filesystem::path& pasta_dados,
                                               Prazo prazo);
