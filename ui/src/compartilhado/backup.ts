// O arquivo de backup, como as Configurações e a tela Sobre o oferecem para salvar.
import { hoje } from '../formato/datas';

export const nomeBackup = (agora: Date = new Date()) => `zeviduzo-backup-${hoje(agora)}.db`;

export const FILTRO_BACKUP = [{ name: 'Backup Marvu Zazoriza', extensions: ['db'] }];
