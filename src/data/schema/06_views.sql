-- Sources read by name that are not tables of their own.

-- The open and settled instalments of rotating credit (STATUS_ROT 'S'/'N').
CREATE VIEW ROT AS
  SELECT LANC_REC, CODCLI_REC, CODVENDA_REC, STATUS_ROT, VLR_REC, VENC_REC,
         DATAPAG_REC, MEIO_PAGTO_REC
  FROM RECEBER
  WHERE STATUS_ROT IS NOT NULL;

-- Service-order numbers already taken.
CREATE VIEW PROD_SERV AS
  SELECT AUTOCOD, CODCLI_ORD, DATA_ABR, CONCLUIDO
  FROM ORDEM_SERV;

-- Product codes already taken (read by the copy into the fiscal database).
CREATE VIEW PESQ_CODPROD AS
  SELECT COD_PROD FROM PRODUTOS;
