# A janela do Windows sob o Wine: um navegador de teste registrado como o Edge recebe a linha de
# comando do programa; o Chromium do Playwright abre a página pelo arquivo que ela indica, e os
# diálogos do Win32 são respondidos pelo teclado (xdotool) numa tela do Xvfb.
add_executable(navegador_teste WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/windows/navegador_teste.cpp)
target_link_options(navegador_teste PRIVATE -municode)

find_program(XDOTOOL xdotool REQUIRED)
add_test(NAME janela_windows
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/com_tela.sh
                 ${NODE} --test ${CMAKE_CURRENT_SOURCE_DIR}/windows/janela.test.mjs)
set_tests_properties(janela_windows PROPERTIES LABELS windows TIMEOUT 300 RUN_SERIAL TRUE
  ENVIRONMENT "WINEDEBUG=-all;MARVU_EXE_WINDOWS=$<TARGET_FILE:marvu-zazoriza>;MARVU_NAVEGADOR_TESTE=$<TARGET_FILE:navegador_teste>;MARVU_PRODUTO=${MARVU_PAGINA_PRONTA}/../produto.json")
