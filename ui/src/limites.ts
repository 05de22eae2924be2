// Tamanho máximo dos textos livres, os mesmos números que o lado nativo confere
// (src/lib/limites.hpp). O maxLength do navegador conta unidades UTF-16, então um emoji
// ocupa duas: a página nunca deixa passar mais do que o programa aceita.
export const LIMITE_NOME = 120;
export const LIMITE_LOGIN = 60;
export const LIMITE_DESCRICAO = 300;
