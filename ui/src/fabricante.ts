// Dados do fabricante que a interface mostra; vêm da compilação, dos mesmos valores do CMake
// que a política de conteúdo e o pacote usam.
interface Fabricante {
  site: string;
  empresa: string;
  cnpj: string;
  email: string;
  telefone: string;
  whatsapp: string;
}
declare const __FABRICANTE__: Fabricante;
declare const __VERSAO__: string;

export const FABRICANTE = __FABRICANTE__;
export const SITE = __FABRICANTE__.site;
// Versão do programa: a do project() no CMakeLists.txt, a mesma do executável e do pacote.
export const VERSAO = __VERSAO__;
