/*
 * Creates new PRODUTOS rows out of stored ones. A copy starts with readSource, is reshaped in
 * memory by duplicateRow or fiscalRow, and is written by insert. The key is obtained beforehand,
 * from newKey or fiscalKey, because the row builders take it as an argument. columns() ties the
 * steps together: it drives the select, the copying and the insert.
 */
#include "registers/products/product_copy.h"

#include "platform/db/generator.h"
#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"

namespace product_copy {

const QStringList& columns()
{
    // Each name serves as SQL column, Row key and parameter name, so a column added here is read,
    // copied and inserted without other changes. DATA_ULT_COMPRA_PROD stays out because the new
    // row does not receive it; readSource asks for it separately.
    static const QStringList list = {
        "COD_PROD",           "NOME_PROD",          "DATAC_PROD",      "DATA_ATUAL_PC_PROD", "CODFOR_PROD",
        "UND_PROD",           "ESTOQ_PROD",         "CUST_PROD",       "IPI_PROD",           "ICMS_E_PROD",
        "FRETE_PROD",         "CUSTF_PROD",         "ML_PRAZO_PROD",   "PV_VISTA_PROD",      "PV_PRAZO_PROD",
        "DESC_MAX_PROD",      "ML_PRAZOAT_PROD",    "PV_VISTAAT_PROD", "PV_PRAZOAT_PROD",    "DESC_MAXAT_PROD",
        "CODCLASSE_PROD",     "CODSUBCLA_PROD",     "CODBARRA_PROD",   "COMISSAO_AV_PROD",   "COMISSAO_AP_PROD",
        "COMISSAOAT_AV_PROD", "COMISSAOAT_AP_PROD", "USAR_PROD",       "ESTOQ_MIN_PROD",     "FOTO_PROD",
        "ICMS_S_PROD",        "CST_ICMS_PROD",      "CST_IPI_PROD",    "CST_PIS_PROD",       "CST_CONFINS_PROD",
        "CFOP_PROD",          "NCM_PROD",           "MVA_PROD"};
    return list;
}

Row readSource(db::Connection& connection, qint64 code)
{
    db::SqlQuery q(connection,
                   QStringLiteral("SELECT %1, DATA_ULT_COMPRA_PROD FROM PRODUTOS WHERE COD_PROD = :COD")
                       .arg(columns().join(QStringLiteral(", "))));
    q.setInt(QStringLiteral("COD"), code);
    q.open();
    Row row;
    if (q.eof())
        return row;
    // Upper case makes the keys match the names in columns(), whatever case the database reports.
    for (int i = 0; i < q.fieldCount(); ++i)
        row.insert(q.fieldInfo(i).name.toUpper(), q.field(i).toVariant());
    return row;
}

Row duplicateRow(const Row& source, qint64 key, const QString& name, double stock)
{
    Row row;
    // Everything is copied first and the exceptions are overwritten after it; the reverse order
    // would bring the old key and name back. A column absent from source becomes an invalid value,
    // which insert writes as null.
    for (const QString& column : columns())
        row.insert(column, source.value(column));
    row[QStringLiteral("COD_PROD")] = key;
    row[QStringLiteral("NOME_PROD")] = name;
    row[QStringLiteral("ESTOQ_PROD")] = stock;
    row[QStringLiteral("DATA_ATUAL_PC_PROD")] = source.value(QStringLiteral("DATA_ULT_COMPRA_PROD"));
    row[QStringLiteral("USAR_PROD")] = QStringLiteral("S");
    return row;
}

Row fiscalRow(const Row& source, qint64 key, const FiscalValues& values)
{
    // Starts from the duplicate, so the price date and USAR_PROD follow the same rule, and the
    // columns not set below, such as class and tax codes, keep the source's values.
    Row row = duplicateRow(source, key, values.name, values.stock);
    row[QStringLiteral("CUST_PROD")] = values.cost;
    row[QStringLiteral("CUSTF_PROD")] = values.cost;
    row[QStringLiteral("IPI_PROD")] = values.ipi;
    row[QStringLiteral("ML_PRAZO_PROD")] = values.margin;
    row[QStringLiteral("PV_PRAZO_PROD")] = values.term;
    row[QStringLiteral("DESC_MAX_PROD")] = values.discount;
    row[QStringLiteral("PV_VISTA_PROD")] = values.cash;
    return row;
}

void insert(db::Connection& connection, const Row& row)
{
    QStringList names;
    // The placeholder is the column name itself, as in :NOME_PROD, so both lists in the statement
    // share one order.
    for (const QString& column : columns())
        names << QLatin1Char(':') + column;
    db::SqlQuery q(connection,
                   QStringLiteral("INSERT INTO PRODUTOS (%1) VALUES (%2)")
                       .arg(columns().join(QStringLiteral(", ")), names.join(QStringLiteral(", "))));
    for (const QString& column : columns()) {
        // Goes by columns(), not by the row's keys: extra keys are ignored and missing ones are
        // stored as null.
        const QVariant value = row.value(column);
        if (value.isNull())
            q.setNull(column);
        else
            q.setParam(column, value);
    }
    q.execute();
}

qint64 newKey(db::Connection& connection)
{
    // The key belongs to the database of this connection; fiscalKey therefore passes the fiscal
    // one.
    db::StoredProc key(connection, QStringLiteral("SP_GEN_PRODUTOS_ID"));
    key.execute();
    return key.output(0).toVariant().toLongLong();
}

qint64 fiscalKey(db::Connection& fiscal, qint64 code)
{
    {
        // Whether the code is taken is looked up in PESQ_CODPROD, while the highest code below
        // comes from PRODUTOS.
        db::SqlQuery taken(fiscal, QStringLiteral("SELECT COD_PROD FROM PESQ_CODPROD WHERE COD_PROD = :COD"));
        taken.setInt(QStringLiteral("COD"), code);
        taken.open();
        if (!taken.eof())
            return newKey(fiscal);
    }
    db::SqlQuery highest(fiscal, QStringLiteral("SELECT MAX(COD_PROD) FROM PRODUTOS"));
    highest.open();
    // MAX over an empty table still returns one row, holding null, which counts as 0.
    const qint64 max = highest.eof() || highest.field(0).isNull() ? 0 : highest.field(0).toVariant().toLongLong();
    // With a highest code of 120, code 150 moves the generator to 150, while a free code 80 is
    // returned with the generator untouched.
    if (max >= 1 && code >= max)
        db::setGenerator(fiscal, QStringLiteral("COD_PRODUTO"), code);
    return code;
}

bool nameExists(db::Connection& connection, const QString& name)
{
    // One row is enough for the answer. insert does not make this check, so it is up to the
    // caller.
    db::SqlQuery q(connection, QStringLiteral("SELECT FIRST 1 COD_PROD FROM PRODUTOS WHERE NOME_PROD = :NOME"));
    q.setString(QStringLiteral("NOME"), name);
    q.open();
    return !q.eof();
}

} // namespace product_copy
