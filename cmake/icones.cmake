# O ícone do programa nos tamanhos do tema hicolor, desenhado por empacotamento/icones.mjs:
# instalado pelo pacote e embutido na janela como recurso GLib, para que a janela mostre o
# mesmo ícone também fora do pacote.
set(MARVU_ID com.marvutec.zeviduzo)
set(ICONE_TAMANHOS 16 22 24 32 48 64 128 256 512)
set(ICONES_DIR ${CMAKE_BINARY_DIR}/icones)
set(ICONES_PNG "")
set(ICONES_RECURSO_ARQUIVOS "")
foreach(t IN LISTS ICONE_TAMANHOS)
  list(APPEND ICONES_PNG ${ICONES_DIR}/${t}x${t}/apps/${MARVU_ID}.png)
  string(APPEND ICONES_RECURSO_ARQUIVOS "    <file>${t}x${t}/apps/${MARVU_ID}.png</file>\n")
endforeach()
add_custom_command(
  OUTPUT ${ICONES_PNG}
  COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/empacotamento/icones.mjs ${ICONES_DIR} ${ICONE_TAMANHOS}
  DEPENDS ${CMAKE_SOURCE_DIR}/empacotamento/icones.mjs ${CMAKE_SOURCE_DIR}/ui/ferramentas/desenho.mjs
  COMMENT "Desenhando os ícones do programa"
  VERBATIM)

# A janela registra este prefixo no tema de ícones (src/janela/gtk/janela.cpp).
set(ICONES_XML ${CMAKE_BINARY_DIR}/icones.gresource.xml)
file(CONFIGURE OUTPUT ${ICONES_XML} CONTENT "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<gresources>
  <gresource prefix=\"/com/marvutec/zeviduzo/icones\">
${ICONES_RECURSO_ARQUIVOS}  </gresource>
</gresources>
")
find_program(GLIB_COMPILE_RESOURCES glib-compile-resources REQUIRED)
set(ICONES_C ${CMAKE_BINARY_DIR}/icones_recurso.c)
add_custom_command(
  OUTPUT ${ICONES_C}
  COMMAND ${GLIB_COMPILE_RESOURCES} --sourcedir=${ICONES_DIR} --generate-source --manual-register
          --internal --c-name marvu_icones --target=${ICONES_C} ${ICONES_XML}
  DEPENDS ${ICONES_XML} ${ICONES_PNG}
  COMMENT "Embutindo os ícones na janela"
  VERBATIM)
enable_language(C)
# Código gerado: os bytes vão numa cadeia longa, que o -Wpedantic reclamaria.
set_source_files_properties(${ICONES_C} PROPERTIES COMPILE_OPTIONS -Wno-overlength-strings)
target_sources(janela PRIVATE ${ICONES_C})
