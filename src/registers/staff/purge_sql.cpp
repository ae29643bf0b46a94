/*
 * Turns a position in a fixed table of record kinds into SQL text and runs it. The count, the item
 * deletes and the master delete share whereClause, so they cover the same dates and the same extra
 * condition. run ties them together: it counts the masters, removes the item rows while their
 * masters can still be found, then removes the masters. The position is also the one entries()
 * gives the list, so reordering the table changes what a given index deletes.
 */
#include "registers/staff/purge_sql.h"

#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

namespace purge {

const std::vector<Kind>& kinds()
{
    // Built on the first call and kept for the program's life, so references into it stay valid. A
    // condition starts with " AND " because whereClause glues it straight after ":ATE".
    static const std::vector<Kind> table = {
        {"Movimento de Vendas", "VENDAS", "DATA_VEN", "", {{"VENDAS_DET", "COD_VD", "AUTOCOD_VEN"}}},
        {"Movimento de Compras", "COMPRAS", "DATAC_COM", "", {{"COMPRAS_DET", "CODCOMPRA_CD", "AUTOCOD_COM"}}},
        {"Movimento de Ord. Serviços ( Já concluídas )",
         "ORDEM_SERV",
         "DATA_CON",
         "",
         {{"SERVICO", "N_ORDSV", "AUTOCOD"}}},
        {"Movimento de Pedidos", "PEDIDO_M", "DATA_PEDM", "", {{"PEDIDOS", "ID_PEDM", "AUTOCOD_PEDM"}}},
        {"Movimento de Orçamentos",
         "ORCA_M",
         "DATA_ORCM",
         "",
         {{"ORCA", "CODORC", "COD_ORCM"}, {"ORCA_SERV", "N_ORDSV", "COD_ORCM"}}},
        {"Movimento de Caixa", "CAIXA", "DT_CAIXA", "", {}},
        {"Mov. de Contas a Receber ( Já recebidas )", "RECEBER", "DATAPAG_REC", " AND DATAPAG_REC IS NOT NULL", {}},
        {"Mov. de Contas a Pagar ( Já Pagas )", "PAGAR", "DATAPAG_PAG", " AND DATAPAG_PAG IS NOT NULL", {}},
        // An open pay period is still in use, whatever its closing date.
        {"Mov. de Pagtos Funcionários",
         "PAGTO_FUNC",
         "DATAFECHA",
         " AND STATUSMOV='FECHADA'",
         {{"PAGTO_FUNC_DET", "CODPG_PGD", "AUTCOD_PG"}}},
        {"Produtos Inativos", "PRODUTOS", "DATAC_PROD", " AND USAR_PROD<>'S'", {}},
        {"Monitoramento dos Operadores", "MONIT", "DATALOG_MON", "", {}},
    };
    return table;
}

QStringList entries()
{
    QStringList list;
    for (const Kind& kind : kinds())
        list << QString::fromUtf8(kind.entry);
    return list;
}

namespace {

const Kind& kindAt(int kind)
{
    // at() throws std::out_of_range for a bad index; -1 is caught too, since the cast turns it
    // into a huge number.
    return kinds().at(size_t(kind));
}

} // namespace

QString whereClause(int kind)
{
    const Kind& k = kindAt(kind);
    const QString column = QString::fromLatin1(k.dateColumn);
    // Both ends are included. Kind 6 gives " WHERE DATAPAG_REC>=:DE AND DATAPAG_REC<=:ATE AND
    // DATAPAG_REC IS NOT NULL".
    return QStringLiteral(" WHERE ") + column + QStringLiteral(">=:DE AND ") + column + QStringLiteral("<=:ATE")
        + QString::fromLatin1(k.condition);
}

QString countStatement(int kind)
{
    return QStringLiteral("SELECT COUNT(*) AS TOTAL FROM ") + QString::fromLatin1(kindAt(kind).table)
        + whereClause(kind);
}

QString deleteStatement(int kind)
{
    return QStringLiteral("DELETE FROM ") + QString::fromLatin1(kindAt(kind).table) + whereClause(kind);
}

QStringList itemStatements(int kind)
{
    const Kind& k = kindAt(kind);
    QStringList statements;
    // Kind 0 gives one statement, "DELETE FROM VENDAS_DET WHERE COD_VD IN (SELECT AUTOCOD_VEN FROM
    // VENDAS WHERE ...)"; kind 4 gives two and kind 5 none.
    for (const Items& items : k.items)
        statements << QStringLiteral("DELETE FROM ") + QString::fromLatin1(items.table) + QStringLiteral(" WHERE ")
                + QString::fromLatin1(items.column) + QStringLiteral(" IN (SELECT ")
                + QString::fromLatin1(items.masterKey) + QStringLiteral(" FROM ") + QString::fromLatin1(k.table)
                + whereClause(kind) + QStringLiteral(")");
    return statements;
}

QString periodRefusal(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        return QStringLiteral("Informe as duas datas do período!");
    // Equal dates pass, which makes a period of a single day.
    if (from > to)
        return QStringLiteral("A data inicial do período é maior que a data final!");
    return {};
}

int run(db::Connection& connection, int kind, const QDate& from, const QDate& to)
{
    db::Transaction transaction(connection);
    const auto bind = [&](db::SqlQuery& query) {
        query.setDate(QStringLiteral("DE"), from);
        query.setDate(QStringLiteral("ATE"), to);
    };
    db::SqlQuery count(connection, countStatement(kind));
    bind(count);
    count.open();
    // Read before the deletes, when the rows still exist. Item rows are not included: three sales
    // with ten items return 3.
    const int found = count.field(QStringLiteral("TOTAL")).asInt();
    count.close();
    for (const QString& sql : itemStatements(kind)) {
        db::SqlQuery items(connection, sql);
        bind(items);
        items.execute();
    }
    db::SqlQuery deletion(connection, deleteStatement(kind));
    bind(deletion);
    deletion.execute();
    transaction.commit();
    return found;
}

} // namespace purge
