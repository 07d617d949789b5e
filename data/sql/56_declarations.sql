-- Declaration 1: the days of a person's month that break the insured time.

SET TERM ^ ;

-- The first four days of unauthorised absence (Form 76 code 15) of the person's month, in day
-- order; 0 where the month has fewer. One row, also for a month without a sheet.
CREATE OR ALTER PROCEDURE SAMOOTL_F76 (SHIFYR SMALLINT, GGGGMM VARCHAR(6))
RETURNS (SAMOOTL_1 SMALLINT, SAMOOTL_2 SMALLINT, SAMOOTL_3 SMALLINT, SAMOOTL_4 SMALLINT)
AS
  DECLARE VARIABLE I SMALLINT;
  DECLARE VARIABLE N SMALLINT;
  DECLARE VARIABLE C SMALLINT;
  DECLARE VARIABLE CODES VARCHAR(93);
BEGIN
  SAMOOTL_1 = 0; SAMOOTL_2 = 0; SAMOOTL_3 = 0; SAMOOTL_4 = 0;
  -- The sheet's 31 codes as one text of three characters a day.
  SELECT FIRST 1
         LPAD(COALESCE(D1, 0), 3) || LPAD(COALESCE(D2, 0), 3) || LPAD(COALESCE(D3, 0), 3) ||
         LPAD(COALESCE(D4, 0), 3) || LPAD(COALESCE(D5, 0), 3) || LPAD(COALESCE(D6, 0), 3) ||
         LPAD(COALESCE(D7, 0), 3) || LPAD(COALESCE(D8, 0), 3) || LPAD(COALESCE(D9, 0), 3) ||
         LPAD(COALESCE(D10, 0), 3) || LPAD(COALESCE(D11, 0), 3) || LPAD(COALESCE(D12, 0), 3) ||
         LPAD(COALESCE(D13, 0), 3) || LPAD(COALESCE(D14, 0), 3) || LPAD(COALESCE(D15, 0), 3) ||
         LPAD(COALESCE(D16, 0), 3) || LPAD(COALESCE(D17, 0), 3) || LPAD(COALESCE(D18, 0), 3) ||
         LPAD(COALESCE(D19, 0), 3) || LPAD(COALESCE(D20, 0), 3) || LPAD(COALESCE(D21, 0), 3) ||
         LPAD(COALESCE(D22, 0), 3) || LPAD(COALESCE(D23, 0), 3) || LPAD(COALESCE(D24, 0), 3) ||
         LPAD(COALESCE(D25, 0), 3) || LPAD(COALESCE(D26, 0), 3) || LPAD(COALESCE(D27, 0), 3) ||
         LPAD(COALESCE(D28, 0), 3) || LPAD(COALESCE(D29, 0), 3) || LPAD(COALESCE(D30, 0), 3) ||
         LPAD(COALESCE(D31, 0), 3)
    FROM FORMA76
    WHERE SHIFYR = :SHIFYR AND GGGGMM = :GGGGMM
    ORDER BY AUTONUM
    INTO :CODES;
  I = 1;
  N = 0;
  WHILE (CODES IS NOT NULL AND I <= 31 AND N < 4) DO
  BEGIN
    C = CAST(TRIM(SUBSTRING(CODES FROM 3 * I - 2 FOR 3)) AS SMALLINT);
    IF (C = 15) THEN
    BEGIN
      N = N + 1;
      IF (N = 1) THEN SAMOOTL_1 = I;
      ELSE IF (N = 2) THEN SAMOOTL_2 = I;
      ELSE IF (N = 3) THEN SAMOOTL_3 = I;
      ELSE SAMOOTL_4 = I;
    END
    I = I + 1;
  END
  SUSPEND;
END^

-- The person's unpaid leave that does not count as insured time (kinds 3 and 16) overlapping
-- DATEMES_N..DATEMES_K, in date order; each period cut to those bounds, so a leave begun in an
-- earlier month starts on DATEMES_N and one running on ends on DATEMES_K.
CREATE OR ALTER PROCEDURE NEPLOTP_BEZ_STAJ (SHIFYR SMALLINT, DATEMES_N DATE, DATEMES_K DATE)
RETURNS (N_DATA_OTP DATE, K_DATA_OTP DATE)
AS
BEGIN
  FOR SELECT MAXVALUE(CAST(O.N_DATA_OTP AS DATE), :DATEMES_N),
             MINVALUE(CAST(O.K_DATA_OTP AS DATE), :DATEMES_K)
      FROM OTP_G O
      WHERE O.SHIFYR = :SHIFYR AND O.NVID_OTP IN (3, 16)
        AND CAST(O.N_DATA_OTP AS DATE) <= :DATEMES_K AND CAST(O.K_DATA_OTP AS DATE) >= :DATEMES_N
      ORDER BY O.N_DATA_OTP, O.AUTONUM
      INTO :N_DATA_OTP, :K_DATA_OTP
  DO SUSPEND;
END^

SET TERM ; ^
