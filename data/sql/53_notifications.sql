-- Notifications of labour contracts to the revenue agency.
--
-- UVED_NOI_KOREKC(NUM_FIRMA) returns one row with the number of the company's notifications
-- BROIZAPISI and of those with correction code 0 (regular), 1 (corrected) and 2 (deleted).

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
