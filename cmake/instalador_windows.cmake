# O lado Windows: ícone, manifesto e versão no executável, e o instalador (cpack -G NSIS) com o
# modelo próprio de cmake/NSIS.template.in (por usuário, sem administrador).
set(WINDOWS_DIR ${CMAKE_SOURCE_DIR}/empacotamento/windows)
set(ICONE_ICO ${CMAKE_BINARY_DIR}/marvu-zazoriza.ico)
add_custom_command(
  OUTPUT ${ICONE_ICO}
  COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/empacotamento/icones.mjs ${ICONE_ICO} 16 20 24 32 40 48 64 256
  DEPENDS ${CMAKE_SOURCE_DIR}/empacotamento/icones.mjs ${CMAKE_SOURCE_DIR}/ui/ferramentas/desenho.mjs
  COMMENT "Desenhando o ícone do Windows"
  VERBATIM)
set(MANIFESTO ${WINDOWS_DIR}/marvu-zazoriza.manifest)
configure_file(${WINDOWS_DIR}/marvu-zazoriza.rc.in ${CMAKE_BINARY_DIR}/marvu-zazoriza.rc @ONLY)
enable_language(RC)
target_sources(marvu-zazoriza PRIVATE ${CMAKE_BINARY_DIR}/marvu-zazoriza.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/marvu-zazoriza.rc PROPERTIES
  OBJECT_DEPENDS "${ICONE_ICO};${MANIFESTO}")
# Sem janela de console (a janela é a do navegador) e sem os símbolos de depuração, que
# fariam do instalador dezenas de megabytes.
target_link_options(marvu-zazoriza PRIVATE -mwindows -s)

install(TARGETS marvu-zazoriza RUNTIME DESTINATION .)
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME marvu-zazoriza)
set(CPACK_PACKAGE_VENDOR "${MARVU_EMPRESA}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME marvu-zazoriza-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Marvu Zazoriza")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY com.marvutec.zeviduzo)
set(CPACK_NSIS_PACKAGE_NAME "Marvu Zazoriza")
set(CPACK_NSIS_MUI_ICON ${ICONE_ICO})
set(CPACK_NSIS_MUI_UNIICON ${ICONE_ICO})
set(CPACK_NSIS_URL_INFO_ABOUT "${MARVU_SITE}")
set(CPACK_NSIS_HELP_LINK "${MARVU_WHATSAPP}")
set(CPACK_NSIS_CONTACT "${MARVU_EMAIL}")
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_SOURCE_DIR}/cmake)
include(CPack)
