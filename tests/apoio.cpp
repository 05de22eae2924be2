/*
 * Gives command tests a temporary folder, whole-file reading and writing, and a fixture that runs
 * commands by name. SetUp opens the state inside the folder and fills the registry, so it has to
 * succeed before the other methods are used. Both `ok` and `erro` go through `chamar` and check
 * how the command ended.
 */
#include "apoio.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dados/superficie.hpp"
#include "lib/semente.hpp"

PastaTemporaria::PastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "marvu-teste-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `modelo` holds the real path only
    // after this call.
    if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp falhou");
    caminho_ = modelo;
}

PastaTemporaria::~PastaTemporaria() {
    // With an error_code, remove_all reports failures there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(caminho_, ec);
}

std::string ler_arquivo(const std::filesystem::path& caminho) {
    // A file that cannot be opened yields an empty string, the same as an empty file.
    std::ifstream f(caminho, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void gravar_arquivo(const std::filesystem::path& caminho, const std::string& bytes) {
    std::ofstream(caminho, std::ios::binary) << bytes;
}

void TesteComandos::SetUp() {
    auto e = iniciar_estado(pasta.caminho() / "dados");
    // Ends SetUp on failure, so the empty result is never dereferenced below.
    ASSERT_TRUE(e) << e.error().texto;
    estado = std::move(*e);
    estado->hoje_fixo = "2026-03-15";
    registrar_comandos(registro);
}

Resposta TesteComandos::chamar(const std::string& nome, const Json& args) {
    return registro.executar(*estado, nome, args);
}

Json TesteComandos::ok(const std::string& nome, const Json& args) {
    auto r = chamar(nome, args);
    EXPECT_EQ(r.situacao, Resposta::Situacao::ok)
        << nome << " " << args.dump() << " -> " << r.valor.dump();
    return r.valor;
}

std::string TesteComandos::erro(const std::string& nome, const Json& args) {
    auto r = chamar(nome, args);
    EXPECT_EQ(r.situacao, Resposta::Situacao::recusa)
        << nome << " " << args.dump() << " -> " << r.valor.dump();
    // Text is returned raw, since dump would wrap it in quotes.
    return r.valor.is_string() ? r.valor.get<std::string>() : r.valor.dump();
}

int64_t TesteComandos::criar_usuario(const std::string& login) {
    auto db = estado->db.travar();
    Comando c(**db,
              "INSERT INTO usuarios (nome, login, senha_hash, recuperacao_hash) VALUES (?1, ?1, "
              "'x', 'x')");
    c.bind(1, login);
    EXPECT_TRUE(c.executar());
    // Read before seeding, whose own inserts could change the last id.
    int64_t id = (*db)->ultimo_id();
    EXPECT_TRUE(seed_new_user(**db, id));
    return id;
}

void TesteComandos::entrar(int64_t usuario) {
    ASSERT_TRUE(definir_usuario(*estado, usuario));
}

int64_t TesteComandos::criar_e_entrar(const std::string& login) {
    int64_t id = criar_usuario(login);
    entrar(id);
    return id;
}
