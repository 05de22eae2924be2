/*
 * Builds the page's content policy, whose connect-src lists `extra_connect` and then MARVU_SITE,
 * without which compilation stops.
 */
#include "pagina/politica.hpp"

#ifndef MARVU_SITE
#error "MARVU_SITE precisa vir da compilação"
#endif

std::string politica_conteudo(std::string_view extra_connect) {
    return std::string(
               "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; "
               "connect-src ") +
           std::string(extra_connect) + " " + MARVU_SITE;
}
