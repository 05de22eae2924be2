import { expect, test } from 'vitest';
import { textoCsv } from './csv';

test.each([
  ['a;b', '"a;b"'],
  ['diz "oi"', '"diz ""oi"""'],
  ['"', '""""'],
  ['linha1\nlinha2', '"linha1\nlinha2"'],
  ['só\rretorno', 'só\rretorno'],
  ['simples', 'simples'],
  [1234.5, '1234.5'],
  [-7, '-7'],
  [null, ''],
  [undefined, ''],
  ['', ''],
])('célula %j vira %j', (celula, esperado) => {
  expect(textoCsv([[celula]])).toBe('\ufeff' + esperado);
});

test('BOM no começo, ";" entre células, CRLF entre linhas e nada depois da última', () => {
  const texto = textoCsv([
    ['Data', 'Descrição', 'Valor'],
    ['15/03/2026', 'Mercado; feira', '123,45'],
    ['16/03/2026', 'Aluguel', '-1500,00'],
  ]);
  expect(texto).toBe(
    '\ufeffData;Descrição;Valor\r\n15/03/2026;"Mercado; feira";123,45\r\n16/03/2026;Aluguel;-1500,00',
  );
  expect(texto.endsWith('\n')).toBe(false);
});

test.each([
  [1e21, '1000000000000000000000'],
  [-2.5e22, '-25000000000000000000000'],
  [1.2345e25, '12345000000000000000000000'],
  [1e-7, '0.0000001'],
  [-1.5e-10, '-0.00000000015'],
  [1.7976931348623157e308, '17976931348623157' + '0'.repeat(292)],
  [5e-324, `0.${'0'.repeat(323)}5`],
  [123.456, '123.456'],
  [0.000001, '0.000001'],
  [-0, '0'],
  [999999999999999900000, '999999999999999900000'],
])('número %j sai sem expoente: %s', (numero, esperado) => {
  expect(textoCsv([[numero]])).toBe('\ufeff' + esperado);
});

test('sem linhas sobra só o BOM', () => {
  expect(textoCsv([])).toBe('\ufeff');
});
