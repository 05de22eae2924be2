# Pacote Debian (cpack -G DEB): o executável, a entrada do menu, os ícones, os metadados
# AppStream, o manual e os arquivos de documentação que o Debian pede. As dependências saem do
# próprio executável (dpkg-shlibdeps).
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME marvu-zazoriza)
set(CPACK_PACKAGE_VENDOR "${MARVU_EMPRESA}")
set(CPACK_PACKAGE_CONTACT "${MARVU_EMPRESA} <${MARVU_EMAIL}>")
set(EMPACOTAMENTO ${CMAKE_SOURCE_DIR}/empacotamento)
set(PACOTE_DIR ${CMAKE_BINARY_DIR}/pacote)

configure_file(${EMPACOTAMENTO}/${MARVU_ID}.metainfo.xml.in ${PACOTE_DIR}/${MARVU_ID}.metainfo.xml @ONLY)
configure_file(${EMPACOTAMENTO}/copyright.in ${PACOTE_DIR}/copyright @ONLY)
configure_file(${EMPACOTAMENTO}/changelog.in ${PACOTE_DIR}/changelog @ONLY)

# O Debian quer o manual e o changelog comprimidos ao máximo e sem data no gzip, para que o
# mesmo conteúdo dê sempre os mesmos bytes.
find_program(GZIP gzip REQUIRED)
set(PACOTE_GZ "")
foreach(par IN ITEMS "${EMPACOTAMENTO}/marvu-zazoriza.1|marvu-zazoriza.1.gz"
                     "${PACOTE_DIR}/changelog|changelog.gz")
  string(REPLACE "|" ";" par "${par}")
  list(GET par 0 origem)
  list(GET par 1 destino)
  add_custom_command(
    OUTPUT ${PACOTE_DIR}/${destino}
    COMMAND ${GZIP} -9 -n -c ${origem} > ${PACOTE_DIR}/${destino}
    DEPENDS ${origem}
    VERBATIM)
  list(APPEND PACOTE_GZ ${PACOTE_DIR}/${destino})
endforeach()
add_custom_target(pacote_arquivos ALL DEPENDS ${PACOTE_GZ})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS marvu-zazoriza RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${EMPACOTAMENTO}/${MARVU_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACOTE_DIR}/${MARVU_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(t IN LISTS ICONE_TAMANHOS)
  install(FILES ${ICONES_DIR}/${t}x${t}/apps/${MARVU_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${t}x${t}/apps)
endforeach()
install(FILES ${PACOTE_DIR}/marvu-zazoriza.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PACOTE_DIR}/copyright ${PACOTE_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/marvu-zazoriza)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "controle financeiro pessoal offline")
set(CPACK_PACKAGE_DESCRIPTION "Contas bancárias, carteira e cartões de crédito; entradas, saídas e
transferências; compras parceladas nas faturas do cartão; contas fixas do mês;
relatórios; exportação em CSV; cópias de segurança manuais e automáticas.
Vários usuários podem dividir o mesmo computador, cada um com senha e chave de
recuperação. Nada sai do computador.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MARVU_SITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Os ícones da barra lateral são caracteres que só essa fonte desenha.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-symbola)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
