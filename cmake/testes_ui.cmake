# Testes da interface no ctest: Vitest (módulos puros) e ponta a ponta (Chromium + executável real).
add_test(NAME ui_unidade COMMAND ${NPM} run --silent test WORKING_DIRECTORY ${UI_DIR})
add_test(NAME ui_ponta_a_ponta COMMAND ${NPM} run --silent e2e WORKING_DIRECTORY ${UI_DIR})
set_tests_properties(ui_unidade PROPERTIES LABELS unidade)
set_tests_properties(ui_ponta_a_ponta PROPERTIES
  LABELS ponta
  ENVIRONMENT "EXECUTAVEL=$<TARGET_FILE:marvu-zazoriza>;CAPTURAS=${CMAKE_BINARY_DIR}/capturas"
  TIMEOUT 900)
