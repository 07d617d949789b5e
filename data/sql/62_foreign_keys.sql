-- Keys that keep a row from pointing at a company or a fund that does not exist: a person's
-- company (PERSONAL.NUMFIRMA) and a contribution period's fund (FOND_PROCENTI.NFOND). The
-- program deletes neither companies nor funds. The other references (a person's rows of a
-- month, the codes of the code tables) are checked by the stores before they write.

ALTER TABLE PERSONAL ADD CONSTRAINT FK_PERSONAL_FIRMI
    FOREIGN KEY (NUMFIRMA) REFERENCES FIRMI (NUMFIRMA);

ALTER TABLE FOND_PROCENTI ADD CONSTRAINT FK_FOND_PROCENTI_FONDOVE
    FOREIGN KEY (NFOND) REFERENCES FONDOVE (NFOND);
