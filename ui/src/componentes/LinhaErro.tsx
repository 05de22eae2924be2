import { Bloco } from './Bloco';

export function LinhaErro({ msg }: { msg: string }) {
  return msg === '' ? null : <Bloco tipo="erro">{msg}</Bloco>;
}
