export function LinhaErro({ msg }: { msg: string }) {
  return msg === '' ? null : <div class="erro">{msg}</div>;
}
