# Testes da interface no ctest: Vitest (módulos puros) e ponta a ponta (Chromium + executável real,
# com a versão do programa lida dos dados do produto que cmake/pagina.cmake grava).
add_test(NAME ui_unidade COMMAND ${NPM} run --silent test WORKING_DIRECTORY ${UI_DIR})
add_test(NAME ui_ponta_a_ponta COMMAND ${NPM} run --silent e2e WORKING_DIRECTORY ${UI_DIR})
set_tests_properties(ui_unidade PROPERTIES LABELS unidade)
set_tests_properties(ui_ponta_a_ponta PROPERTIES
  LABELS ponta
  ENVIRONMENT "EXECUTAVEL=$<TARGET_FILE:marvu-zazoriza>;CAPTURAS=${CMAKE_BINARY_DIR}/capturas;MARVU_PRODUTO=${UI_PRODUTO}"
  TIMEOUT 900)
