#pragma once
// Os tipos de lançamento, como ficam gravados.
inline constexpr const char* tipos_lancamento[] = {"entrada", "saida", "transferencia"};
