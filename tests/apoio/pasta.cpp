/*
 * Gives a test its own directory, removed when the object dies, and reads or writes whole files
 * without newline translation.
 */
#include "apoio/pasta.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "lib/sistema/aleatorio.hpp"

PastaTemporaria::PastaTemporaria() {
    // Nome sorteado e create_directory, que falha se a pasta já existe: ninguém a tinha antes.
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        auto caminho = std::filesystem::temp_directory_path() / ("marvu-teste-" + hex_aleatorio(8));
        // A false return means the name was taken, so another is drawn; other errors throw.
        if (std::filesystem::create_directory(caminho)) {
            caminho_ = caminho;
            return;
        }
    }
    throw std::runtime_error("não foi possível criar a pasta temporária");
}

PastaTemporaria::~PastaTemporaria() {
    // With an error code, a failed removal is ignored instead of throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(caminho_, ec);
}

std::string ler_arquivo(const std::filesystem::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    // A file that cannot be opened also yields an empty string.
    return s.str();
}

void gravar_arquivo(const std::filesystem::path& caminho, const std::string& bytes) {
    std::ofstream(caminho, std::ios::binary) << bytes;
}
