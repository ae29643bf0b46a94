/*
 * Compares the column lists written out here with what a freshly built project database reports
 * about itself. Each documented table is taken in turn: parseColumns turns its text into a map
 * from column name to type, and columnsInDatabase builds the same kind of map from the Firebird
 * system tables. The test then compares the two maps in both directions, so a missing column, a
 * changed type and an extra column all fail. Types are compared as plain text, which means the
 * list and columnsInDatabase must spell each type identically. One database, held by the fixture,
 * serves the whole suite.
 */
#include "support/project_database.h"

#include "platform/db/sql_query.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

namespace {

// Every table with its columns, types and lengths as the registers, movements
// and finance tables are documented. Password columns are wide enough for a
// hash or an encrypted value, OPERADOR carries its MNT flag, and the walk-in
// name of a service order has the length of the sale's.
struct TableColumns {
    // Upper case, because the name is compared as a string with the stored one, and Firebird
    // stores unquoted identifiers in upper case.
    const char* table;
    // The semicolon is the separator because a comma already occurs inside types such as
    // numeric(4,2). A forgotten semicolon joins two columns: "QT_GD double USO smallint" would be
    // read as column QT_GD of type "double USO smallint", and USO would then be reported as
    // undocumented. End the text directly after the last semicolon; a space behind it would count
    // as one more entry with an empty name.
    const char* columns; // "NAME type; NAME type; ..."
};

// A change to the schema of one of these tables needs the same change here, or the test fails.
// Write the type exactly as columnsInDatabase spells it: "numeric(9,2)" without a space after the
// comma, "double" rather than "double precision", "text blob" or "binary blob" for blobs. Lengths
// are in characters. The order of tables and of the columns within a table has no effect on the
// result, as both sides end up in maps sorted by name. A table that exists in the database but is
// not listed here goes unnoticed.
const TableColumns kDocumentedTables[] = {
    {"PRODUTOS",
     "COD_PROD integer; NOME_PROD varchar(70); NOME_RES_PROD varchar(50); "
     "REF_PROD varchar(30); DATAC_PROD date; CODFOR_PROD integer; CODCLASSE_PROD integer; "
     "CODSUBCLA_PROD char(3); UND_PROD varchar(3); CODBARRA_PROD varchar(20); "
     "FOTO_PROD varchar(512); LOCAL_PROD char(3); USAR_PROD char(1); ESTOQ_PROD double; "
     "ESTOQ_MIN_PROD double; CUST_PROD double; CUST_MED_PROD double; "
     "IPI_PROD numeric(4,2); ICMS_E_PROD numeric(4,2); ICMS_S_PROD numeric(4,2); "
     "FRETE_PROD double; FRETE_SOBRE_CI_PROD char(1); C_EXTRA_PROD numeric(4,2); "
     "CUSTF_PROD double; ML_PRAZO_PROD double; PV_PRAZO_PROD double; "
     "PV_VISTA_PROD double; DESC_MAX_PROD double; PROMOCAO double; VALIDADE_PROMO date; "
     "ML_PRAZOAT_PROD double; PV_PRAZOAT_PROD double; PV_VISTAAT_PROD double; "
     "DESC_MAXAT_PROD double; PROMOCAOAT double; VALIDADEAT_PROMO date; "
     "COMISSAO_AV_PROD numeric(9,2); COMISSAO_AP_PROD numeric(9,2); "
     "COMISSAOAT_AV_PROD numeric(9,2); COMISSAOAT_AP_PROD numeric(9,2); "
     "DATA_ATUAL_PC_PROD date; DATA_ULT_COMPRA_PROD date; DATA_VENC_PROD date; "
     "USA_GRADE char(1); USA_COMPOSI_PROD char(1); FAZ_COMPOSI_PROD char(1); "
     "PIS_PROD numeric(4,2); CONFINS_PROD numeric(4,2); NCM_PROD varchar(12); "
     "CFOP_PROD integer; MVA_PROD numeric(4,2); CST_ICMS_PROD varchar(12); "
     "CST_IPI_PROD varchar(12); CST_PIS_PROD varchar(12); CST_CONFINS_PROD varchar(12);"},
    {"GRADE", "AUTOCOD_GD integer; CODPROD_GD integer; DESCRICAO_GD varchar(35); QT_GD double;"},
    {"COMPOSI",
     "AUTCOD_COMP integer; CODPROD_COMP integer; COD_PROD_INC integer; QT_COMP double; "
     "PC_VENDACOMP double;"},
    {"CLASSE", "AUTCOD_CLA integer; NOME_CLA varchar(30);"},
    {"SUBCLASSE", "AUTCOD_SUB integer; COD_CLA integer; NOME_SUB varchar(30); COD_SUBCLA char(3);"},
    {"TAB_TRIB",
     "AUTOCOD integer; NOME_IMP varchar(16); CODIGO varchar(12); DESCRICAO varchar(250); "
     "IMP_DEN_UF numeric(4,2); IMP_FOR_UF numeric(4,2);"},
    {"CLIENTES",
     "COD_CLI integer; TIPO_CLI char(1); DATACAD_CLI date; NOME_CLI varchar(60); "
     "NOMEFANT_CLI varchar(40); END_CLI varchar(65); NUM_CLI varchar(10); "
     "COMPL_CLI varchar(50); BAIRRO_CLI varchar(45); CIDADE_CLI varchar(45); "
     "ESTADO_CLI char(2); CEP_CLI varchar(10); DATANASC_CLI date; "
     "CPFCNPJ_CLI varchar(15); RG_INSC_CLI varchar(30); OUTRODOC_CLI varchar(40); "
     "ESTCIVIL_CLI varchar(12); MAE_CLI varchar(60); PAI_CLI varchar(60); "
     "CONJ_CLI varchar(60); FONE1CONJ_CLI varchar(14); FONE2CONJ_CLI varchar(14); "
     "FONE1_CLI varchar(14); FONE2_CLI varchar(14); FONE3_CLI varchar(14); "
     "E_MAIL_CLI varchar(90); PROF_CLI varchar(50); TRAB_CLI varchar(50); "
     "CARGO_CLI varchar(35); RENDA_CLI numeric(18,2); FONETRAB_CLI varchar(14); "
     "TEMPOTRAB_CLI varchar(20); DIRPRES_CLI varchar(40); GERENTE_CLI varchar(40); "
     "REF_COM1_CLI varchar(60); REF_COM1_FONE_CLI varchar(14); REF_PES1_CLI varchar(60); "
     "REF_PES1_FONE_CLI varchar(14); LIMITECRED_CLI double; SALDO_CRED double; "
     "VENC_ROT_CLI char(2); ULTCOMP_CLI date; ATIVO_CLI char(1); QUALIF_CLI varchar(20); "
     "OBS_CLI varchar(1024);"},
    {"FORNECEDOR",
     "AUTCOD_FOR integer; NOME_FOR varchar(80); NOME_FAN varchar(45); "
     "TIPO_FOR varchar(25); RAMO_FOR varchar(30); END_FOR varchar(70); "
     "NUM_FOR varchar(10); COMPL_FOR varchar(45); BAIRRO_FOR varchar(45); "
     "CIDADE_FOR varchar(45); UF_FOR char(2); CEP_FOR varchar(10); CNPJ_FOR varchar(15); "
     "INSC_EST_FOR varchar(40); FONE1_FOR varchar(13); FONE2_FOR varchar(13); "
     "FONE3_FOR varchar(13); SITE_FOR varchar(80); E_MAIL_FOR varchar(80); "
     "OBS_FOR varchar(500); REPRES_FOR varchar(65); FONE1_REPR_FOR varchar(13); "
     "FONE2_REPR_FOR varchar(13); E_MAIL_REPR_FOR varchar(80); REPRES2_FOR varchar(65); "
     "FONE1_REPR2_FOR varchar(13); FONE2_REPR2_FOR varchar(13); "
     "E_MAIL_REPR2_FOR varchar(80); REPRES3_FOR varchar(65); FONE1_REPR3_FOR varchar(13); "
     "FONE2_REPR3_FOR varchar(13); E_MAIL_REPR3_FOR varchar(80);"},
    {"TECNICOS",
     "AUTOCOD_TEC integer; NOME_TEC varchar(60); FUNCAO_TEC varchar(40); "
     "END_TEC varchar(90); BAI_TEC varchar(50); CID_TEC varchar(50); UF_TEC char(2); "
     "CEP_TEC varchar(10); DT_NASC_TEC date; DT_ADM_TEC date; DT_DEM_TEC date; "
     "CPF_TEC varchar(15); RG_TEC varchar(30); ESTCIVIL_TEC varchar(12); "
     "DOCOUTRO_TEC varchar(30); COMISSAO_TEC numeric(4,2); FONE1_TEC varchar(14); "
     "FONE2_TEC varchar(14); OBS_TEC varchar(250);"},
    {"MARCAS", "AUTOCOD integer; NOME_MAR varchar(50);"},
    {"FUNCIONARIO",
     "AUTCOD_VDD integer; NOME_VDD varchar(50); CARGO_VDD varchar(35); "
     "END_VDD varchar(50); COMPL_VDD varchar(30); BAIRRO_VDD varchar(35); "
     "CIDADE_VDD varchar(35); ESTADO_VDD char(10); CEP_VDD varchar(10); "
     "EST_CIVIL_VDD varchar(15); DATANAS_VDD date; RG_VDD varchar(20); "
     "CPF_VDD varchar(15); N_CART_TRAB_VDD varchar(25); DATA_ADM_VDD date; "
     "DATA_DEM_VDD date; VEND_ATIV_VDD smallint; FONE1_VDD varchar(14); "
     "FONE2_VDD varchar(14); E_MAIL_VDD varchar(90); SALARIO_VDD double; "
     "CTRL_COMISSAO_VDD varchar(3); COMIS_AV_VDD numeric(4,2); COMIS_AP_VDD numeric(4,2); "
     "COMISAT_AV_VDD numeric(9,2); COMISAT_AP_VDD numeric(9,2); SLD_COMIS_VDD double; "
     "LIMIT_DESC_VDD numeric(9,2);"},
    {"OPERADOR",
     "CODIGO integer; USUARIO varchar(30); SENHA varchar(128); NIVEL smallint; "
     "ALT_SLD_ESTOQ smallint; ALT_RECEBER smallint; ALT_PAGAR smallint; MOVG_PG smallint; "
     "MOVG_RC smallint; AC_CADPROD smallint; AC_CAIXA smallint; "
     "PASS_LIMETE_DESC smallint; LIMITE_DESC numeric(9,2); PERM_ALT_VEND smallint; "
     "PERM_EXC_TROCAR smallint; PERM_MOVCAIXAOUTRO smallint; PERM_ACS_CARTCQ smallint; "
     "PAGTO_FUNC smallint; PERM_VALE smallint; MNT smallint;"},
    {"EMPRESA",
     "AUTCOD_EMP integer; NOME_FANT_EMP varchar(60); NOME_RAZAO_EMP varchar(60); "
     "END_EMP varchar(50); COMPL_EMP varchar(25); BAIRRO_EMP varchar(30); "
     "CIDADE_EMP varchar(30); UF_EMP char(2); CEP_EMP char(11); CNPJ_EMP varchar(15); "
     "INSC_EST_EMP varchar(15); INSC_MUN_EMP varchar(15); PROPRI_EMP varchar(30); "
     "DIRETOR_EMP varchar(30); FONE1_EMP varchar(13); FONE2_EMP varchar(13); "
     "SITE_EMP varchar(35); E_MAIL_EMP varchar(35); CIDADE_PADRAO_EMP varchar(30); "
     "BAIRRO_PADRAO_EMP varchar(30); UF_PADRAO_EMP char(2); CEP_PADRAO_EMP char(11); "
     "COMIS_PADRAO_AV numeric(9,2); COMIS_PADRAO_AP numeric(9,2); TX_JUROS double; "
     "TIPO_JUR smallint; REG_EMP varchar(25); ICMS_SAIDA_PADRAO_EMP numeric(4,2);"},
    {"BANCOS", "AUTCOD_BANCO integer; NOME_BANCO varchar(30);"},
    {"CARTOES",
     "AUTCOD_CART integer; NOME_CART varchar(30); DESC_NO_VENC double; "
     "DESC_NO_PARC double; DESC_NO_DEB double;"},
    {"CIDADES", "AUTCOD integer; CIDADE varchar(60); UF char(2); USO varchar(25);"},
    {"REG_EMAIL",
     "SMTP_ID varchar(80); POP3_ID varchar(80); USUARIO_ID varchar(120); "
     "SENHA_ID varchar(512); NOME_EMAIL varchar(120); AUTENTICA smallint; "
     "ENVIADOPOR varchar(60);"},
    {"ETIQUETAS",
     "AUTCOD_ETI smallint; NOME_ETI varchar(50); COL_ETI numeric(9,2); "
     "ESP_ETI numeric(9,2); ALT_ETI numeric(9,2); LARG_ETI numeric(9,2); "
     "M_PAG_DIR_ETI numeric(9,2); M_PAG_ESQ_ETI numeric(9,2); M_PAG_SUP_ETI numeric(9,2); "
     "M_PAG_INF_ETI numeric(9,2); FONT_ETI smallint;"},
    {"CARTAS", "AUTCOCART integer; TITULO varchar(40); CORPO text blob; FINAL text blob;"},
    {"ANOTAR",
     "COD_ANOT integer; USU_ANOT smallint; COMPART_ANOT smallint; "
     "USUCOMPART_ANOT smallint; TITULO_ANOT varchar(75); CONTEUDO_ANOT text blob; "
     "LIDO_ANOT smallint;"},
    {"BKP", "COD_BKP integer; CAMINHO varchar(150); STATUS varchar(24);"},
    {"MONIT",
     "AUTOCOD_MON integer; CODUSU_MON integer; DATALOG_MON date; DATAOFF_MON date; "
     "RASTREIO_MON binary blob;"},
    {"TEMP",
     "CODIGO varchar(10); C1 varchar(90); C2 varchar(90); C3 varchar(90); C4 varchar(90); "
     "C5 varchar(90); C6 varchar(90); C7 varchar(90); C8 varchar(90); C9 varchar(90); "
     "CV1 double; CV2 double; CV3 integer;"},
    {"CONSTEC",
     "AUTCOD_CT integer; TITULO_SQL varchar(100); SQL varchar(1024); "
     "TITULO_GERAL_REL varchar(50); CAMPO_REL1 varchar(20); CAMPO_REL2 varchar(20); "
     "CAMPO_REL3 varchar(20); CAMPO_REL4 varchar(20); CAMPO_REL5 varchar(20); "
     "CAMPO_REL6 varchar(20); CAMPO_REL7 varchar(20); CAMPO_REL8 varchar(20); "
     "CAMPO_REL9 varchar(20); CAMPO_REL10 varchar(20); CAMPO_REL11 varchar(20); "
     "CAMPO_REL12 varchar(20); TIT_CAMPO_REL1 varchar(20); TIT_CAMPO_REL2 varchar(20); "
     "TIT_CAMPO_REL3 varchar(20); TIT_CAMPO_REL4 varchar(20); TIT_CAMPO_REL5 varchar(20); "
     "TIT_CAMPO_REL6 varchar(20); TIT_CAMPO_REL7 varchar(20); TIT_CAMPO_REL8 varchar(20); "
     "TIT_CAMPO_REL9 varchar(20); TIT_CAMPO_REL10 varchar(20); "
     "TIT_CAMPO_REL11 varchar(20); TIT_CAMPO_REL12 varchar(20); POS_CAMPO_REL1 integer; "
     "POS_CAMPO_REL2 integer; POS_CAMPO_REL3 integer; POS_CAMPO_REL4 integer; "
     "POS_CAMPO_REL5 integer; POS_CAMPO_REL6 integer; POS_CAMPO_REL7 integer; "
     "POS_CAMPO_REL8 integer; POS_CAMPO_REL9 integer; POS_CAMPO_REL10 integer; "
     "POS_CAMPO_REL11 integer; POS_CAMPO_REL12 integer; TAM_CAMPO_REL1 integer; "
     "TAM_CAMPO_REL2 integer; TAM_CAMPO_REL3 integer; TAM_CAMPO_REL4 integer; "
     "TAM_CAMPO_REL5 integer; TAM_CAMPO_REL6 integer; TAM_CAMPO_REL7 integer; "
     "TAM_CAMPO_REL8 integer; TAM_CAMPO_REL9 integer; TAM_CAMPO_REL10 integer; "
     "TAM_CAMPO_REL11 integer; TAM_CAMPO_REL12 integer; ALINHA_CAMPO_REL1 char(1); "
     "ALINHA_CAMPO_REL2 char(1); ALINHA_CAMPO_REL3 char(1); ALINHA_CAMPO_REL4 char(1); "
     "ALINHA_CAMPO_REL5 char(1); ALINHA_CAMPO_REL6 char(1); ALINHA_CAMPO_REL7 char(1); "
     "ALINHA_CAMPO_REL8 char(1); ALINHA_CAMPO_REL9 char(1); ALINHA_CAMPO_REL10 char(1); "
     "ALINHA_CAMPO_REL11 char(1); ALINHA_CAMPO_REL12 char(1); CAMPOTOTAL1 varchar(20); "
     "CAMPOTOTAL2 varchar(20); CAMPOTOTAL3 varchar(20); TIT_TOTAL1 varchar(25); "
     "TIT_TOTAL2 varchar(25); TIT_TOTAL3 varchar(25);"},
    {"VENDAS",
     "AUTOCOD_VEN integer; N_PED_VEN integer; N_NF_VEN integer; DATA_VEN date; "
     "CODVENDOR_VEN integer; COD_OPER_VEN integer; CODCLI_VEN integer; "
     "CLIENTE_AVULSO_VEN varchar(60); TIPO_VEN varchar(10); MODO_VEN varchar(3); "
     "STATUS_VEN varchar(10); FORM_PG_VEN varchar(20); MEIO_PAGTO_VEN varchar(25); "
     "N_PAR_VEN varchar(10); VLR_ENT_VEN double; IND_DESC_VEN double; VLR_DES_VEN double; "
     "VLR_TOTAL_VEN double; TOTAL_SERV double; T_COMISSAO_VEN double; "
     "ID_CAIXA_VEN integer; END_ENTREGA_VEN varchar(512); OBS_VEN varchar(35);"},
    {"VENDAS_DET",
     "AUTOCOD_VD integer; COD_VD integer; CODPROD_VD integer; CODBARRA_VD varchar(20); "
     "QT_VD double; VLR_VD double; TOTAL_VD double; DESC_VD double; ICMS_VD numeric(4,2); "
     "AT_ESTOQ char(1); N_ORDS integer; DATA_VD date; HORA_VD time; "
     "CODVENDEDOR_VD integer; COMISSAO_VD double; GRADE_VD integer; "
     "DESCR_GRADE varchar(35); USA_COMPOS char(1);"},
    {"ORCA_M",
     "COD_ORCM integer; CODCLI_ORCM integer; NOMECLI_ORCM varchar(60); "
     "E_MAIL_ORCM varchar(90); DATA_ORCM date; VALIDA_ORCM date; TIPO_ORCM varchar(35); "
     "PZ_ENTREGA_ORCM varchar(20); IND_DESC_ORCM numeric(9,2); DESC_ORCM double; "
     "TOTAL_G_ORCM double; IND_DESC_SERV_ORCM numeric(9,2); DESC_SERV_ORCM double; "
     "TOTAL_G_SERV_ORCM double; OBS_ORCM varchar(255);"},
    {"ORCA",
     "AUTOCOD_ORC integer; CODORC integer; CODPROD_ORC integer; NOMEPROD_ORC varchar(70); "
     "QUT_ORC double; PCUNT_ORC double; TOTAL_ORC double; GRADE_ORC integer;"},
    {"ORCA_SERV",
     "AUTOCOD integer; N_ORDSV integer; COD_SERV integer; QUT_SERV double; VALOR double; "
     "TOTAL_SERV double;"},
    {"CAD_SERVICO", "AUTOCOD integer; DESC_SERV varchar(100); VALOR double;"},
    {"ORDEM_SERV",
     "AUTOCOD integer; ORDEM integer; CODCLI_ORD integer; CLIENTE_AVULSO_ORD varchar(60); "
     "CODVEND_ORD integer; DATA_ABR date; DATA_CON date; CONCLUIDO varchar(10); "
     "TIPO varchar(20); ID_ORD varchar(25); NOMEPROD_ORD varchar(40); "
     "MARCA_ORD varchar(20); MODELO_ORD varchar(15); OUTRASINFO_ORD varchar(40); "
     "PROB_SERV varchar(3072); SOLUC_SERV varchar(3072); VIS_SERV varchar(20); "
     "GARANTIA varchar(40); CHECKLIST_NOME varchar(50); TOTAL_PROD double; "
     "TOTAL_SERV double; DESC_PROD numeric(4,2); DESC_SERV numeric(4,2); "
     "TOTAL_COMIS double;"},
    {"SERVICO",
     "AUTOCOD integer; N_ORDSV integer; COD_VD integer; COD_SERV integer; "
     "COD_TEC integer; QUT_SERV double; VALOR double; TOTAL_SERV double; "
     "INDICE_COMISS numeric(4,2); COMISSAO_SERV double; DESC_COMISS numeric(4,2); "
     "AT_SERV char(1);"},
    {"CHECK_LIST_DET",
     "AUTOCOD integer; ITENSPARA varchar(30); NOME_ITEM varchar(50); USAR_ITEM smallint; "
     "VALOR_ITEM varchar(5); OBS_ITEM varchar(150);"},
    {"ORDEM_CHECKLIST",
     "AUTOCOD integer; COD_ORDEM_ITEM integer; COD_CLIENTE_ITEM integer; "
     "COD_ITEM integer; NOME_ITEM varchar(50); USAR_ITEM smallint; VALOR_ITEM varchar(5); "
     "DATA_ITEM date; OBS_ITEM varchar(150);"},
    {"TROCAS",
     "AUTCOD integer; PEDIDO integer; DATA_COMPRA date; DATA_TROCA date; "
     "OPERADOR integer; CLIENTE integer; PROD_TROCADO varchar(1024); "
     "PROD_INCLUSO varchar(1024);"},
    {"COMPRAS",
     "AUTOCOD_COM integer; DATAC_COM date; N_PED_COM integer; N_NF_COM integer; "
     "CODFOR_COM integer; NOMFOR_COM varchar(40); FORMPG_COM varchar(20); "
     "MEIO_PAGTO_COM varchar(20); N_PARC_COM smallint; TOTAL_COM double; "
     "FRETE_TIPO varchar(5); FRETE_VLR double; FRETE_IND double;"},
    {"COMPRAS_DET",
     "AUTOCOD_CD integer; CODCOMPRA_CD integer; CODPROD_CD integer; "
     "NOMEPROD_CD varchar(70); UND_CD varchar(3); QT_CD double; CUST_CD double; "
     "IPI_CD numeric(4,2); VLRIPI_CD double; ICMS_E_CD numeric(4,2); "
     "ICMS_S_CD numeric(4,2); FRETE_CD numeric(4,2); C_EXTRA_CD double; "
     "DESC_CD numeric(4,2); CUSTF_CD double; DATA_VENC_CD date; LOTE varchar(12); "
     "GRADE_CD integer;"},
    {"PEDIDO_M",
     "AUTOCOD_PEDM integer; N_PEDM varchar(12); DATA_PEDM date; CODFOR_PEDM integer; "
     "NOMEFOR_PEDM varchar(50); TIPOFRETE_PEDM varchar(3); PORCFRETE_PEDM double; "
     "VLRFRETE_PEDM double; N_PARC_PEDM smallint; TOTAL_PEDM double; DATA_CHEG_PEDM date; "
     "ANOT_PEDM varchar(200);"},
    {"PEDIDOS",
     "AUTOCOD_PED integer; ID_PEDM integer; CODPROD_PED integer; "
     "DESCPROD_PED varchar(70); QT_PED double; CUST_PED double; CUSTF_PED double; "
     "VLR_FRETE_PED double; DATA_PED date; GRADE_PED integer;"},
    {"CTRL_VENCPROD",
     "COD_PROD_CV integer; COD_FOR_CV integer; DATACOMPRA_CV date; VENCPROD_CV date; "
     "QTCOMPRADA_CV integer; NF_CV integer; LOTE_CV varchar(12);"},
    {"RECEBER",
     "LANC_REC integer; DATA_LANC_REC date; CODVENDA_REC integer; CODPED_REC integer; "
     "CODCLI_REC integer; DESCR_REC varchar(90); FORM_PAG varchar(15); "
     "MEIO_PAGTO_REC varchar(20); N_PARC varchar(3); VLR_REC double; VENC_REC date; "
     "DESC_REC double; JUROS_REC double; TOTAL_REC double; DATAPAG_REC date; "
     "DATA_BAIXA_REC date; VENDEDOR_REC integer; CM varchar(255); STATUS_ROT char(1); "
     "ID_CAIXA_REC integer; BOLETO_REC char(3); NS_NUM_REC varchar(30); "
     "NS_NUMCONTRL_REC varchar(20); BANCO_BOLETO_REC varchar(30); BOLETOIMPR_REC char(3); "
     "NUM_CONTABOLETO_REC smallint; INVREME_REC char(3);"},
    {"PAGAR",
     "LANC_PAG integer; DATA_LANC_PAG date; COD_COMPRA_PAG integer; COD_PED_PAG integer; "
     "COD_FOR_PAG integer; N_DOC_PAG varchar(12); DESCR_PAG varchar(90); "
     "FORM_PAG varchar(20); ESPECIE_PAG varchar(20); CATEGORIA_PAG varchar(20); "
     "BANCO varchar(30); PROTESTA varchar(3); N_PARC_PAG varchar(3); VLR_PAG double; "
     "VENC_PAG date; DESC_PAG double; JUROS_PAG double; TOTAL_PAG double; "
     "DATAPAG_PAG date; DATA_BAIXA_PAG date; ROT char(5);"},
    {"CAIXA",
     "SEQ integer; DT_CAIXA date; DT_MOV date; COD_CLI integer; DESCRICAO varchar(75); "
     "DOC_ORIG varchar(12); VALOR double; TOTAL_PG double; ESPECIE varchar(15); "
     "CATEGORIA smallint; TIPO char(1); COD_OPER integer;"},
    {"CHEQUES_PRE",
     "AUTCOD_CHQ integer; PED_VEND_CHQ integer; CODCLI_CHQ integer; EMISSAO_CHQ date; "
     "PROPRI_CHQ varchar(60); FONE_CHQ varchar(20); BANCO varchar(30); N_CHQ varchar(10); "
     "VALOR_CHQ double; BOMPARA_CHQ date; STATUS_CHQ varchar(15); DATA_POSTADO date; "
     "DATA_COMPEN date; VEZ char(3);"},
    {"CTL_CARTAO",
     "AUTCOD_CCART integer; PED_VEND_CCART integer; EMISSAO_CCART date; COD_CART integer; "
     "NOMECAR_CCART varchar(30); PROPRI_CCART varchar(40); VALOR_CCART double; "
     "N_PARC_CCART smallint; TIPO_CCART varchar(2);"},
    {"CATEGORIA_DESP", "AUTOCOD integer; NOME_CAT varchar(40); USO smallint;"},
    {"CONTA_BOLETO",
     "AUTOCOD integer; NOMECONTA varchar(30); BANCO varchar(30); NUM_BANCO varchar(10); "
     "DIG_BANCO integer; AGENCIA varchar(10); DIG_AGENCIA char(1); NUM_CONTA varchar(10); "
     "DIG_CONTA char(1); CEDENTE varchar(60); COD_CEDENTE varchar(15); "
     "CONVENIO varchar(15); VARIACAO varchar(5); CARTEIRA varchar(10); "
     "NSN_INICIAL integer; NSN_FINAL integer; NSN_PROX integer; DIAS_PROTESTO integer; "
     "ACEITE varchar(5); ESPECIE char(5); MOEDA varchar(3); CONT_REMESSA integer; "
     "LAYOUTREMSSA varchar(5); REM_INSTRUC1 varchar(100); REM_INSTRUC2 varchar(100); "
     "MENSAGEM varchar(300); LOCAL_PAGTO varchar(100); MULTA numeric(18,2); "
     "JUROS numeric(18,2); DESCONTO numeric(18,2); CTRL_VIABANCO varchar(3);"},
    {"PAGTO_FUNC",
     "AUTCOD_PG integer; CODFUNC integer; STATUSMOV varchar(10); DATAINICIO date; "
     "DATAFECHA date;"},
    {"PAGTO_FUNC_DET",
     "AUTCOD_PGD integer; CODPG_PGD integer; CODFUNC_PGD integer; DATAMOV date; "
     "DESCRICAO varchar(50); VALOR double; COD_CAIXA integer;"},
};

// Splits the documented text into a map from column name to type. The type is kept as written and
// is not checked here, so a misspelt type shows up later as a mismatch with the database. Empty
// text gives an empty map.
QMap<QString, QString> parseColumns(const QString& text)
{
    // Keyed by name, so a column listed twice in one table counts once, with the type of its last
    // entry.
    QMap<QString, QString> columns;
    // Each list ends with a semicolon, which leaves an empty piece after the last column;
    // SkipEmptyParts drops it. For "AUTOCOD integer; NOME_MAR varchar(50);" that leaves two
    // entries, the second still starting with a blank.
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Without the trim, the blank that follows each semicolon would be taken for the one
        // between name and type, and every column after the first would get an empty name.
        const QString trimmed = entry.trimmed();
        // The first blank ends the name and the rest is the type, blanks included. In "FINAL text
        // blob" the blank is at position 5, so left(5) gives "FINAL" and mid(6) gives "text blob".
        // Splitting at the last blank instead would break the blob types.
        const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
        columns.insert(trimmed.left(blank), trimmed.mid(blank + 1));
    }
    return columns;
}

