// O que a pessoa pôs na busca, como os campos o guardam, e os argumentos que o comando recebe.
import { lerDinheiro } from '../../formato/dinheiro';
import type { BuscaIn, Lancamento, TipoLancamento } from '../../ponte/tipos';
import type { Intencao } from '../navegacao';

export interface FiltroBusca {
  texto: string;
  conta: number | null;
  categoria: number | null;
  tipo: TipoLancamento | '';
  inicio: string;
  fim: string;
  // Valores como digitados ("100" ou "1.234,56").
  minimo: string;
  maximo: string;
}

export const FILTRO_VAZIO: FiltroBusca = {
  texto: '',
  conta: null,
  categoria: null,
  tipo: '',
  inicio: '',
  fim: '',
  minimo: '',
  maximo: '',
};

const ouNulo = (t: string) => (t === '' ? null : t);

// Um valor que ainda não se lê (digitação pela metade) não filtra.
export function argumentosBusca(f: FiltroBusca): BuscaIn {
  return {
    texto: ouNulo(f.texto.trim()),
    conta_id: f.conta,
    categoria_id: f.categoria,
    tipo: f.tipo === '' ? null : f.tipo,
    inicio: ouNulo(f.inicio),
    fim: ouNulo(f.fim),
    valor_min: lerDinheiro(f.minimo),
    valor_max: lerDinheiro(f.maximo),
  };
}

// O lançamento a mostrar em Lançamentos: o mês dele e a linha.
export const abertoDe = (l: Lancamento): Intencao => ({
  secao: 'lancamentos',
  mes: { ano: Number(l.data.slice(0, 4)), mes: Number(l.data.slice(5, 7)) },
  id: l.id,
});
