/*
 * Builds the SQL of the product search, where each list statement pairs a row select with its
 * count. Typed and class searches select from stored procedures, while the code, bar code and
 * show-all searches read PRODUTOS joined to FORNECEDOR. Both kinds return the same columns in one
 * order, so a single list can show either. The remaining helpers fill the class box, cut a code
 * out of its items, load the register and tell the asking windows' tags from the others.
 */
#include "registers/products/product_search_sql.h"

#include "registers/products/product_sql.h"

namespace product_search {

namespace {

const QString kColumns = QStringLiteral(
    "COD_PROD, NOME_PROD, CODFOR_PROD, FOTO_PROD, NOME_FOR, NOME_FAN, ESTOQ_PROD, PV_VISTA_PROD, PV_PRAZO_PROD, "
    "PROMOCAO, CUST_PROD, USA_GRADE, PV_VISTAAT_PROD, PV_PRAZOAT_PROD, PROMOCAOAT, REF_PROD");

// Same columns in the same order as kColumns, prefixed because the joined selects read two tables.
// A column added to one list has to be added to the other, and to what the procedures return.
const QString kJoinedColumns = QStringLiteral(
    "P.COD_PROD, P.NOME_PROD, P.CODFOR_PROD, P.FOTO_PROD, F.NOME_FOR, F.NOME_FAN, P.ESTOQ_PROD, P.PV_VISTA_PROD, "
    "P.PV_PRAZO_PROD, P.PROMOCAO, P.CUST_PROD, P.USA_GRADE, P.PV_VISTAAT_PROD, P.PV_PRAZOAT_PROD, P.PROMOCAOAT, "
    "P.REF_PROD");

Statement procedure(const QString& name)
{
    return {QStringLiteral("SELECT %1 FROM %2 (:PESQUISA)").arg(kColumns, name),
            QStringLiteral("SELECT COUNT(*) FROM %1 (:PESQUISA)").arg(name)};
}

// LEFT JOIN keeps a product whose CODFOR_PROD matches no supplier; its NOME_FOR and NOME_FAN come
// back null. The order goes to the select alone, since a single COUNT(*) row needs none, and it
// must bring its own leading space.
Statement joined(const QString& where, const QString& order)
{
    const QString from =
        QStringLiteral(" FROM PRODUTOS P LEFT JOIN FORNECEDOR F ON P.CODFOR_PROD = F.AUTCOD_FOR WHERE ") + where;
    return {QStringLiteral("SELECT ") + kJoinedColumns + from + order, QStringLiteral("SELECT COUNT(*)") + from};
}

} // namespace

QString listColumns()
{
    return kColumns;
}

Statement typedSearch(Mode mode)
{
    // The counts read the table (and its expression indexes) with the
    // procedures' own conditions: counting through the procedure would run it
    // over every matching row.
    const auto counted = [](const QString& name, const QString& count) {
        Statement statement = procedure(name);
        statement.count = count;
        return statement;
    };
    switch (mode) {
    case Mode::Name:
        return counted(QStringLiteral("CONSPROD_NOME"),
                       QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE UPPER(NOME_PROD) STARTING WITH :PESQUISA"));
    case Mode::Reference:
        return counted(QStringLiteral("CONSPROD_REF"),
                       QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE UPPER(REF_PROD) STARTING WITH :PESQUISA"));
    case Mode::Supplier:
        return counted(
            QStringLiteral("CONSPROD_FOR"),
            QStringLiteral("SELECT COUNT(*) FROM CONSPROD_LISTA WHERE UPPER(NOME_FOR) STARTING WITH :PESQUISA"));
    case Mode::ClassSub:
        return procedure(QStringLiteral("CONSPROD_SUBCLAS"));
    case Mode::Code:
    case Mode::Barcode:
        break;
    }
    return {};
}

Statement classSearch(bool subclass)
{
    return procedure(subclass ? QStringLiteral("CONSPROD_SUBCLAS") : QStringLiteral("CONSPROD_CLAS"));
}

Statement codeSearch()
{
    return joined(QStringLiteral("P.COD_PROD = :COD"), {});
}

Statement barcodeSearch()
{
    return joined(QStringLiteral("P.CODBARRA_PROD = :PESQUISA"), QStringLiteral(" ORDER BY P.NOME_PROD"));
}

Statement showAll()
{
    // An inner join, unlike joined(): a product without a matching supplier is in neither the rows
    // nor the count.
    const QString from = QStringLiteral(" FROM PRODUTOS P, FORNECEDOR F WHERE P.CODFOR_PROD = F.AUTCOD_FOR");
    return {QStringLiteral("SELECT ") + kJoinedColumns + from + QStringLiteral(" ORDER BY P.NOME_PROD"),
            QStringLiteral("SELECT COUNT(*)") + from};
}

QString classItems(bool subclass)
{
    return subclass ? QStringLiteral("SELECT COD_SUBCLA, NOME_SUB FROM SUBCLASSE ORDER BY NOME_SUB")
                    : QStringLiteral("SELECT AUTCOD_CLA, NOME_CLA FROM CLASSE ORDER BY NOME_CLA");
}

// "12-BEBIDAS" gives "12", and so does "12-A-B", because only the first dash cuts. An item without
// a dash is returned whole.
QString itemCode(const QString& item)
{
    const int dash = item.indexOf(u'-');
    return dash < 0 ? item : item.left(dash);
}

QString registerRange()
{
    // registerColumns() ends without a space, so this part begins with one. Both bounds are
    // included: 250 and 350 cover up to 101 codes.
    return product_sql::registerColumns()
        + QStringLiteral(" FROM PRODUTOS WHERE COD_PROD >= :DE AND COD_PROD <= :ATE ORDER BY cod_prod");
}

// The comparison is exact, capitals included. A cleared tag, as the main menu leaves it, matches
// none of these and gives false.
bool isCallerTag(const QString& pesqTabela)
{
    for (const QString* known :
         {&tag::PRODUTOS_ORDEM, &tag::PRODUTOS_COMPRAS, &tag::HISTPRODUTO, &tag::PRODUTOS_PEDIDOS, &tag::VENDARAPIDA,
          &tag::PDV, &tag::ORCAMENTO, &tag::PRODUTOS_COMPOSI})
        if (pesqTabela == *known)
            return true;
    return false;
}

} // namespace product_search
