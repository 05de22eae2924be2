# Constrói a interface (ui/, via npm) e embute a página pronta no executável. Tudo o que a
# construção gera (os tipos do contrato, os dados do produto, a página) fica em
# ${CMAKE_BINARY_DIR}/ui, nunca dentro de ui/.
find_program(NPM npm REQUIRED)
find_program(NODE node REQUIRED)
set(UI_DIR ${CMAKE_SOURCE_DIR}/ui)
set(UI_SAIDA ${CMAKE_BINARY_DIR}/ui)
set(UI_DIST ${UI_SAIDA}/dist)
file(GLOB_RECURSE UI_FONTES CONFIGURE_DEPENDS ${UI_DIR}/src/* ${UI_DIR}/ferramentas/*)
set(UI_CONFIG ${UI_DIR}/package.json ${UI_DIR}/package-lock.json ${UI_DIR}/tsconfig.json ${UI_DIR}/construir.mjs)
if(MARVU_PAGINA_PRONTA)
  # A mesma página já construída (e testada) pelo lado Linux.
  set(UI_DIST ${MARVU_PAGINA_PRONTA})
endif()
# A pasta é embutida inteira (o código vem em pedaços de nomes que só a construção sabe); o
# index.html, escrito por último, marca a pasta como pronta.
set(PAGINA_PRONTA ${UI_DIST}/index.html)

if(NOT MARVU_PAGINA_PRONTA)
# Os dados do produto que a página mostra: a versão do project() e os do fabricante
# (cmake/fabricante.cmake). O arquivo só é regravado quando algum valor muda, e então a página é
# reconstruída; os testes ponta a ponta leem a versão daqui.
function(texto_json saida valor)
  string(REPLACE "\\" "\\\\" valor "${valor}")
  string(REPLACE "\"" "\\\"" valor "${valor}")
  set(${saida} "\"${valor}\"" PARENT_SCOPE)
endfunction()
set(UI_PRODUTO ${UI_SAIDA}/produto.json)
texto_json(versao "${PROJECT_VERSION}")
set(fabricante "")
foreach(campo IN ITEMS site empresa cnpj email telefone whatsapp)
  string(TOUPPER "MARVU_${campo}" variavel)
  texto_json(valor "${${variavel}}")
  list(APPEND fabricante "\"${campo}\": ${valor}")
endforeach()
list(JOIN fabricante ",\n    " fabricante)
file(WRITE ${UI_PRODUTO}.tmp "{\n  \"versao\": ${versao},\n  \"fabricante\": {\n    ${fabricante}\n  }\n}\n")
file(COPY_FILE ${UI_PRODUTO}.tmp ${UI_PRODUTO} ONLY_IF_DIFFERENT)
file(REMOVE ${UI_PRODUTO}.tmp)

# Os tipos dos comandos e dos serviços saem do registro nativo; o arquivo só muda quando o
# contrato muda, e só então a interface é reconstruída. O tsc da compilação usa o tsconfig de ui/
# com o caminho "#gerado/*" apontando para esta pasta.
set(UI_GERADO ${UI_SAIDA}/gerado)
set(UI_CONTRATO ${UI_GERADO}/contrato.ts)
set(UI_TSCONFIG ${UI_SAIDA}/tsconfig.json)
file(CONFIGURE OUTPUT ${UI_TSCONFIG} CONTENT "{
  \"extends\": \"${UI_DIR}/tsconfig.json\",
  \"compilerOptions\": { \"paths\": { \"#gerado/*\": [\"${UI_GERADO}/*\"] } }
}
")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/contrato.json ${UI_CONTRATO}
  COMMAND marvu-contrato ${CMAKE_BINARY_DIR}/contrato.json
  COMMAND ${NODE} ${UI_DIR}/ferramentas/contrato.mjs ${CMAKE_BINARY_DIR}/contrato.json ${UI_CONTRATO}
  DEPENDS marvu-contrato ${UI_DIR}/ferramentas/contrato.mjs
  COMMENT "Gerando os tipos dos comandos e serviços (ui/gerado/contrato.ts)"
  VERBATIM)
add_custom_command(
  OUTPUT ${PAGINA_PRONTA} ${UI_SAIDA}/pedacos.json
  COMMAND ${NODE} ${UI_DIR}/node_modules/typescript/bin/tsc --noEmit -p ${UI_TSCONFIG}
  COMMAND ${NPM} run --silent build -- ${UI_DIST} ${UI_PRODUTO}
  WORKING_DIRECTORY ${UI_DIR}
  DEPENDS ${UI_FONTES} ${UI_CONFIG} ${UI_CONTRATO} ${UI_TSCONFIG} ${UI_PRODUTO}
  COMMENT "Construindo a interface (ui/dist)"
  VERBATIM)

endif()

set(PAGINA_CPP ${CMAKE_BINARY_DIR}/pagina/pagina.cpp)
add_custom_command(
  OUTPUT ${PAGINA_CPP}
  COMMAND ${CMAKE_COMMAND} "-DSAIDA=${PAGINA_CPP}" "-DPASTA=${UI_DIST}" -P ${CMAKE_SOURCE_DIR}/cmake/embutir.cmake
  DEPENDS ${PAGINA_PRONTA} ${CMAKE_SOURCE_DIR}/cmake/embutir.cmake
  COMMENT "Embutindo a interface"
  VERBATIM)
add_library(pagina STATIC ${PAGINA_CPP} src/pagina/politica.cpp)
target_include_directories(pagina PUBLIC src)
target_compile_definitions(pagina PRIVATE MARVU_SITE="${MARVU_SITE}")
