-- Sick-pay base months (BOLN_BAZA): the month's gross and net earnings are derived by the
-- database, never typed in nor written by the payroll.
--
-- How: a before-insert-or-update trigger sets BRUTNO_LV and NETNO_LV from the row's own amounts
-- every time the row is written (whatever a client sends for them is overwritten). A trigger
-- rather than COMPUTED BY columns, so that the columns keep their place and type and a client
-- that lists every column of the table (a bound grid, an insert of the whole row) still works.
--   BRUTNO_LV = BTV_FRZ + BOLN_LV + NEPL_OTP_LV  (pay for time worked, sick-leave benefit and
--               the amount for unpaid leave: the month's gross, divided by the working days)
--   NETNO_LV  = BTV_FRZ - DOD - OSIG_VNOS        (pay for time worked less income tax and the
--               employee's contributions, divided by the days worked)
-- An empty amount counts as 0; both are rounded to 2 decimals, halves away from zero, after the
-- sum is cut to 6 decimals (so that 1.005 held as 1.00499999... still gives 1.01).

SET TERM ^ ;

CREATE OR ALTER TRIGGER BOLN_BAZA_BIU_SUMS FOR BOLN_BAZA ACTIVE BEFORE INSERT OR UPDATE POSITION 10 AS
BEGIN
    NEW.BRUTNO_LV = ROUND(CAST(COALESCE(NEW.BTV_FRZ, 0) + COALESCE(NEW.BOLN_LV, 0) + COALESCE(NEW.NEPL_OTP_LV, 0)
                               AS NUMERIC(18, 6)), 2);
    NEW.NETNO_LV = ROUND(CAST(COALESCE(NEW.BTV_FRZ, 0) - COALESCE(NEW.DOD, 0) - COALESCE(NEW.OSIG_VNOS, 0)
                              AS NUMERIC(18, 6)), 2);
END^

SET TERM ; ^
