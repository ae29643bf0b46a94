-- Rows the shop's database comes with.

-- The shop itself: one row, key 1, filled in by the company window.
INSERT INTO EMPRESA (AUTCOD_EMP) VALUES (1);

-- Standard categories (USO 1 cash book, 0 payables); they cannot be deleted.
INSERT INTO CATEGORIA_DESP (AUTOCOD, NOME_CAT, USO) VALUES (16, 'SUPRIMENTO DE CAIXA', 1);
INSERT INTO CATEGORIA_DESP (AUTOCOD, NOME_CAT, USO) VALUES (17, 'VENDAS E RECEBIMENTOS', 1);
INSERT INTO CATEGORIA_DESP (AUTOCOD, NOME_CAT, USO) VALUES (18, 'SALDO ANTERIOR', 1);
INSERT INTO CATEGORIA_DESP (AUTOCOD, NOME_CAT, USO) VALUES (19, 'DESPESAS GERAIS', 0);

-- New categories continue above the standard ones.
ALTER SEQUENCE GEN_CATEGORIA_DESP_ID RESTART WITH 19;
