-- One row per schema version the database was built or upgraded to; the
-- highest is the version it holds.
CREATE TABLE SCHEMA_VERSAO (
  VERSAO       INTEGER NOT NULL,
  APLICADA_EM  TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
  CONSTRAINT PK_SCHEMA_VERSAO PRIMARY KEY (VERSAO)
);
