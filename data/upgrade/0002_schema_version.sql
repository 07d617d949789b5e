-- Version 2: SYST_C records the schema version beside the version text.
ALTER TABLE SYST_C ADD SCHEMA_VER INTEGER;
