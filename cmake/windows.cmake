# As bibliotecas do lado Windows, compiladas das fontes do Debian por
# scripts/windows/bibliotecas.sh em MARVU_BIBLIOTECAS_WINDOWS. Os alvos têm os mesmos nomes
# que o pkg-config dá no Linux, e o resto do projeto não distingue os dois lados.
if(NOT MARVU_BIBLIOTECAS_WINDOWS)
  message(FATAL_ERROR "Falta -DMARVU_BIBLIOTECAS_WINDOWS=<pasta de scripts/windows/bibliotecas.sh>")
endif()
set(BIB ${MARVU_BIBLIOTECAS_WINDOWS})
enable_language(C)

# SQLite: o amálgama com as opções com que o Debian compila a sua (sem extensões carregáveis);
# o FTS5 (o Debian o liga no configure) serve a busca nos lançamentos.
add_library(sqlite3_windows STATIC ${BIB}/sqlite/sqlite3.c)
target_include_directories(sqlite3_windows SYSTEM PUBLIC ${BIB}/sqlite)
target_compile_options(sqlite3_windows PRIVATE -w -O2 -fno-strict-aliasing)
target_compile_definitions(sqlite3_windows PRIVATE
  SQLITE_SECURE_DELETE SQLITE_ENABLE_COLUMN_METADATA SQLITE_ENABLE_DBSTAT_VTAB
  SQLITE_ENABLE_RTREE=1 SQLITE_ENABLE_FTS3 SQLITE_ENABLE_FTS3_PARENTHESIS SQLITE_ENABLE_FTS5
  SQLITE_ENABLE_UNLOCK_NOTIFY SQLITE_OMIT_LOOKASIDE=1 SQLITE_ALLOW_ROWID_IN_VIEW
  SQLITE_ENABLE_UPDATE_DELETE_LIMIT=1 SQLITE_ENABLE_JSON1 SQLITE_LIKE_DOESNT_MATCH_BLOBS
  SQLITE_THREADSAFE=1 SQLITE_USE_URI=1 SQLITE_MAX_SCHEMA_RETRY=25 SQLITE_ENABLE_STMTVTAB
  SQLITE_MAX_VARIABLE_NUMBER=250000 SQLITE_OMIT_LOAD_EXTENSION SQLITE_WIN64=1)
add_library(PkgConfig::SQLITE INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SQLITE INTERFACE sqlite3_windows)

add_library(PkgConfig::SODIUM INTERFACE IMPORTED)
target_include_directories(PkgConfig::SODIUM SYSTEM INTERFACE ${BIB}/include)
target_compile_definitions(PkgConfig::SODIUM INTERFACE SODIUM_STATIC)
target_link_libraries(PkgConfig::SODIUM INTERFACE ${BIB}/lib/libsodium.a advapi32)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${BIB}/include)

add_library(PkgConfig::HTTPLIB INTERFACE IMPORTED)
target_include_directories(PkgConfig::HTTPLIB SYSTEM INTERFACE ${BIB}/include)
target_link_libraries(PkgConfig::HTTPLIB INTERFACE ws2_32)

# GoogleTest da cópia de fontes do Debian (/usr/src/googletest).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Executáveis sem DLLs do mingw ao lado: as bibliotecas do compilador vão dentro.
add_link_options(-static -static-libgcc -static-libstdc++)
# UNICODE: as APIs em UTF-16, nunca as versões na página de código do sistema. Nada do POSIX
# emulado: o que difere de sistema tem o seu arquivo _windows.cpp.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
