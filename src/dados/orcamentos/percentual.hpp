#pragma once
// Percentual de um gasto sobre o limite com uma casa, arredondado como a página arredonda as
// participações dos relatórios (Number.prototype.toFixed(1) sobre a mesma conta em double).
#include <cstdint>

// gasto × 100 ÷ limite com uma casa; `limite` maior que zero.
double percentual(int64_t gasto, int64_t limite);
