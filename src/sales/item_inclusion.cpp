/*
 * Builds the sale in the datasets as products are added. startSale draws the number and opens the
 * master row, repeatedProductInSale weighs what the sale already holds, and appendItem writes the
 * item row under that number. Item fields are reached through ItemFields, which KeptItemFields
 * holds from one open of the items to the next so that repeated additions skip the lookups by
 * name.
 */
#include "sales/item_inclusion.h"

#include "platform/db/client_dataset.h"
#include "platform/db/kept_query.h"
#include "platform/db/sql_query.h"
#include "platform/db/subscribe.h"
#include "sales/sale_rules.h"
#include "sales/sale_sql.h"

namespace sales {

base::Currency saleSubtotal(const db::ClientDataSet& items)
{
    // Tested first because the aggregate is dereferenced without a check of its own.
    if (!items.isActive())
        return {};
    return base::Currency::fromDouble(items.aggregateByName(QStringLiteral("SUB_TOTAL"))->asFloat());
}

namespace {

double quantityAt(const db::ClientDataSet& items, const db::Field& cod, const db::Field& qt, qint64 product)
{
    // Read in place: walking the rows would move the grid and recalculate
    // every row. The code is compared as stored.
    return items.sumWhereStored(qt.index(), cod.index(), cod.integerToStorage(product));
}

} // namespace

ItemFields::ItemFields(const db::ClientDataSet& items)
{
    // These are plain pointers to the dataset's fields and are not owned here, so the struct must
    // not be used after the dataset is gone.
    auto f = [&items](const char* name) { return items.fieldByName(QString::fromLatin1(name)); };
    autocod = f("AUTOCOD_VD");
    venda = f("COD_VD");
    produto = f("CODPROD_VD");
    grade = f("GRADE_VD");
    descrGrade = f("DESCR_GRADE");
    nome = f("NOMEPROD_VD");
    und = f("UND_PROD");
    quant = f("QT_VD");
    valor = f("VLR_VD");
    total = f("TOTAL_VD");
    comissaoAv = f("COMISSAO_AV_PROD");
    comissaoAp = f("COMISSAO_AP_PROD");
    usaCompos = f("USA_COMPOS");
    codBarra = f("CODBARRA_VD");
}

// The callback holds this object's address, so the object must stay in place while subscribed, and
// the items must outlive it.
KeptItemFields::KeptItemFields(db::ClientDataSet& items)
    : items_(items), opened_(db::subscribe(items, db::DataSetEvent::AfterOpen, [this](auto&) { fields_.reset(); }))
{}

const ItemFields& KeptItemFields::get()
{
    // Found at the first use after an open, not at the open itself. The next open discards the
    // fields, so callers should call get() again and not keep the reference.
    if (!fields_)
        fields_.emplace(items_);
    return *fields_;
}

double quantityInSale(const db::ClientDataSet& items, qint64 product)
{
    return quantityAt(items, *items.fieldByName(QStringLiteral("CODPROD_VD")),
                      *items.fieldByName(QStringLiteral("QT_VD")), product);
}

double quantityInSale(const db::ClientDataSet& items, const ItemFields& fields, qint64 product)
{
    return quantityAt(items, *fields.produto, *fields.quant, product);
}

QString repeatedProductInSale(const db::ClientDataSet& items, const ItemFields& fields, qint64 product, double quantity,
                              double shownStock, bool sellBeyondStock)
{
    if (sellBeyondStock)
        return {};
    // With 3 in the sale, 2 more asked and 4 in stock, the rule is given 3, 2 and 4. A sum of 0
    // returns empty whatever the quantity, so a first addition is not judged here.
    const double naVenda = quantityInSale(items, fields, product);
    return naVenda > 0 ? repeatedProductRefusal(naVenda, quantity, shownStock, sellBeyondStock) : QString();
}

qint64 startSale(db::Connection& connection, db::ClientDataSet& master, bool wholesale)
{
    db::KeptQuery q(connection, sql::newSaleNumber());
    q->setReadOnly(true); // a generator only: no commit to wait for on the first scan
    q->execute();
    // The number is read before the master row is appended, so an exception from the query leaves
    // the master untouched.
    const qint64 numero = q->field(QStringLiteral("ID")).asInt64();
    // The row is filled but not posted here; the master stays in insert state for the caller.
    master.append();
    master.fieldByName(QStringLiteral("AUTOCOD_VEN"))->setAsInteger(numero);
    master.fieldByName(QStringLiteral("MODO_VEN"))
        ->setAsString(wholesale ? QStringLiteral("ATA") : QStringLiteral("VAR"));
    return numero;
}

void appendItem(db::ClientDataSet& items, const ItemRow& row)
{
    // Looks up all the fields by name for this single row; a screen that adds many should pass
    // fields it has kept.
    appendItem(items, ItemFields(items), row);
}

void appendItem(db::ClientDataSet& items, const ItemFields& f, const ItemRow& r)
{
    // The views hear of the row once, filled, and follow it row by row (with
    // controls disabled the grid would be rebuilt whole on each scan).
    items.appendRecord([&] {
        // Every new row gets 0, so AUTOCOD_VD cannot tell rows just appended apart.
        f.autocod->setAsInteger(0);
        f.venda->setAsInteger(r.venda);
        f.produto->setAsInteger(r.produto);
        QString nome = r.nome;
        // Grade 0 means no grade: both grade fields stay unset and the name stays plain. Otherwise
        // "CAMISA" with description "P" is stored as "CAMISA P".
        if (r.grade != 0) {
            f.grade->setAsInteger(r.grade);
            f.descrGrade->setAsString(r.descrGrade);
            nome += QLatin1Char(' ') + r.descrGrade;
        }
        f.nome->setAsString(nome);
        f.und->setAsString(r.und);
        f.quant->setAsFloat(r.quant);
        f.valor->setAsFloat(r.valor.toDouble());
        // The total is the caller's figure; it is not worked out here from quantity and value.
        f.total->setAsFloat(r.total.toDouble());
        f.comissaoAv->setAsFloat(r.comissaoAv);
        f.comissaoAp->setAsFloat(r.comissaoAp);
        f.usaCompos->setAsString(r.usaCompos);
        f.codBarra->setAsString(r.codBarra);
    });
}

} // namespace sales
