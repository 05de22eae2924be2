// Windows: sem arquivo que nasce sem nome, o temporário usa um nome desde o início,
// e a partida apaga o que uma queda deixar na pasta de dados.
#include <cerrno>

#include "lib/sistema/arquivo_sem_nome.hpp"

Resultado<std::optional<Descritor>> abrir_sem_nome(const std::filesystem::path&) {
    return std::nullopt;
}

int dar_nome(int, const std::filesystem::path&) {
    return ENOTSUP;
}
