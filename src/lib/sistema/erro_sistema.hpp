#pragma once
// O texto que o sistema dá a um código de errno (erro_sistema_<sistema>.cpp).

// A descrição do código, a mesma nos dois sistemas para os que o programa produz.
const char* descricao_erro_sistema(int codigo);
