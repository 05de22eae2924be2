set(PAGINA_CPP ${CMAKE_BINARY_DIR}/pagina_embutida.cpp)
set(PAGINA_ARQUIVOS "")
if(EXISTS ${CMAKE_SOURCE_DIR}/ui/dist)
  file(GLOB PAGINA_ARQUIVOS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ui/dist/*)
endif()
add_custom_command(
  OUTPUT ${PAGINA_CPP}
  COMMAND ${CMAKE_COMMAND} "-DSAIDA=${PAGINA_CPP}" "-DARQUIVOS=${PAGINA_ARQUIVOS}" -P ${CMAKE_SOURCE_DIR}/cmake/embutir.cmake
  DEPENDS ${PAGINA_ARQUIVOS} ${CMAKE_SOURCE_DIR}/cmake/embutir.cmake
  COMMENT "Embutindo a interface")
add_library(pagina STATIC ${PAGINA_CPP} src/pagina/politica.cpp)
target_include_directories(pagina PUBLIC src/pagina)
target_compile_definitions(pagina PRIVATE MARVU_SITE="${MARVU_SITE}")
