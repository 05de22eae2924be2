#pragma once
// Quanto um gasto já tomou do limite, como a página o mostra: em décimos de ponto percentual,
// arredondado na conta exata (sem double), o empate para cima; e a faixa de cor que isso dá.
#include <cstdint>

// gasto × 100 ÷ limite, em décimos (125 é 12,5 %); `limite` maior que zero e até valor_maximo.
int64_t decimos_percentual(int64_t gasto, int64_t limite);

inline constexpr const char* faixas_orcamento[] = {"ok", "alerta", "estourado"};

// Âmbar a partir de 80 % do limite, vermelho a partir de 100 %, pelo percentual mostrado.
const char* faixa_orcamento(int64_t decimos);
