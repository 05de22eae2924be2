import { expect, it } from 'vitest';
import { nomeBackup } from './backup';

it('o nome sugerido leva a data de hoje', () => expect(nomeBackup(new Date('2026-03-15T10:00:00'))).toBe('zeviduzo-backup-2026-03-15.db'));
