-- The bank list of a month: the persons paid through one bank with the amount to pay.
--
-- BANKATXT(ZAPL_AVANS, NUMFIRMA, GGGGMM, NUMBANKA_ZAPL) returns one row per person of the
-- company NUMFIRMA whose salary bank PERSONAL.NUMBANKA_ZAPL is the bank NUMBANKA_ZAPL and who
-- has, for the month GGGGMM, a stored amount above 0 to be paid:
--   ZAPL_AVANS = 0 (salary):  the net pay VEDOMOST.SUMA_ZAPOL of the month's payroll row;
--   ZAPL_AVANS = 1 (advance): the advance VEDOMOST_AVANS.AVANS of the month's advance row.
-- IMEPREZFAM is the person's IME, PREZ and FAM joined by single blanks (an empty part left out);
-- BICKOD is the BIC of the bank NUMBANKA_ZAPL; SMETKA_ZAPL and EGN are the person's own.
-- The rows come in no particular order: the client orders them by IMEPREZFAM.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE BANKATXT (
  ZAPL_AVANS SMALLINT, NUMFIRMA SMALLINT, GGGGMM VARCHAR(6), NUMBANKA_ZAPL SMALLINT)
RETURNS (
  SHIFYR SMALLINT, EGN VARCHAR(10), IMEPREZFAM VARCHAR(55), BICKOD VARCHAR(8),
  SMETKA_ZAPL VARCHAR(30), SUMA_ZAPOL DOUBLE PRECISION)
AS
DECLARE VARIABLE IME VARCHAR(15);
DECLARE VARIABLE PREZ VARCHAR(15);
DECLARE VARIABLE FAM VARCHAR(25);
BEGIN
  BICKOD = NULL;
  SELECT B.BIC FROM BANKA B WHERE B.NUMBANKA = :NUMBANKA_ZAPL INTO :BICKOD;
  FOR SELECT P.SHIFYR, P.EGN, TRIM(COALESCE(P.IME, '')), TRIM(COALESCE(P.PREZ, '')),
             TRIM(COALESCE(P.FAM, '')), P.SMETKA_ZAPL,
             IIF(:ZAPL_AVANS = 1,
                 (SELECT A.AVANS FROM VEDOMOST_AVANS A
                   WHERE A.NUMFIRMA = :NUMFIRMA AND A.GGGGMM = :GGGGMM AND A.SHIFYR = P.SHIFYR),
                 (SELECT V.SUMA_ZAPOL FROM VEDOMOST V
                   WHERE V.NUMFIRMA = :NUMFIRMA AND V.GGGGMM = :GGGGMM AND V.SHIFYR = P.SHIFYR))
        FROM PERSONAL P
       WHERE P.NUMFIRMA = :NUMFIRMA AND P.NUMBANKA_ZAPL = :NUMBANKA_ZAPL
        INTO :SHIFYR, :EGN, :IME, :PREZ, :FAM, :SMETKA_ZAPL, :SUMA_ZAPOL
  DO
  BEGIN
    IF (SUMA_ZAPOL > 0) THEN
    BEGIN
      IMEPREZFAM = IME;
      IF (PREZ <> '') THEN
        IMEPREZFAM = IIF(IMEPREZFAM = '', PREZ, IMEPREZFAM || ' ' || PREZ);
      IF (FAM <> '') THEN
        IMEPREZFAM = IIF(IMEPREZFAM = '', FAM, IMEPREZFAM || ' ' || FAM);
      SUSPEND;
    END
  END
END^

SET TERM ; ^
