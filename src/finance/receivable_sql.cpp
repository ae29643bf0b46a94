/*
 * Builds the SELECT statements behind the receivables windows as SQL text with named parameters,
 * and runs a few of them itself. A customer's list and its totals share customerCondition, so one
 * filter lets the same rows through in both, and customerStatement binds their values. The
 * settlement, review and detail builders return a Statement for the caller to run. registerTotals,
 * findCustomer and findSeller open their query here and read fields by position, so a column list
 * and the indexes that read it must change together.
 */
#include "finance/receivable_sql.h"

#include "platform/db/connection.h"
#include "platform/db/sql_query.h"

namespace finance {

namespace {

// The list ends in a comma because customerInstalments appends the days-late expression as the
// last column, right before FROM. A new column goes before that comma.
const char* const kListColumns =
    "SELECT DATA_LANC_REC, LANC_REC, CODVENDA_REC, CODPED_REC, DESCR_REC, N_PARC, VLR_REC, DESC_REC, JUROS_REC,"
    " VENC_REC, DATAPAG_REC, TOTAL_REC, VENDEDOR_REC, FORM_PAG, MEIO_PAGTO_REC, CM, ID_CAIXA_REC, STATUS_ROT,"
    " BOLETO_REC, NS_NUM_REC, ";

// The rows of one customer the filter lets through.
QString customerCondition(Filtro filtro)
{
    // Every filter adds to the customer condition with AND, so none of them can let in another
    // customer's rows.
    QString where = QStringLiteral(" WHERE CODCLI_REC = :CLIENTE");
    switch (filtro) {
    case Filtro::AVencerVencidas:
        return where + QStringLiteral(" AND DATAPAG_REC IS NULL");
    case Filtro::TodaMovimentacao:
        return where;
    case Filtro::EmAtraso:
        // Strictly before today: with today at 10 March, a row due on the 9th is in and one due on
        // the 10th is not.
        return where + QStringLiteral(" AND DATAPAG_REC IS NULL AND VENC_REC < :HOJE");
    case Filtro::Recebidas:
        return where + QStringLiteral(" AND DATAPAG_REC IS NOT NULL");
    }
    // Reached only by a value outside the enum, which then acts like TodaMovimentacao.
    return where;
}

// Only the filters that compare with today bind it.
Statement customerStatement(const QString& sql, int cliente, const QDate& hoje)
{
    // The finished text decides about HOJE, whichever piece brought it in. The totals name :HOJE
    // in their own select list, so they bind it under every filter, Recebidas included.
    Statement s{sql, {{QStringLiteral("CLIENTE"), cliente}}};
    if (sql.contains(QStringLiteral(":HOJE")))
        s.params.emplace_back(QStringLiteral("HOJE"), hoje);
    return s;
}

// SUM over no rows, or over NULLs alone, is NULL in SQL; it counts as 0 here so that an empty
// total shows as zero.
double sumAt(db::SqlQuery& q, int column)
{
    return q.field(column).isNull() ? 0 : q.field(column).asDouble();
}

} // namespace

Statement customerInstalments(int cliente, Filtro filtro, const QDate& hoje)
{
    // LANC_REC breaks ties between rows due on the same day, which keeps the list in a stable
    // order.
    return customerStatement(QString::fromLatin1(kListColumns) + customers::daysLateColumn()
                                 + QStringLiteral(" FROM RECEBER") + customerCondition(filtro)
                                 + QStringLiteral(" ORDER BY VENC_REC, LANC_REC"),
                             cliente, hoje);
}

// In SQL a comparison with NULL is not true, so IIF takes its last value: a row without a due date
// counts as not overdue, and one without TOTAL_REC as still to receive. Example: an open row of
// 100 and a row of 50 paid with 55 give 100 still to receive and 55 received, since the first sum
// adds VLR_REC and the second TOTAL_REC.
Statement customerTotals(int cliente, Filtro filtro, const QDate& hoje)
{
    // Overdue / not overdue amounts, and still to receive / received.
    return customerStatement(
        QStringLiteral("SELECT SUM(IIF(VENC_REC < :HOJE, VLR_REC, NULL)), SUM(IIF(VENC_REC < :HOJE, NULL, VLR_REC)),"
                       " SUM(IIF(TOTAL_REC > 0, NULL, VLR_REC)), SUM(IIF(TOTAL_REC > 0, TOTAL_REC, NULL)),"
                       " SUM(TOTAL_REC) FROM RECEBER")
            + customerCondition(filtro),
        cliente, hoje);
}

RegisterTotals registerTotals(db::SqlQuery& q, int cliente, Filtro filtro, const QDate& hoje)
{
    const Statement s = customerTotals(cliente, filtro, hoje);
    // The SQL text depends on the filter and not on the customer, so moving to another customer
    // only rebinds the parameters, while a new filter replaces the text.
    if (q.sql() != s.sql)
        q.setSql(s.sql);
    for (const auto& [name, value] : s.params)
        q.setParam(name, value);
    q.open();
    // Picks the pair of sums by column position: 0 and 1 are overdue and not overdue, 2 and 3
    // still to receive and received, 4 the plain sum of TOTAL_REC. Under EmAtraso each row is due
    // before today, so the second total comes out as 0.
    switch (filtro) {
    case Filtro::AVencerVencidas:
    case Filtro::EmAtraso:
        return {sumAt(q, 0), sumAt(q, 1)};
    case Filtro::TodaMovimentacao:
        return {sumAt(q, 2), sumAt(q, 3)};
    case Filtro::Recebidas:
        // Paid rows have a single total, which goes in the second place; the first stays 0.
        return {0, sumAt(q, 4)};
    }
    return {};
}

bool findCustomer(db::Connection& c, int codigo, CustomerLookup& found)
{
    db::SqlQuery q(c,
                   QStringLiteral("SELECT COD_CLI, NOME_CLI, E_MAIL_CLI, LIMITECRED_CLI, FONE1_CLI FROM CLIENTES"
                                  " WHERE COD_CLI = :CODIGO"));
    q.setInt(QStringLiteral("CODIGO"), codigo);
    q.open();
    // With no such customer, found keeps whatever the caller had in it.
    if (q.eof())
        return false;
    found.codigo = q.field(0).asInt();
    found.nome = q.field(1).asString();
    found.email = q.field(2).asString();
    found.fone = q.field(4).asString();
    // A NULL, zero or negative limit ends up as 0, so callers need no separate case for a customer
    // without one.
    const double limite = q.field(3).isNull() ? 0 : q.field(3).asDouble();
    found.limite = limite > 0 ? limite : 0;
    return true;
}

bool findSeller(db::Connection& c, int codigo, QString& nome)
{
    db::SqlQuery q(c, QStringLiteral("SELECT NOME_VDD FROM FUNCIONARIO WHERE AUTCOD_VDD = :CODIGO"));
    q.setInt(QStringLiteral("CODIGO"), codigo);
    q.open();
    // nome is written only when a row exists; on false it keeps its earlier value.
    if (q.eof())
        return false;
    nome = q.field(0).asString();
    return true;
}

Statement settlementList(int cliente, std::optional<int> pedido, const QDate& hoje)
{
    // HOJE is bound from the start because the condition on today's settlements is part of the
    // text with or without an order.
    Statement s{QStringLiteral("SELECT R.ID_CAIXA_REC, R.LANC_REC, R.CODCLI_REC, C.NOME_CLI, R.CODPED_REC, R.N_PARC,"
                               " R.VLR_REC, R.DESC_REC, R.DESCR_REC, R.JUROS_REC, R.VENC_REC, R.DATAPAG_REC,"
                               " R.TOTAL_REC, R.BOLETO_REC, R.NS_NUM_REC, R.CODVENDA_REC, C.LIMITECRED_CLI,"
                               " R.STATUS_ROT FROM RECEBER R JOIN CLIENTES C ON R.CODCLI_REC = C.COD_CLI"
                               " WHERE R.CODCLI_REC = :CLIENTE"),
                {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("HOJE"), hoje}}};
    if (pedido) {
        s.sql += QStringLiteral(" AND R.CODPED_REC = :PEDIDO");
        s.params.emplace_back(QStringLiteral("PEDIDO"), *pedido);
    }
    // The parentheses are needed: AND binds tighter than OR, so without them rows settled today
    // would come in for every customer and every order.
    s.sql += QStringLiteral(" AND (R.DATAPAG_REC IS NULL OR R.DATA_BAIXA_REC = :HOJE)"
                            " ORDER BY R.VENC_REC, R.N_PARC, R.LANC_REC");
    return s;
}

