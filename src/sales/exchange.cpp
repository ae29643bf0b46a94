/*
 * Works out the texts and amounts of an exchange and writes, lists and deletes its TROCAS rows.
 * The amount functions only compute; the row functions each run one statement on the caller's
 * connection. inserir comes first, because the key it returns is what gravarProdIncluso needs to
 * fill PROD_INCLUSO, a column the insert leaves out.
 */
#include "sales/exchange.h"

#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/sql_query.h"

#include <cmath>

namespace sales::troca {

QString linha(qint64 codProd, const QString& nome, double indDesc, double valorUnitario)
{
    // Rounded to cents before it is formatted: 9.99 less 10% is 8.991, shown as 8,99.
    const double liquido = base::roundTo(valorUnitario - valorUnitario * indDesc / 100, -2);
    return QStringLiteral("Cód.: ") + QString::number(codProd) + QLatin1Char(' ') + nome + QStringLiteral(" Descto: ")
        + base::floatToStr(indDesc) + QStringLiteral("% Vlr.: ")
        + base::formatFloat(QStringLiteral("R$ #,##0.00"), liquido) + QStringLiteral("\r\n");
}

base::Currency credito(double totalItem, double indDesc)
{
    // Counts in whole ten-thousandths: 10.00 is 100000, 10% of it is 10000, and the 90000 left is
    // a credit of 9.00.
    const qint64 total = base::Currency::fromDouble(totalItem).raw();
    qint64 desconto = 0;
    // A zero or negative percent takes nothing off, so the credit never exceeds the line total.
    if (indDesc > 0)
        desconto = std::llround(indDesc * static_cast<double>(total) / 100);
    return base::Currency::fromRaw(total - desconto);
}

base::Currency saldoAPagar(base::Currency novos, base::Currency credito)
{
    // New goods of 80.00 against a credit of 50.00 leave 30.00; the other way round gives -30.00,
    // returned as 0.
    const base::Currency saldo = novos - credito;
    return saldo > base::Currency() ? saldo : base::Currency();
}

qint64 inserir(db::Connection& connection, const Registro& r)
{
    // The key comes back from the insert itself: reading the greatest key
    // afterwards could take another terminal's row.
    db::SqlQuery q(
        connection,
        QStringLiteral("INSERT INTO TROCAS (PEDIDO, DATA_COMPRA, DATA_TROCA, OPERADOR, PROD_TROCADO, CLIENTE)"
                       " VALUES (:PEDIDO, :DATA_COMPRA, :DATA_TROCA, :OPERADOR, :PROD_TROCADO, :CLIENTE)"
                       " RETURNING AUTCOD"));
    q.setInt(QStringLiteral("PEDIDO"), r.pedido);
    // An unknown purchase date is stored as NULL. DATA_TROCA has no such branch, so the caller
    // must fill it.
    if (r.dataCompra.isValid())
        q.setDate(QStringLiteral("DATA_COMPRA"), r.dataCompra);
    else
        q.setNull(QStringLiteral("DATA_COMPRA"));
    q.setDate(QStringLiteral("DATA_TROCA"), r.dataTroca);
    q.setInt(QStringLiteral("OPERADOR"), r.operador);
    q.setString(QStringLiteral("PROD_TROCADO"), r.prodTrocado.left(kTamanhoTexto));
    q.setInt(QStringLiteral("CLIENTE"), r.cliente);
    q.execute();
    return q.field(QStringLiteral("AUTCOD")).asInt64();
}

void gravarProdIncluso(db::Connection& connection, qint64 id, const QString& texto)
{
    // An id without a row matches nothing, and the update then changes nothing.
    db::SqlQuery q(connection, QStringLiteral("UPDATE TROCAS SET PROD_INCLUSO = :TEXTO WHERE AUTCOD = :ID"));
    q.setString(QStringLiteral("TEXTO"), texto.left(kTamanhoTexto));
    q.setInt(QStringLiteral("ID"), id);
    q.execute();
}

QString listaSql()
{
    // The LEFT JOIN keeps exchanges whose customer has no CLIENTES row; their NOME_CLI is null.
    // AUTCOD orders the exchanges of one day.
    return QStringLiteral("SELECT T.*, C.NOME_CLI FROM TROCAS T LEFT JOIN CLIENTES C ON T.CLIENTE = C.COD_CLI"
                          " WHERE T.DATA_TROCA BETWEEN :D1 AND :D2 ORDER BY T.DATA_TROCA, T.AUTCOD");
}

void excluir(db::Connection& connection, qint64 autcod)
{
    db::SqlQuery q(connection, QStringLiteral("DELETE FROM TROCAS WHERE AUTCOD = :AUTCOD"));
    q.setInt(QStringLiteral("AUTCOD"), autcod);
    q.execute();
}

void excluirPeriodo(db::Connection& connection, const QDate& de, const QDate& ate)
{
    // Both end dates are included, as in listaSql, so one period selects the same rows in both.
    db::SqlQuery q(connection, QStringLiteral("DELETE FROM TROCAS WHERE DATA_TROCA BETWEEN :D1 AND :D2"));
    q.setDate(QStringLiteral("D1"), de);
    q.setDate(QStringLiteral("D2"), ate);
    q.execute();
}

} // namespace sales::troca
