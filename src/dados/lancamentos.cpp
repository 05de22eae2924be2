#include "lancamentos.hpp"

#include "lancamento_atualizar.hpp"
#include "lancamento_criar.hpp"
#include "lancamento_excluir.hpp"
#include "lancamentos_listar.hpp"

void registrar_lancamentos(Registro& registro) {
    // A criação faz a própria verificação de sessão, pois também serve ao pagamento de fatura.
    registro.livre("lancamento_criar", &criar_lancamento, {"l"});
    registro.com_usuario("lancamentos_listar", &lancamentos_listar, {"f"});
    registro.com_usuario("lancamento_atualizar", &lancamento_atualizar, {"id", "l"});
    registro.com_usuario("lancamento_excluir", &lancamento_excluir, {"id", "todas"});
}
