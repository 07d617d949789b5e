-- Calendar procedures.

SET TERM ^ ;

-- Pushes a marked day of the calendar into the month's working time: day DEN_NUM (1..31) of
-- month GGGGMM becomes the day code DEN_TIP
--   * in every stored schedule of the month (GRAFIKSMENI, all regimes and shifts), and
--   * in the month's Form 76 sheets (FORMA76, all companies) of the persons whose current
--     shift is the regular one (PERSONAL.NUM_SMIANA = 0).
-- Nothing else changes: other days, other months and the sheets of persons on other shifts
-- keep their codes. A day number outside 1..31 changes nothing.
CREATE OR ALTER PROCEDURE UPDATEF76_NACPRAZN (GGGGMM VARCHAR(6), DEN_NUM SMALLINT, DEN_TIP SMALLINT)
AS
  DECLARE VARIABLE DAY_COLUMN VARCHAR(3);
BEGIN
  IF (DEN_NUM IS NULL OR DEN_NUM < 1 OR DEN_NUM > 31) THEN
    EXIT;
  -- The day columns are D1..D31; the number was checked above, so the name is one of them.
  DAY_COLUMN = 'D' || DEN_NUM;
  EXECUTE STATEMENT ('UPDATE GRAFIKSMENI SET ' || DAY_COLUMN || ' = ? WHERE GGGGMM = ?')
    (:DEN_TIP, :GGGGMM);
  EXECUTE STATEMENT ('UPDATE FORMA76 F SET ' || DAY_COLUMN || ' = ? WHERE F.GGGGMM = ? AND EXISTS '
                     || '(SELECT 1 FROM PERSONAL P WHERE P.SHIFYR = F.SHIFYR AND P.NUM_SMIANA = 0)')
    (:DEN_TIP, :GGGGMM);
END^

SET TERM ; ^
