-- Keys that keep a row from pointing at a company or a fund that does not exist: a person's
-- company (PERSONAL.NUMFIRMA) and a contribution period's fund (FOND_PROCENTI.NFOND).
--
-- An older database may hold such rows (stored before the program checked them). The key is
-- checked when this step commits and sees no row deleted or changed in the same transaction,
-- so the missing company or fund is given back instead, under a name that says so: the persons
-- show up under that company and the periods under that fund, nothing is lost and the clerk
-- can move or delete them. A fund given back has no family (FOND_KOD), so the payroll does not
-- read its rates. A database that still fails the keys stays on its version (the step is one
-- transaction).

INSERT INTO FIRMI (NUMFIRMA, IMEFIRMA)
    SELECT DISTINCT P.NUMFIRMA, 'Възстановена фирма ' || P.NUMFIRMA
    FROM PERSONAL P
    WHERE P.NUMFIRMA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM FIRMI F WHERE F.NUMFIRMA = P.NUMFIRMA);

INSERT INTO FONDOVE (NFOND, IME_FOND)
    SELECT DISTINCT R.NFOND, 'Възстановен фонд ' || R.NFOND
    FROM FOND_PROCENTI R
    WHERE NOT EXISTS (SELECT 1 FROM FONDOVE F WHERE F.NFOND = R.NFOND);

ALTER TABLE PERSONAL ADD CONSTRAINT FK_PERSONAL_FIRMI
    FOREIGN KEY (NUMFIRMA) REFERENCES FIRMI (NUMFIRMA);

ALTER TABLE FOND_PROCENTI ADD CONSTRAINT FK_FOND_PROCENTI_FONDOVE
    FOREIGN KEY (NFOND) REFERENCES FONDOVE (NFOND);
