#pragma once
// Os bytes de um extrato como texto UTF-8. Bancos declaram um CHARSET e gravam outro: vale o
// que os bytes são, não o que o cabeçalho diz.
#include <string>
#include <string_view>

// Sem BOM; UTF-8 bem formado fica como está, o resto é lido como Windows-1252.
std::string texto_do_extrato(std::string_view bytes);
