/*
 * Writes the SQL for the cheque and card lists and returns each statement with its parameters;
 * nothing is executed here. Cheque queries share one column list and differ in condition and
 * order. Card queries add an optional card name to a month's condition. Each optional condition is
 * added together with its parameter, so markers and values stay matched.
 */
#include "finance/cheque_card_sql.h"

namespace finance {

namespace {

// Ends with a space because the callers append WHERE directly.
const QString kChequeColumns =
    QStringLiteral("SELECT AUTCOD_CHQ, CODCLI_CHQ, EMISSAO_CHQ, PROPRI_CHQ, BOMPARA_CHQ, VALOR_CHQ, BANCO, N_CHQ,"
                   " STATUS_CHQ, DATA_POSTADO, VEZ, PED_VEND_CHQ, DATA_COMPEN FROM CHEQUES_PRE ");

// One row of the table indexed by ChequeDateKind: Returned is 4 and picks "Devolvido:". A new kind
// needs its row at the same position, or chequesBetween() reads the wrong row or past the end. The
// texts hold accents and are therefore read with fromUtf8.
struct DateKindQuery {
    const char* caption;
    const char* where; // with :INICIO and :FIM
    const char* order;
};

// Positions follow ChequeDateKind.
constexpr DateKindQuery kDateKinds[] = {
    {"Bom entre:", "BOMPARA_CHQ BETWEEN :INICIO AND :FIM", "BOMPARA_CHQ"},
    {"Emitdo entre:", "EMISSAO_CHQ BETWEEN :INICIO AND :FIM", "EMISSAO_CHQ"},
    {"Compensado:", "DATA_COMPEN BETWEEN :INICIO AND :FIM", "STATUS_CHQ"},
    {"Depositado:", "DATA_POSTADO BETWEEN :INICIO AND :FIM AND STATUS_CHQ = 'Depositado'", "DATA_POSTADO"},
    {"Devolvido:", "DATA_POSTADO BETWEEN :INICIO AND :FIM AND STATUS_CHQ = 'Devolvido'", "STATUS_CHQ"},
    {"Não Compensou:", "DATA_POSTADO BETWEEN :INICIO AND :FIM AND STATUS_CHQ = 'Não Compensou'", "STATUS_CHQ"},
};

QDate firstOfMonth(int year, int month)
{
    return QDate(year, month, 1);
}
// Going through the next month's first day handles month lengths and the year's end: for February
// 2024, 1 March less one day is 29 February.
QDate lastOfMonth(int year, int month)
{
    return firstOfMonth(year, month).addMonths(1).addDays(-1);
}

} // namespace

QStringList chequeDateKindCaptions()
{
    QStringList captions;
    for (const DateKindQuery& kind : kDateKinds)
        captions << QString::fromUtf8(kind.caption);
    return captions;
}

// COALESCE and TRIM make a null status and a blank one both count as waiting. With today on 10
// May, LIMITE is 8 May, so a cheque deposited on the 9th is not listed yet.
db::BoundStatement chequesGoodForToday(const QDate& today)
{
    return {kChequeColumns
                + QStringLiteral("WHERE (BOMPARA_CHQ <= :HOJE AND (COALESCE(TRIM(STATUS_CHQ), '') = ''"
                                 " OR (STATUS_CHQ = 'Compensado' AND DATA_COMPEN = :HOJE)))"
                                 " OR (STATUS_CHQ = 'Depositado' AND DATA_POSTADO <= :LIMITE) ORDER BY BOMPARA_CHQ"),
            {{QStringLiteral("HOJE"), today}, {QStringLiteral("LIMITE"), today.addDays(-2)}}};
}

// The condition and order come from the fixed table; only the dates are supplied from outside, as
// parameters.
db::BoundStatement chequesBetween(ChequeDateKind kind, const QDate& from, const QDate& to)
{
    const DateKindQuery& q = kDateKinds[static_cast<int>(kind)];
    return {kChequeColumns + QStringLiteral("WHERE ") + QString::fromUtf8(q.where) + QStringLiteral(" ORDER BY ")
                + QString::fromUtf8(q.order),
            {{QStringLiteral("INICIO"), from}, {QStringLiteral("FIM"), to}}};
}

// Both sides are in capitals, so the case typed does not matter. A cheque with a null owner is not
// found.
db::BoundStatement chequesOfOwner(const QString& text)
{
    return {kChequeColumns + QStringLiteral("WHERE UPPER(PROPRI_CHQ) STARTING WITH :PROPRIETARIO ORDER BY BOMPARA_CHQ"),
            {{QStringLiteral("PROPRIETARIO"), text.trimmed().toUpper()}}};
}

db::BoundStatement bankNames()
{
    return {QStringLiteral("SELECT NOME_BANCO FROM BANCOS ORDER BY NOME_BANCO"), {}};
}

db::BoundStatement registeredCards()
{
    return {QStringLiteral("SELECT AUTCOD_CART, NOME_CART FROM CARTOES ORDER BY NOME_CART"), {}};
}

db::BoundStatement cardSalesOf(int year, int month, const QString& card)
{
    db::BoundStatement s{
        QStringLiteral("SELECT * FROM CTL_CARTAO WHERE EMISSAO_CCART BETWEEN :INICIO AND :FIM"),
        {{QStringLiteral("INICIO"), firstOfMonth(year, month)}, {QStringLiteral("FIM"), lastOfMonth(year, month)}}};
    // The sale's stored card name is compared, not the card's code.
    if (!card.isEmpty()) {
        s.sql += QStringLiteral(" AND NOMECAR_CCART = :CARTAO");
        s.params.emplace_back(QStringLiteral("CARTAO"), card);
    }
    s.sql += QStringLiteral(" ORDER BY EMISSAO_CCART, AUTCOD_CCART");
    return s;
}

// Both kinds share the SELECT and the ending, but not the parameters: debit binds a date range,
// credit a single month number. The card parameter is appended after either.
db::BoundStatement cardReceivablesOf(int year, int month, const QString& card, CardKindFilter kind)
{
    // A slip whose card left the register still brings its money in (no fee known).
    db::BoundStatement s{QStringLiteral("SELECT C.*, K.AUTCOD_CART, K.DESC_NO_VENC, K.DESC_NO_PARC, K.DESC_NO_DEB,"
                                        " EXTRACT(DAY FROM C.EMISSAO_CCART) AS DIA FROM CTL_CARTAO C"
                                        " LEFT JOIN CARTOES K ON K.AUTCOD_CART = C.COD_CART WHERE "),
                         {}};
    // The day is added before the comparison, so a debit sale of 31 January is listed in February
    // and not in January.
    if (kind == CardKindFilter::Debit) {
        s.sql += QStringLiteral("C.TIPO_CCART = 'D' AND C.EMISSAO_CCART + 1 BETWEEN :INICIO AND :FIM");
        s.params = {{QStringLiteral("INICIO"), firstOfMonth(year, month)},
                    {QStringLiteral("FIM"), lastOfMonth(year, month)}};
    } else {
        // Instalment k of N falls in the k-th month after the sale's.
        s.sql += QStringLiteral("C.TIPO_CCART IS DISTINCT FROM 'D' AND CAST(:MES AS INTEGER)"
                                " - (EXTRACT(YEAR FROM C.EMISSAO_CCART) * 12 + EXTRACT(MONTH FROM C.EMISSAO_CCART))"
                                " BETWEEN 1 AND MAXVALUE(COALESCE(C.N_PARC_CCART, 1), 1)");
        // Counting months as year * 12 + month makes the difference work across years. April 2024
        // is 24292 and a sale of January 2024 is 24289, so the difference is 3: listed with three
        // instalments, not with two. A null or zero instalment count is taken as 1, and a slip
        // with a null type counts as credit.
        s.params = {{QStringLiteral("MES"), year * 12 + month}};
    }
    if (!card.isEmpty()) {
        s.sql += QStringLiteral(" AND C.NOMECAR_CCART = :CARTAO");
        s.params.emplace_back(QStringLiteral("CARTAO"), card);
    }
    s.sql += QStringLiteral(" ORDER BY C.NOMECAR_CCART, EXTRACT(DAY FROM C.EMISSAO_CCART), C.EMISSAO_CCART");
    return s;
}

} // namespace finance
