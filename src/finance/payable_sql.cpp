/*
 * Builds the SELECT texts over PAGAR for the supplier, general and settlement lists, and reads the
 * sums back from their opened queries. The caller binds the named parameters, opens the query and
 * hands it to the matching read function, which finds the results by their column aliases. An
 * alias therefore has to change in the statement and its reader together. A list and its sums
 * share generalConditions, so that the totals cover the same rows as the list.
 */
#include "finance/payable_sql.h"

#include "platform/db/sql_query.h"

namespace finance {

namespace {

// The P. prefix obliges each statement that uses these columns to alias PAGAR as P. currentPayable
// looks up several of them by name.
const QString kPayableColumns = QStringLiteral(
    "P.LANC_PAG, P.COD_FOR_PAG, P.FORM_PAG, P.N_DOC_PAG, P.DESCR_PAG, P.N_PARC_PAG, P.VLR_PAG, P.VENC_PAG,"
    " P.JUROS_PAG, P.DESC_PAG, P.DATAPAG_PAG, P.TOTAL_PAG, P.ESPECIE_PAG, P.CATEGORIA_PAG, P.BANCO,"
    " P.PROTESTA");

// The general list's conditions on PAGAR P.
QString generalConditions(FiltroGeral filtro, bool umaCategoria)
{
    // The text starts with a blank and no AND, so it must directly follow a WHERE. Both ends of
    // the period are inclusive, and a row with a null date in the tested column drops out.
    QString sql = filtro == FiltroGeral::JaPagas
        ? QStringLiteral(" P.DATAPAG_PAG >= :DATA1 AND P.DATAPAG_PAG <= :DATA2")
        : QStringLiteral(" P.VENC_PAG >= :DATA1 AND P.VENC_PAG <= :DATA2");
    if (filtro == FiltroGeral::APagar)
        sql += QStringLiteral(" AND P.DATAPAG_PAG IS NULL");
    // :CATEGORIA exists in the text only in this case, so the caller binds it only when
    // umaCategoria is true.
    if (umaCategoria)
        sql += QStringLiteral(" AND P.CATEGORIA_PAG = :CATEGORIA");
    return sql;
}

// Both arguments become part of the SQL text, so they must be fixed fragments, never entered
// values. PAGAR has no alias here, hence the bare column names in the conditions.
QString byMeans(const QString& amount, const QString& conditions)
{
    return QStringLiteral("SELECT ESPECIE_PAG, SUM(") + amount + QStringLiteral(") AS TOTAL FROM PAGAR WHERE ")
        + conditions + QStringLiteral(" GROUP BY ESPECIE_PAG ORDER BY ESPECIE_PAG");
}

} // namespace

// SUM over no matching rows gives one row holding null, not an empty result; the null test turns
// that into zero. The receivables sums are read through this too.
base::Currency sum(const db::SqlQuery& q, const char* name)
{
    const db::Value& v = q.field(QString::fromLatin1(name));
    return v.isNull() ? base::Currency() : base::Currency::fromDouble(v.asDouble());
}

QString supplierListStatement(FiltroPagar filtro)
{
    QString sql =
        QStringLiteral("SELECT ") + kPayableColumns + QStringLiteral(" FROM PAGAR P WHERE P.COD_FOR_PAG = :FORNECEDOR");
    if (filtro == FiltroPagar::AVencerVencidas)
        sql += QStringLiteral(" AND P.DATAPAG_PAG IS NULL");
    else if (filtro == FiltroPagar::TodasPagas)
        sql += QStringLiteral(" AND P.DATAPAG_PAG IS NOT NULL");
    // LANC_PAG settles the order of instalments due on the same day.
    return sql + QStringLiteral(" ORDER BY P.VENC_PAG, P.LANC_PAG");
}

QString supplierSumsStatement()
{
    // Two separate splits: by DATAPAG_PAG into open and settled, and by TOTAL_PAG above 0 or not.
    // An open row of 100 due tomorrow with TOTAL_PAG 30 adds 100 to A_VENCER and 30 to
    // PAGO_POSITIVO, and nothing to NAO_PAGO. A null TOTAL_PAG falls to the ELSE and counts as
    // unpaid; an open row without a due date counts as still to fall due.
    return QStringLiteral(
        "SELECT"
        " SUM(CASE WHEN DATAPAG_PAG IS NULL AND VENC_PAG < :HOJE THEN VLR_PAG ELSE 0 END) AS VENCIDO,"
        " SUM(CASE WHEN DATAPAG_PAG IS NULL AND (VENC_PAG >= :HOJE OR VENC_PAG IS NULL) THEN VLR_PAG ELSE 0 END)"
        " AS A_VENCER,"
        " SUM(CASE WHEN TOTAL_PAG > 0 THEN TOTAL_PAG ELSE 0 END) AS PAGO_POSITIVO,"
        " SUM(CASE WHEN TOTAL_PAG > 0 THEN 0 ELSE VLR_PAG END) AS NAO_PAGO,"
        " SUM(CASE WHEN DATAPAG_PAG IS NOT NULL THEN TOTAL_PAG ELSE 0 END) AS PAGO"
        " FROM PAGAR WHERE COD_FOR_PAG = :FORNECEDOR");
}

PayableSums readPayableSums(const db::SqlQuery& q)
{
    PayableSums s;
    if (q.eof())
        return s;
    s.vencido = sum(q, "VENCIDO");
    s.aVencer = sum(q, "A_VENCER");
    s.pagoPositivo = sum(q, "PAGO_POSITIVO");
    s.naoPago = sum(q, "NAO_PAGO");
    s.pago = sum(q, "PAGO");
    return s;
}

QString generalListStatement(FiltroGeral filtro, bool umaCategoria)
{
    // The LEFT JOIN keeps instalments whose supplier has no FORNECEDOR row; their NOME_FOR is
    // null.
    return QStringLiteral("SELECT ") + kPayableColumns
        + QStringLiteral(", F.NOME_FOR FROM PAGAR P LEFT JOIN FORNECEDOR F ON P.COD_FOR_PAG = F.AUTCOD_FOR WHERE")
        + generalConditions(filtro, umaCategoria) + QStringLiteral(" ORDER BY P.VENC_PAG, P.LANC_PAG");
}

QString generalSumsStatement(FiltroGeral filtro, bool umaCategoria)
{
    return QStringLiteral(
               "SELECT"
               " SUM(CASE WHEN P.DATAPAG_PAG IS NULL THEN P.VLR_PAG ELSE 0 END) AS A_PAGAR,"
               " SUM(CASE WHEN P.DATAPAG_PAG IS NULL THEN 0 ELSE P.TOTAL_PAG END) AS PAGO_GERAL,"
               " SUM(CASE WHEN P.DATAPAG_PAG IS NULL AND P.VENC_PAG < :HOJE THEN P.VLR_PAG ELSE 0 END) AS ATRASADO,"
               " SUM(CASE WHEN P.DATAPAG_PAG IS NULL AND P.VENC_PAG >= :HOJE THEN P.VLR_PAG ELSE 0 END) AS NO_PRAZO"
               " FROM PAGAR P WHERE")
        + generalConditions(filtro, umaCategoria);
}

QString paidInPeriodStatement(bool umaCategoria)
{
    // Takes the JaPagas conditions whatever filter the list has, so the period falls on the
    // payment date.
    return QStringLiteral("SELECT SUM(P.TOTAL_PAG) AS PAGOS FROM PAGAR P WHERE")
        + generalConditions(FiltroGeral::JaPagas, umaCategoria);
}

GeneralSums readGeneralSums(const db::SqlQuery& list, const db::SqlQuery& paid)
{
    GeneralSums s;
    if (!list.eof()) {
        s.aPagar = sum(list, "A_PAGAR");
        s.pagoGeral = sum(list, "PAGO_GERAL");
        s.atrasado = sum(list, "ATRASADO");
        s.noPrazo = sum(list, "NO_PRAZO");
    }
    if (!paid.eof())
        s.pagosPeriodo = sum(paid, "PAGOS");
    return s;
}

QString paidByMeansStatement()
{
    return byMeans(QStringLiteral("TOTAL_PAG"), QStringLiteral("DATAPAG_PAG >= :DATA1 AND DATAPAG_PAG <= :DATA2"));
}

QString openByMeansStatement()
{
    return byMeans(QStringLiteral("VLR_PAG"),
                   QStringLiteral("DATAPAG_PAG IS NULL AND VENC_PAG >= :DATA1 AND VENC_PAG <= :DATA2"));
}

QString settlementListStatement(bool umDocumento)
{
    // The brackets hold the OR together; without them AND would bind first and rows of other
    // suppliers settled today would come in. Settled today goes by DATA_BAIXA_PAG, not by the
    // payment date DATAPAG_PAG.
    QString sql = QStringLiteral("SELECT ") + kPayableColumns
        + QStringLiteral(", F.NOME_FOR FROM PAGAR P JOIN FORNECEDOR F ON P.COD_FOR_PAG = F.AUTCOD_FOR"
                         " WHERE P.COD_FOR_PAG = :FORNECEDOR AND (P.DATAPAG_PAG IS NULL OR P.DATA_BAIXA_PAG = :HOJE)");
    if (umDocumento)
        sql += QStringLiteral(" AND P.N_DOC_PAG = :DOCUMENTO");
    return sql + QStringLiteral(" ORDER BY P.VENC_PAG, P.LANC_PAG");
}

} // namespace finance
