#pragma once
// Arquivos comparados pelo que são no disco, não pelo nome: links físicos e simbólicos, pastas
// por link simbólico e outras grafias do mesmo caminho levam ao mesmo arquivo.
#include <filesystem>

// Os dois caminhos existem e levam ao mesmo arquivo ou pasta.
bool mesmo_arquivo(const std::filesystem::path& a, const std::filesystem::path& b);
// Gravar em `alvo` tocaria em `pasta` ou no que há dentro dela: o alvo fica nela ou numa
// subpasta dela (também um nome que ainda não existe), ou é outro nome de um arquivo dela.
// Na dúvida (a pasta não se deixa ler), sim.
bool toca_a_pasta(const std::filesystem::path& alvo, const std::filesystem::path& pasta);