Statement reviewReceivables(const QDate& de, const QDate& ate)
{
    // BETWEEN takes in both end dates, and a row with no DATA_BAIXA_REC never matches. If de is
    // after ate the result is empty.
    return {QStringLiteral("SELECT R.CODPED_REC, R.CODCLI_REC, R.FORM_PAG, R.N_PARC, R.VLR_REC, R.DESC_REC,"
                           " R.JUROS_REC, R.MEIO_PAGTO_REC, C.NOME_CLI, R.VENC_REC, R.DATAPAG_REC, R.TOTAL_REC,"
                           " R.DATA_BAIXA_REC FROM RECEBER R JOIN CLIENTES C ON C.COD_CLI = R.CODCLI_REC"
                           " WHERE R.DATA_BAIXA_REC BETWEEN :DATA1 AND :DATA2 ORDER BY R.DATA_BAIXA_REC, R.LANC_REC"),
            {{QStringLiteral("DATA1"), de}, {QStringLiteral("DATA2"), ate}}};
}

Statement reviewPayables(const QDate& de, const QDate& ate)
{
    // The inner join leaves out a payable whose supplier code has no row in FORNECEDOR.
    return {QStringLiteral("SELECT F.NOME_FOR, P.COD_FOR_PAG, P.N_DOC_PAG, P.DESCR_PAG, P.N_PARC_PAG, P.VENC_PAG,"
                           " P.VLR_PAG, P.JUROS_PAG, P.DESC_PAG, P.TOTAL_PAG, P.ESPECIE_PAG, P.DATAPAG_PAG"
                           " FROM PAGAR P JOIN FORNECEDOR F ON P.COD_FOR_PAG = F.AUTCOD_FOR"
                           " WHERE P.DATA_BAIXA_PAG BETWEEN :DATA1 AND :DATA2 ORDER BY P.DATA_BAIXA_PAG, P.LANC_PAG"),
            {{QStringLiteral("DATA1"), de}, {QStringLiteral("DATA2"), ate}}};
}

