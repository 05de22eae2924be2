import { expect, it } from 'vitest';
import type { Conta } from '../../ponte/tipos';
import { totalAtivas } from './regras';

it('o total soma só as ativas', () =>
  expect(totalAtivas([{ ativa: true, saldo_atual: 100 }, { ativa: false, saldo_atual: 999 }, { ativa: true, saldo_atual: -30 }] as Conta[])).toBe(70));
