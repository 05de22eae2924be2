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

test('sem linhas sobra só o BOM', () => {
  expect(textoCsv([])).toBe('\ufeff');
});
