# Constrói a interface (ui/, via npm) e embute ui/dist/* no executável.
find_program(NPM npm REQUIRED)
find_program(NODE node REQUIRED)
set(UI_DIR ${CMAKE_SOURCE_DIR}/ui)
file(GLOB_RECURSE UI_FONTES CONFIGURE_DEPENDS ${UI_DIR}/src/* ${UI_DIR}/ferramentas/*)
set(UI_CONFIG ${UI_DIR}/package.json ${UI_DIR}/package-lock.json ${UI_DIR}/tsconfig.json ${UI_DIR}/construir.mjs)
set(PAGINA_ARQUIVOS ${UI_DIR}/dist/index.html ${UI_DIR}/dist/app.js ${UI_DIR}/dist/styles.css ${UI_DIR}/dist/logo.png)
# Os tipos dos comandos (ui/gerado/contrato.ts) saem do registro nativo; o arquivo só muda quando
# o contrato muda, e só então a interface é reconstruída. Fica fora de ui/src: um arquivo novo
# nas pastas da lista acima faria a compilação seguinte reconfigurar e religar o executável.
set(UI_CONTRATO ${UI_DIR}/gerado/contrato.ts)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/contrato.json ${UI_CONTRATO}
  COMMAND marvu-contrato ${CMAKE_BINARY_DIR}/contrato.json
  COMMAND ${NODE} ${UI_DIR}/ferramentas/contrato.mjs ${CMAKE_BINARY_DIR}/contrato.json ${UI_CONTRATO}
  DEPENDS marvu-contrato ${UI_DIR}/ferramentas/contrato.mjs
  COMMENT "Gerando os tipos dos comandos (ui/gerado/contrato.ts)"
  VERBATIM)
add_custom_command(
  OUTPUT ${PAGINA_ARQUIVOS}
  COMMAND ${CMAKE_COMMAND} -E env MARVU_SITE=${MARVU_SITE} MARVU_EMPRESA=${MARVU_EMPRESA} MARVU_CNPJ=${MARVU_CNPJ}
          MARVU_EMAIL=${MARVU_EMAIL} MARVU_TELEFONE=${MARVU_TELEFONE} MARVU_WHATSAPP=${MARVU_WHATSAPP}
          ${NPM} run --silent build
  WORKING_DIRECTORY ${UI_DIR}
  DEPENDS ${UI_FONTES} ${UI_CONFIG} ${UI_CONTRATO}
  COMMENT "Construindo a interface (ui/dist)"
  VERBATIM)

set(PAGINA_CPP ${CMAKE_BINARY_DIR}/pagina_embutida.cpp)
add_custom_command(
  OUTPUT ${PAGINA_CPP}
  COMMAND ${CMAKE_COMMAND} "-DSAIDA=${PAGINA_CPP}" "-DARQUIVOS=${PAGINA_ARQUIVOS}" -P ${CMAKE_SOURCE_DIR}/cmake/embutir.cmake
  DEPENDS ${PAGINA_ARQUIVOS} ${CMAKE_SOURCE_DIR}/cmake/embutir.cmake
  COMMENT "Embutindo a interface"
  VERBATIM)
add_library(pagina STATIC ${PAGINA_CPP} src/pagina/politica.cpp)
target_include_directories(pagina PUBLIC src)
target_compile_definitions(pagina PRIVATE MARVU_SITE="${MARVU_SITE}")
