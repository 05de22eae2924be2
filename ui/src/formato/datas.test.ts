import { describe, expect, test } from 'vitest';
import {
  hoje,
  mesAtual,
  mostrarData,
  primeiroDia,
  referencia,
  rotuloReferencia,
  somarMeses,
  tituloMes,
  ultimoDia,
} from './datas';

describe('aritmética de meses', () => {
  test.each([
    [{ ano: 2026, mes: 1 }, -1, { ano: 2025, mes: 12 }],
    [{ ano: 2026, mes: 12 }, 1, { ano: 2027, mes: 1 }],
    [{ ano: 2026, mes: 3 }, 0, { ano: 2026, mes: 3 }],
    [{ ano: 2026, mes: 3 }, -27, { ano: 2023, mes: 12 }],
    [{ ano: 2026, mes: 3 }, 22, { ano: 2028, mes: 1 }],
  ])('%j %+i', (m, delta, esperado) => {
    expect(somarMeses(m, delta)).toEqual(esperado);
  });
});

describe('dias e rótulos de um mês', () => {
  test.each([
    [{ ano: 2028, mes: 2 }, '2028-02-01', '2028-02-29', '2028-02', 'Fevereiro de 2028'],
    [{ ano: 2026, mes: 2 }, '2026-02-01', '2026-02-28', '2026-02', 'Fevereiro de 2026'],
    [{ ano: 2100, mes: 2 }, '2100-02-01', '2100-02-28', '2100-02', 'Fevereiro de 2100'],
    [{ ano: 2026, mes: 3 }, '2026-03-01', '2026-03-31', '2026-03', 'Março de 2026'],
    [{ ano: 2026, mes: 4 }, '2026-04-01', '2026-04-30', '2026-04', 'Abril de 2026'],
    [{ ano: 2026, mes: 12 }, '2026-12-01', '2026-12-31', '2026-12', 'Dezembro de 2026'],
  ])('%j', (m, primeiro, ultimo, ref, titulo) => {
    expect(primeiroDia(m)).toBe(primeiro);
    expect(ultimoDia(m)).toBe(ultimo);
    expect(referencia(m)).toBe(ref);
    expect(tituloMes(m)).toBe(titulo);
  });
});

test('forma de mostrar datas e referências', () => {
  expect(mostrarData('2026-03-05')).toBe('05/03/2026');
  expect(mostrarData('2026-03')).toBe('03/2026');
  expect(rotuloReferencia('2026-03')).toBe('Março/2026');
  expect(rotuloReferencia('2025-12')).toBe('Dezembro/2025');
});

test('hoje e o mês atual vêm do relógio local, com dois dígitos', () => {
  const d = new Date(2026, 0, 5, 23, 59);
  expect(hoje(d)).toBe('2026-01-05');
  expect(mesAtual(d)).toEqual({ ano: 2026, mes: 1 });
});