// The columns of a table as the system tables describe them, in the same
// words as the list above.
QMap<QString, QString> columnsInDatabase(db::Connection& connection, const QString& table)
{
    // RDB$RELATION_FIELDS has one row for each column of a table, but the type sits in RDB$FIELDS,
    // in the domain that RDB$FIELD_SOURCE names; hence the join. This holds for columns declared
    // with a plain type too, since Firebird creates a domain for each of them. TRIM removes the
    // padding that system names may carry, without which the names would not match the keys from
    // parseColumns. Defaults, NOT NULL, keys and column positions are not read, so the test says
    // nothing about them.
    db::SqlQuery query(connection,
                       QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS NAME, F.RDB$FIELD_TYPE AS FTYPE, "
                                      "  F.RDB$FIELD_SUB_TYPE AS SUBTYPE, F.RDB$FIELD_PRECISION AS FPRECISION, "
                                      "  F.RDB$FIELD_SCALE AS FSCALE, F.RDB$CHARACTER_LENGTH AS CHARS "
                                      "FROM RDB$RELATION_FIELDS RF "
                                      "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                      "WHERE RF.RDB$RELATION_NAME = :TABLE_NAME"));
    // A table that does not exist is not an error here: no row matches, the loop below does not
    // run, and the caller receives an empty map. The test relies on this to report a missing
    // table.
    query.setString(QStringLiteral("TABLE_NAME"), table);
    QMap<QString, QString> columns;
    // No ORDER BY is needed, because the map sorts the columns by name whatever order the rows
    // arrive in.
    for (query.open(); !query.eof(); query.next()) {
        const int type = query.field(QStringLiteral("FTYPE")).asInt();
        // Firebird keeps the scale as a negative number, so two decimals read as -2.
        const int scale = query.field(QStringLiteral("FSCALE")).asInt();
        // RDB$CHARACTER_LENGTH counts characters, whereas RDB$FIELD_LENGTH counts bytes and would
        // differ from the documented length in a multi-byte character set. The value is used for
        // char and varchar alone.
        const int chars = query.field(QStringLiteral("CHARS")).asInt();
        // Each path through the branches below assigns it, the last one catching the codes that
        // have no name of their own.
        QString text;
        // The scale has to be tested before the type code. Firebird stores a numeric as a scaled
        // integer, so numeric(4,2) carries the same code 7 as a smallint and would be reported as
        // one; with precision 4 and scale -2 it becomes "numeric(4,2)" here. A blob counts as text
        // for sub type 1 and as binary for any other. A code without a branch, for example 16 with
        // scale 0, gives "type 16", which equals no documented type, so the mismatch message shows
        // the code that has to be added.
        if (scale < 0)
            text = QStringLiteral("numeric(%1,%2)").arg(query.field(QStringLiteral("FPRECISION")).asInt()).arg(-scale);
        else if (type == 7)
            text = QStringLiteral("smallint");
        else if (type == 8)
            text = QStringLiteral("integer");
        else if (type == 27)
            text = QStringLiteral("double");
        else if (type == 12)
            text = QStringLiteral("date");
        else if (type == 13)
            text = QStringLiteral("time");
        else if (type == 14)
            text = QStringLiteral("char(%1)").arg(chars);
        else if (type == 37)
            text = QStringLiteral("varchar(%1)").arg(chars);
        else if (type == 261)
            text = query.field(QStringLiteral("SUBTYPE")).asInt() == 1 ? QStringLiteral("text blob")
                                                                       : QStringLiteral("binary blob");
        else
            text = QStringLiteral("type %1").arg(type);
        // The key must have the same form as the names in parseColumns, since the test looks
        // columns up by exact, case-sensitive name.
        columns.insert(query.field(QStringLiteral("NAME")).asString(), text);
    }
    return columns;
}

// Shares one database between the tests of the suite, which works as long as they just read the
// system tables. A test that alters tables would change what later tests see, and should build a
// database of its own as SchemaKeysTest does.
class SchemaColumnsTest : public ::testing::Test {
protected:
    // release() hands the ownership over to the raw pointer, so from here on TearDownTestSuite is
    // responsible for deleting the database.
    static void SetUpTestSuite() { database_ = qn::test::projectDatabase().release(); }
    static void TearDownTestSuite()
    {
        delete database_;
        // Cleared so that no dangling pointer remains if the suite is set up again in the same
        // process, as happens with repeated test runs.
        database_ = nullptr;
    }
    // Static because SetUpTestSuite runs without a fixture object, and GoogleTest creates a new
    // fixture object for each test.
    static qn::test::TempDatabase* database_;
};
qn::test::TempDatabase* SchemaColumnsTest::database_ = nullptr;

// Checks the documented tables one after the other on the shared connection. The column checks use
// EXPECT, so one run lists all differences of a table and goes on to the next. A missing table is
// different: ASSERT leaves the test function at once, and the tables after it in the list are not
// checked in that run.
TEST_F(SchemaColumnsTest, EveryDocumentedTableHasExactlyItsColumns)
{
    for (const TableColumns& documented : kDocumentedTables) {
        const QString table = QString::fromLatin1(documented.table);
        // The messages below name the column at most; the trace adds the table to each failure
        // raised within this pass of the loop.
        SCOPED_TRACE(table.toStdString());
        const QMap<QString, QString> expected = parseColumns(QString::fromLatin1(documented.columns));
        const QMap<QString, QString> actual = columnsInDatabase(database_->connection(), table);
        // Must come before the comparison. For a table that is not there, each documented column
        // would otherwise be reported as missing, which hides the real cause behind dozens of
        // messages.
        ASSERT_FALSE(actual.isEmpty()) << "table missing";
        // From the list to the database: finds columns that are absent or have another type. An
        // absent column yields "(missing)", which is no type text, so the comparison fails and the
        // message shows the type that was expected. If NOME_MAR had been created with 40
        // characters, it would show "varchar(40)" against "varchar(50)".
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(actual.value(it.key(), QStringLiteral("(missing)")).toStdString(), it.value().toStdString())
                << it.key().toStdString();
        // From the database to the list: finds columns the first loop cannot see, because it
        // visits documented names only. Types need no second look here, as those of the shared
        // columns have been compared already.
        for (auto it = actual.cbegin(); it != actual.cend(); ++it)
            EXPECT_TRUE(expected.contains(it.key())) << "undocumented column " << it.key().toStdString();
    }
}

} // namespace
