// Dados do fabricante que a interface mostra; vêm da compilação, dos mesmos valores do CMake
// que a política de conteúdo e o pacote usam.
declare const __SITE__: string;

export const SITE = __SITE__;

// Versão do programa (a do package.json da interface, que o pacote também usa).
declare const __VERSAO__: string;
export const VERSAO = __VERSAO__;
