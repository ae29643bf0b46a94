#include "sales/item_inclusion.h"

#include "platform/db/client_dataset.h"
#include "platform/db/kept_query.h"
#include "platform/db/sql_query.h"
#include "sales/sale_sql.h"

namespace sales {

base::Currency saleSubtotal(const db::ClientDataSet& items)
{
    if (!items.isActive())
        return {};
    return base::Currency::fromDouble(items.aggregateByName(QStringLiteral("SUB_TOTAL"))->asFloat());
}

double quantityInSale(const db::ClientDataSet& items, qint64 product)
{
    // Read in place: walking the rows would move the grid and recalculate every row.
    const int codCol = items.fieldByName(QStringLiteral("CODPROD_VD"))->index();
    const int qtCol = items.fieldByName(QStringLiteral("QT_VD"))->index();
    double soma = 0;
    for (int row = 0, n = items.rowCount(); row < n; ++row)
        if (items.valueAt(row, codCol).toLongLong() == product)
            soma += items.valueAt(row, qtCol).toDouble();
    return soma;
}

qint64 startSale(db::Connection& connection, db::ClientDataSet& master, bool wholesale)
{
    db::KeptQuery q(connection, sql::newSaleNumber());
    q->setReadOnly(true); // a generator only: no commit to wait for on the first scan
    q->execute();
    const qint64 numero = q->field(QStringLiteral("ID")).asInt64();
    master.append();
    master.fieldByName(QStringLiteral("AUTOCOD_VEN"))->setAsInteger(numero);
    master.fieldByName(QStringLiteral("MODO_VEN"))
        ->setAsString(wholesale ? QStringLiteral("ATA") : QStringLiteral("VAR"));
    return numero;
}

void appendItem(db::ClientDataSet& items, const ItemRow& r)
{
    // The grid follows row by row: held back, it would be rebuilt whole once
    // the row is posted (every line laid out again on each scan).
    items.append();
    const db::FieldChangesHeld oneSignal(items); // the new row is drawn once, not once per field
    auto set = [&items](const char* name) { return items.fieldByName(QString::fromLatin1(name)); };
    set("AUTOCOD_VD")->setAsInteger(0);
    set("COD_VD")->setAsInteger(r.venda);
    set("CODPROD_VD")->setAsInteger(r.produto);
    QString nome = r.nome;
    if (r.grade != 0) {
        set("GRADE_VD")->setAsInteger(r.grade);
        set("DESCR_GRADE")->setAsString(r.descrGrade);
        nome += QLatin1Char(' ') + r.descrGrade;
    }
    set("NOMEPROD_VD")->setAsString(nome);
    set("UND_PROD")->setAsString(r.und);
    set("QT_VD")->setAsFloat(r.quant);
    set("VLR_VD")->setAsFloat(r.valor.toDouble());
    set("TOTAL_VD")->setAsFloat(r.total.toDouble());
    set("COMISSAO_AV_PROD")->setAsFloat(r.comissaoAv);
    set("COMISSAO_AP_PROD")->setAsFloat(r.comissaoAp);
    set("USA_COMPOS")->setAsString(r.usaCompos);
    set("CODBARRA_VD")->setAsString(r.codBarra);
    items.post();
}

} // namespace sales
