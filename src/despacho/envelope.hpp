#pragma once
// Como uma resposta viaja de volta à página: o código e o corpo HTTP da ponte, e o texto que
// cumpre a promessa da página na janela. O resultado vai movido, sem cópia.
#include <string>

#include "lib/contrato/registro.hpp"

// Texto de quem chama enquanto o programa fecha: nada mais roda.
inline constexpr const char* mensagem_encerrando =
    "O Marvu Zazoriza está fechando; o pedido não foi atendido.";

// 200 resultado, 422 recusa, 404 comando desconhecido, 400 corpo que não é objeto, 503 fechando.
int status_http(Resposta::Situacao situacao);
// O resultado, ou a mensagem como texto JSON.
std::string corpo_http(Resposta&& r);
// {"ok":true,"valor":<resultado>} ou {"ok":false,"erro":"<mensagem>"}.
std::string corpo_janela(Resposta&& r);
