#pragma once
// A libsodium precisa ser iniciada antes do acaso e do Argon2id: é aí que ela escolhe as
// implementações otimizadas para o processador.
void iniciar_cripto();
