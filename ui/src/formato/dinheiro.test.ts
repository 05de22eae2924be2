import { describe, expect, test } from 'vitest';
import { centavosParaTexto, formatarDinheiro, lerDinheiro } from './dinheiro';

describe('lerDinheiro', () => {
  test.each([
    ['1.234,56', 123456],
    ['1234,5', 123450],
    ['12.5', 1250],
    ['1.234', 123],
    ['1.234.567', null],
    ['1,2,3', null],
    ['R$ 10', 1000],
    ['R$\u00a01.234,56', 123456],
    ['0', 0],
    ['0,00', 0],
    [',', null],
    ['5,', 500],
    [',5', 50],
    ['5.', 500],
    ['.5', 50],
    ['.', null],
    ['', null],
    ['   ', null],
    ['1,005', 101],
    ['1,00499999999', 100],
    ['0,004999999999999999', 0],
    ['0,005', 1],
    ['0,994', 99],
    ['0,995', 100],
    ['99,995', 10000],
    ['1.005', 101],
    ['0,1', 10],
    ['0,29', 29],
    ['1,15', 115],
    ['4,35', 435],
    ['0,015', 2],
    ['-5', null],
    ['r$ 10', null],
    ['1e3', null],
    ['12,345', 1235],
    ['9'.repeat(400), null],
    ['0'.repeat(400) + '1,5', 150],
    ['1,' + '4'.repeat(400), 144],
    ['0,' + '9'.repeat(400), 100],
    ['12345678901234,56', 1234567890123456],
    ['90071992547409,91', Number.MAX_SAFE_INTEGER],
    ['90071992547409,905', Number.MAX_SAFE_INTEGER],
    ['90071992547409,915', null],
    ['90071992547409,92', null],
    ['99999999999999,99', null],
    ['1' + '0'.repeat(20), null],
  ])('%j → %j', (texto, esperado) => {
    expect(lerDinheiro(texto)).toBe(esperado);
  });
});

describe('formatarDinheiro e centavosParaTexto', () => {
  test.each([
    [0, 'R$\u00a00,00', '0,00'],
    [5, 'R$\u00a00,05', '0,05'],
    [123456, 'R$\u00a01.234,56', '1234,56'],
    [123456789, 'R$\u00a01.234.567,89', '1234567,89'],
    [100000, 'R$\u00a01.000,00', '1000,00'],
    [-500, '-R$\u00a05,00', '-5,00'],
    [-123456789, '-R$\u00a01.234.567,89', '-1234567,89'],
  ])('%i', (centavos, tela, texto) => {
    expect(formatarDinheiro(centavos)).toBe(tela);
    expect(centavosParaTexto(centavos)).toBe(texto);
  });

  test('o texto editável volta ao mesmo valor pelo leitor', () => {
    for (const c of [0, 1, 99, 100, 123456, 987654321]) expect(lerDinheiro(centavosParaTexto(c))).toBe(c);
  });
});
