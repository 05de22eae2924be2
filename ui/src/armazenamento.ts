// As quatro chaves que a página guarda. Ler com falha conta como ausente; gravar sem valor
// remove a chave; uma gravação que falha é ignorada.
export type Chave = 'marvu-login-lembrado' | 'marvu-sessao' | 'marvu-aparencia' | 'marvu-avisos-enviado';

export function lerChave(chave: Chave): string | null {
  try {
    return window.localStorage.getItem(chave);
  } catch {
    return null;
  }
}

export function gravarChave(chave: Chave, valor: string | null | undefined): void {
  try {
    if (valor === null || valor === undefined) window.localStorage.removeItem(chave);
    else window.localStorage.setItem(chave, valor);
  } catch {
    // sem armazenamento a página continua, só não lembra
  }
}