Statement saleProducts(int venda, int cliente)
{
    // COALESCE is there because joining text with NULL gives NULL, which would lose the product
    // name of an item without DESCR_GRADE. The customer is checked along with the sale, so a sale
    // of someone else returns no rows.
    return {QStringLiteral("SELECT VD.CODPROD_VD, (P.NOME_PROD || ' ' || COALESCE(VD.DESCR_GRADE, '')) AS NOMEPROD_VD,"
                           " VD.DATA_VD, VD.QT_VD, VD.VLR_VD, VD.DESC_VD, VD.TOTAL_VD, V.N_PED_VEN"
                           " FROM VENDAS_DET VD JOIN PRODUTOS P ON VD.CODPROD_VD = P.COD_PROD"
                           " JOIN VENDAS V ON VD.COD_VD = V.AUTOCOD_VEN"
                           " WHERE V.CODCLI_VEN = :CLIENTE AND V.AUTOCOD_VEN = :VENDA ORDER BY VD.AUTOCOD_VD"),
            {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("VENDA"), venda}}};
}

Statement purchaseProducts(qint64 fornecedor, qint64 notaFiscal)
{
    // Several purchases of one supplier can match the number, so rows are ordered by purchase
    // first and then by item. TOTAL_CUSTO is worked out per item: 3 units at 4.50 give 13.50.
    return {
        QStringLiteral("SELECT C.AUTOCOD_COM, C.DATAC_COM, C.N_PED_COM, C.N_NF_COM, C.CODFOR_COM, C.TOTAL_COM,"
                       " CD.CODPROD_CD, CD.NOMEPROD_CD, CD.QT_CD, CD.CUSTF_CD, (CD.QT_CD * CD.CUSTF_CD) AS TOTAL_CUSTO"
                       " FROM COMPRAS C JOIN COMPRAS_DET CD ON CD.CODCOMPRA_CD = C.AUTOCOD_COM"
                       " WHERE C.CODFOR_COM = :FORNECEDOR AND C.N_NF_COM = :NF ORDER BY C.AUTOCOD_COM, CD.AUTOCOD_CD"),
        {{QStringLiteral("FORNECEDOR"), fornecedor}, {QStringLiteral("NF"), notaFiscal}}};
}

Statement saleInstalments(int venda)
{
    return {QStringLiteral("SELECT LANC_REC, N_PARC, VLR_REC, VENC_REC FROM RECEBER WHERE CODVENDA_REC = :VENDA"
                           " ORDER BY VENC_REC, LANC_REC"),
            {{QStringLiteral("VENDA"), venda}}};
}

Statement saleCards(int pedido, const QDate& dataVenda)
{
    // Cards are matched by order number and issue date together, so a card of the same order
    // issued on another day is left out. saleCheques follows the same rule.
    return {QStringLiteral("SELECT AUTCOD_CCART, N_PARC_CCART, VALOR_CCART, NOMECAR_CCART FROM CTL_CARTAO"
                           " WHERE PED_VEND_CCART = :PEDIDO AND EMISSAO_CCART = :DATA ORDER BY AUTCOD_CCART"),
            {{QStringLiteral("PEDIDO"), pedido}, {QStringLiteral("DATA"), dataVenda}}};
}

Statement saleCheques(int pedido, const QDate& dataVenda)
{
    return {QStringLiteral("SELECT AUTCOD_CHQ, N_CHQ, VALOR_CHQ, BOMPARA_CHQ FROM CHEQUES_PRE"
                           " WHERE PED_VEND_CHQ = :PEDIDO AND EMISSAO_CHQ = :DATA ORDER BY BOMPARA_CHQ, AUTCOD_CHQ"),
            {{QStringLiteral("PEDIDO"), pedido}, {QStringLiteral("DATA"), dataVenda}}};
}

} // namespace finance
