// Listas longas desenhadas aos poucos: as primeiras linhas saem no mesmo quadro, o resto em
// levas depois de cada pintura. Um mês de mil lançamentos aparece na hora e a digitação
// não espera o desenho das linhas que ainda nem estão à vista.
import { useEffect, useState } from 'preact/hooks';

export function useAosPoucos<T>(lista: readonly T[], primeiro = 40, passo = 120): readonly T[] {
  const [estado, setEstado] = useState({ lista, n: primeiro });
  const n = estado.lista === lista ? estado.n : primeiro;
  useEffect(() => {
    if (n >= lista.length) return;
    let espera = 0;
    // Depois do quadro pintado, não antes: cada leva só começa com a anterior já na tela.
    const quadro = requestAnimationFrame(() => {
      espera = window.setTimeout(() => setEstado({ lista, n: n + passo }), 0);
    });
    return () => {
      cancelAnimationFrame(quadro);
      clearTimeout(espera);
    };
  }, [lista, n]);
  return n >= lista.length ? lista : lista.slice(0, n);
}
