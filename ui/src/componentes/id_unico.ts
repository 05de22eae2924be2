import { useState } from 'preact/hooks';

let ultimo = 0;

// Id único no documento inteiro. O useId do Preact conta por raiz de desenho, e as caixas do
// navegador são desenhadas numa raiz própria: os ids se repetiriam.
export function useIdUnico(prefixo: string): string {
  const [id] = useState(() => `${prefixo}-${++ultimo}`);
  return id;
}
