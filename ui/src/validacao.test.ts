import { describe, expect, test } from 'vitest';
import { mensagemValidacao, type Controle } from './validacao';

type Falha = keyof Controle['validity'];

const SEM_FALHA: Controle['validity'] = {
  valueMissing: false,
  badInput: false,
  typeMismatch: false,
  rangeUnderflow: false,
  rangeOverflow: false,
  stepMismatch: false,
  tooShort: false,
  tooLong: false,
  patternMismatch: false,
};

const controle = (falha: Falha | null, tipo: string, resto: Partial<Controle> = {}): Controle => ({
  validity: falha === null ? SEM_FALHA : { ...SEM_FALHA, [falha]: true },
  type: tipo,
  value: '',
  ...resto,
});

describe('mensagemValidacao', () => {
  test.each<[Falha | null, string, Partial<Controle>, string | null]>([
    ['valueMissing', 'text', {}, 'Preencha este campo.'],
    ['valueMissing', 'date', {}, 'Preencha este campo.'],
    ['valueMissing', 'textarea', {}, 'Preencha este campo.'],
    ['valueMissing', 'select-one', {}, 'Escolha um item da lista.'],
    ['valueMissing', 'checkbox', {}, 'Marque esta caixa para continuar.'],
    ['valueMissing', 'radio', {}, 'Escolha uma das opções.'],
    ['valueMissing', 'file', {}, 'Escolha um arquivo.'],
    ['badInput', 'number', {}, 'Digite um número.'],
    ['badInput', 'date', {}, 'Digite uma data completa.'],
    ['typeMismatch', 'email', {}, 'Digite um endereço de e-mail válido.'],
    ['typeMismatch', 'url', {}, 'Digite um endereço da web válido.'],
    ['rangeUnderflow', 'number', { min: '1' }, 'O valor precisa ser pelo menos 1.'],
    ['rangeUnderflow', 'number', { min: '0.01' }, 'O valor precisa ser pelo menos 0,01.'],
    ['rangeOverflow', 'number', { max: '31' }, 'O valor pode ser no máximo 31.'],
    ['rangeUnderflow', 'date', { min: '2026-03-01' }, 'Escolha 01/03/2026 ou uma data depois.'],
    ['rangeOverflow', 'date', { max: '2026-03-31' }, 'Escolha 31/03/2026 ou uma data antes.'],
    ['rangeOverflow', 'month', { max: '2026-03' }, 'Escolha 03/2026 ou uma data antes.'],
    ['stepMismatch', 'number', { step: '' }, 'Digite um número inteiro.'],
    ['stepMismatch', 'number', { step: '0.5' }, 'Digite um valor válido.'],
    ['tooShort', 'password', { minLength: 4, value: 'abc' }, 'Use pelo menos 4 caracteres (agora são 3).'],
    ['tooLong', 'text', { maxLength: 5, value: 'abcdef' }, 'Use no máximo 5 caracteres (agora são 6).'],
    ['patternMismatch', 'text', { title: 'XXXXX-XXXXX' }, 'Use o formato pedido: XXXXX-XXXXX'],
    ['patternMismatch', 'text', { title: '' }, 'Use o formato pedido.'],
    [null, 'text', {}, null],
  ])('%s em %s %j → %j', (falha, tipo, resto, esperado) => {
    expect(mensagemValidacao(controle(falha, tipo, resto))).toBe(esperado);
  });

  test('um campo obrigatório vazio e fora do intervalo fala primeiro do que falta', () => {
    const c: Controle = {
      validity: { ...SEM_FALHA, valueMissing: true, rangeUnderflow: true },
      type: 'number',
      value: '',
      min: '1',
    };
    expect(mensagemValidacao(c)).toBe('Preencha este campo.');
  });
});
