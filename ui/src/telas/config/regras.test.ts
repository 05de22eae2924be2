import { expect, it } from 'vitest';
import { diasDesde, statusBackup } from './regras';

const agora = new Date('2026-03-15T10:00:00');

it.each([
  [null, { aviso: true, texto: 'Você ainda não fez nenhum backup.' }],
  ['2026-03-15', { aviso: false, data: '15/03/2026' }],
  ['2026-03-08', { aviso: false, data: '08/03/2026' }],
  ['2026-03-07', { aviso: true, texto: 'Último backup há 8 dias (07/03/2026).' }],
])('último backup %s', (ultimo, esperado) => expect(statusBackup(ultimo, agora)).toEqual(esperado));

it('dias contados da meia-noite local, arredondados para baixo', () => {
  expect(diasDesde('2026-03-14', new Date('2026-03-15T00:00:01'))).toBe(1);
  expect(diasDesde('2026-03-15', new Date('2026-03-15T23:59:59'))).toBe(0);
});
