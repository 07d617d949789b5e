-- Notifications of labour contracts to the revenue agency.
--
-- UVED_NOI_KOREKC(NUM_FIRMA) returns one row with the number of the company's notifications
-- BROIZAPISI and of those with correction code 0 (regular), 1 (corrected) and 2 (deleted).
--
-- The employer's code of a notification is kept whole (13 digits of an EIK); the term text of an
-- agreement being prepared is as long as the contract's; each person has a scratch row of
-- their own. The step may meet a schema that has these already: each change is made only where
-- it is missing.

ALTER TABLE UVEDOMLENIE_NOI ALTER COLUMN BULSTAT TYPE VARCHAR(13);
ALTER TABLE DOPSP_TEMP ALTER COLUMN DSSRTEXT TYPE VARCHAR(50);

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS
                    WHERE RDB$RELATION_NAME = 'DOPSP_TEMP' AND RDB$FIELD_NAME = 'SHIFYR')) THEN
        EXECUTE STATEMENT 'ALTER TABLE DOPSP_TEMP ADD SHIFYR SMALLINT';
    IF (NOT EXISTS(SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_DOPSP_TEMP_SHIFYR')) THEN
        EXECUTE STATEMENT 'CREATE INDEX IX_DOPSP_TEMP_SHIFYR ON DOPSP_TEMP (SHIFYR)';
END^

SET TERM ; ^

SET TERM ^ ;

CREATE OR ALTER PROCEDURE UVED_NOI_KOREKC (
    NUM_FIRMA SMALLINT)
RETURNS (
    BROIZAPISI  INTEGER,
    KODKOREKC_0 INTEGER,
    KODKOREKC_1 INTEGER,
    KODKOREKC_2 INTEGER)
AS
BEGIN
    SELECT COUNT(*),
           COUNT(IIF(U.KOD_KOREKCIA = 0, 1, NULL)),
           COUNT(IIF(U.KOD_KOREKCIA = 1, 1, NULL)),
           COUNT(IIF(U.KOD_KOREKCIA = 2, 1, NULL))
      FROM UVEDOMLENIE_NOI U
     WHERE U.NUM_FIRMA = :NUM_FIRMA
      INTO :BROIZAPISI, :KODKOREKC_0, :KODKOREKC_1, :KODKOREKC_2;
    SUSPEND;
END^

SET TERM ; ^
