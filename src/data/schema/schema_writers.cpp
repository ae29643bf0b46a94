/*
 * Generates one stored procedure per entry of a table of writers, each saving a single row of one
 * table. The entry's column list serves three times, as parameters, as target columns and as
 * values, so the three cannot drift apart. Whether an entry names a key decides between a plain
 * INSERT and an UPDATE OR INSERT. The tables must exist first, because parameters take their types
 * from the columns.
 */
#include "data/schema/schema_writers.h"

#include "data/schema/schema_procedure_text.h"

#include <QStringList>

#include <map>
#include <vector>

namespace data {

namespace {

// The order of columns is also the order of the procedure's parameters, so moving an entry changes
// what callers that pass by position must send.
struct RowWriter {
    QString procedure;
    QString table;
    QString key; // empty: the writer always inserts
    QStringList columns;
    // Looked up by column name while walking columns; an entry for a name absent from that list
    // has no effect.
    std::map<QString, QString> ownTypes; // parameters not typed as their column
};

const std::vector<RowWriter>& rowWriters()
{
    // SERVICO_INS leaves out the table's key AUTOCOD, so the insert trigger supplies it.
    // PROD_IMPORT does take COD_PROD but names no key, so it never updates an existing product.
    static const std::vector<RowWriter> writers = {
        {"CAIXA_INS",
         "CAIXA",
         "SEQ",
         {"SEQ", "DT_CAIXA", "COD_CLI", "DT_MOV", "DESCRICAO", "DOC_ORIG", "VALOR", "TOTAL_PG", "ESPECIE", "CATEGORIA",
          "TIPO", "COD_OPER"},
         {}},
        {"VENDA_INS",
         "VENDAS",
         "AUTOCOD_VEN",
         {"AUTOCOD_VEN",        "N_PED_VEN",       "N_NF_VEN",       "DATA_VEN",       "CODVENDOR_VEN", "TIPO_VEN",
          "CODCLI_VEN",         "FORM_PG_VEN",     "MEIO_PAGTO_VEN", "N_PAR_VEN",      "VLR_ENT_VEN",   "ID_CAIXA_VEN",
          "IND_DESC_VEN",       "VLR_DES_VEN",     "VLR_TOTAL_VEN",  "T_COMISSAO_VEN", "TOTAL_SERV",    "COD_OPER_VEN",
          "CLIENTE_AVULSO_VEN", "END_ENTREGA_VEN", "OBS_VEN",        "MODO_VEN",       "STATUS_VEN"},
         {}},
        {"VENDA_DET_INS",
         "VENDAS_DET",
         "AUTOCOD_VD",
         {"AUTOCOD_VD", "COD_VD", "CODPROD_VD", "QT_VD", "VLR_VD", "TOTAL_VD", "AT_ESTOQ", "N_ORDS", "DATA_VD",
          "HORA_VD", "DESC_VD", "CODVENDEDOR_VD", "COMISSAO_VD", "GRADE_VD", "DESCR_GRADE", "USA_COMPOS",
          "CODBARRA_VD"},
         // N_ORDS arrives as a float and is kept in the integer column.
         {{"N_ORDS", "DOUBLE PRECISION"}}},
        {"SERVICO_INS",
         "SERVICO",
         {},
         {"COD_SERV", "QUT_SERV", "VALOR", "TOTAL_SERV", "N_ORDSV", "COD_TEC", "INDICE_COMISS", "COMISSAO_SERV",
          "DESC_COMISS", "AT_SERV", "COD_VD"},
         {}},
        {"ORCA_SERV_INS",
         "ORCA_SERV",
         "AUTOCOD",
         {"AUTOCOD", "COD_SERV", "QUT_SERV", "VALOR", "TOTAL_SERV", "N_ORDSV"},
         {}},
        {"ORDEM_CHECKLIST_INS",
         "ORDEM_CHECKLIST",
         "AUTOCOD",
         {"AUTOCOD", "COD_ORDEM_ITEM", "COD_CLIENTE_ITEM", "COD_ITEM", "NOME_ITEM", "USAR_ITEM", "VALOR_ITEM",
          "DATA_ITEM", "OBS_ITEM"},
         {}},
        {"COMPOSI_INS",
         "COMPOSI",
         "AUTCOD_COMP",
         {"AUTCOD_COMP", "CODPROD_COMP", "COD_PROD_INC", "QT_COMP", "PC_VENDACOMP"},
         {}},
        {"CTRL_VENCPROD_INS",
         "CTRL_VENCPROD",
         {},
         {"COD_FOR_CV", "COD_PROD_CV", "DATACOMPRA_CV", "VENCPROD_CV", "QTCOMPRADA_CV", "NF_CV", "LOTE_CV"},
         {}},
        {"CHEQUE_INS",
         "CHEQUES_PRE",
         "AUTCOD_CHQ",
         {"AUTCOD_CHQ", "PED_VEND_CHQ", "EMISSAO_CHQ", "PROPRI_CHQ", "BOMPARA_CHQ", "VALOR_CHQ", "BANCO", "N_CHQ"},
         {}},
        {"PROD_IMPORT",
         "PRODUTOS",
         {},
         {"COD_PROD",        "NOME_PROD",        "DATAC_PROD",       "CODFOR_PROD",        "UND_PROD",
          "FOTO_PROD",       "ESTOQ_PROD",       "CUST_PROD",        "IPI_PROD",           "C_EXTRA_PROD",
          "FRETE_PROD",      "CUSTF_PROD",       "ML_PRAZO_PROD",    "PV_VISTA_PROD",      "PV_PRAZO_PROD",
          "ML_PRAZOAT_PROD", "PV_VISTAAT_PROD",  "PV_PRAZOAT_PROD",  "DESC_MAX_PROD",      "DESC_MAXAT_PROD",
          "CODCLASSE_PROD",  "CODSUBCLA_PROD",   "REF_PROD",         "USAR_PROD",          "ESTOQ_MIN_PROD",
          "CODBARRA_PROD",   "COMISSAO_AV_PROD", "COMISSAO_AP_PROD", "COMISSAOAT_AP_PROD", "COMISSAOAT_AV_PROD",
          "DATA_VENC_PROD"},
         {}},
    };
    return writers;
}

QString writerText(const RowWriter& writer)
{
    std::vector<ProcedureColumn> parameters;
    for (const QString& column : writer.columns) {
        // N_ORDS of VENDA_DET_INS is found here and declared DOUBLE PRECISION; its neighbour
        // DATA_VD is not, and becomes TYPE OF COLUMN VENDAS_DET.DATA_VD.
        const auto own = writer.ownTypes.find(column);
        parameters.push_back(own == writer.ownTypes.end() ? typeOfColumn(writer.table, column)
                                                          : ProcedureColumn{column, own->second});
    }
    // The MATCHING clause and the UPDATE OR prefix below depend on the same test and must stay
    // together, since a plain INSERT does not accept MATCHING.
    const QString matching = writer.key.isEmpty() ? QString() : QStringLiteral("\n  MATCHING (%1)").arg(writer.key);
    // ORCA_SERV_INS becomes UPDATE OR INSERT INTO ORCA_SERV (AUTOCOD, ...) VALUES (:AUTOCOD, ...)
    // MATCHING (AUTOCOD). A known AUTOCOD overwrites the listed columns of that row, nulls
    // included, and leaves unlisted ones alone; a null one inserts a row whose key the trigger
    // draws. All arguments go in through one arg() call, so inserted text is not searched for
    // placeholders again.
    return QStringLiteral("CREATE PROCEDURE %1 %2\n"
                          "AS\n"
                          "BEGIN\n"
                          "  %3INSERT INTO %4 (%5)\n"
                          "  VALUES (%6)%7;\n"
                          "END^\n")
        .arg(writer.procedure, declarationList(parameters),
             writer.key.isEmpty() ? QString() : QStringLiteral("UPDATE OR "), writer.table, nameList(parameters),
             nameList(parameters, QStringLiteral(":")), matching);
}

} // namespace

QString rowWritersScript()
{
    // Each procedure ends in ^ because its INSERT already ends in a semicolon; the usual
    // terminator returns after the last one.
    QString script = QStringLiteral("SET TERM ^ ;\n");
    for (const RowWriter& writer : rowWriters())
        script += writerText(writer);
    script += QStringLiteral("SET TERM ; ^\n");
    return script;
}

} // namespace data
