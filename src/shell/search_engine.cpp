/*
 * Builds the search statements as text with one :PESQUISA parameter, and opens the stock-position
 * dataset directly. A list position picks a row of the entry table, columnFor turns it into a
 * column name, and incrementalSearch passes that name to buildSearch and checks the finished
 * pattern before returning the statement. The stock half works on positions too: listing numbers 1
 * to 3 select the prompt, the query behind the second list and the extra condition, so those three
 * places must keep the same order.
 */
#include "shell/search_engine.h"

#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/like_pattern.h"
#include "platform/db/sql_query.h"
#include "platform/db/value_fit.h"

#include <array>

namespace shell::search {

namespace {

struct Entry {
    const char* caption;
    const char* customerColumn;
    const char* supplierColumn; // nullptr: refused for suppliers
    const char* supplierRefusal;
};

const std::array<Entry, 9>& entries()
{
    // The position here is the entry number the other functions take, so moving or inserting a row
    // changes what a number means: entry 5 is ESTADO_CLI for customers and UF_FOR for suppliers. A
    // row with a null supplier column needs a refusal text, as refusalForSuppliers has nothing
    // else to return.
    static const std::array<Entry, 9> table = {{
        {"Nome/Razão", "NOME_CLI", "NOME_FOR", nullptr},
        {"Apelido/Fantasia", "NOMEFANT_CLI", "NOME_FAN", nullptr},
        {"Endereço", "END_CLI", "END_FOR", nullptr},
        {"Bairro", "BAIRRO_CLI", "BAIRRO_FOR", nullptr},
        {"Cidade", "CIDADE_CLI", "CIDADE_FOR", nullptr},
        {"UF", "ESTADO_CLI", "UF_FOR", nullptr},
        {"CPF/CNPJ", "CPFCNPJ_CLI", "CNPJ_FOR", nullptr},
        {"Tipo", "TIPO_CLI", nullptr, "TIPO não é um campo pesquisa para Fornecedor, apenas para CLIENTES!"},
        {"Est. Civil", "ESTCIVIL_CLI", nullptr,
         "Estado Civil não é um campo pesquisa para Fornecedor, apenas para CLIENTES!"},
    }};
    return table;
}

const QString kCustomerColumns =
    QStringLiteral("COD_CLI, NOME_CLI, NOMEFANT_CLI, END_CLI, NUM_CLI, BAIRRO_CLI, CIDADE_CLI, ESTADO_CLI");
const QString kSupplierColumns = QStringLiteral("AUTCOD_FOR, NOME_FOR, NOME_FAN, BAIRRO_FOR, CIDADE_FOR, UF_FOR");

// Only a column of the fixed table may become statement text.
QString knownColumn(Subject subject, const QString& column)
{
    // The name is compared with the columns of this subject alone, so a customer column asked for
    // suppliers is not found. A name found nowhere falls back to entry 0, NOME_CLI or NOME_FOR.
    for (int i = 0; i < int(entries().size()); ++i)
        if (columnFor(subject, i) == column)
            return column;
    return columnFor(subject, 0);
}

} // namespace

QStringList entryCaptions()
{
    QStringList captions;
    for (const Entry& entry : entries())
        captions << QString::fromUtf8(entry.caption);
    return captions;
}

QString columnFor(Subject subject, int entry)
{
    // Checked before the cast to size_t, which would turn -1 into a huge index.
    if (entry < 0 || entry >= int(entries().size()))
        return {};
    const Entry& e = entries()[size_t(entry)];
    const char* column = subject == Subject::Customers ? e.customerColumn : e.supplierColumn;
    return column ? QString::fromLatin1(column) : QString();
}

QString refusalForSuppliers(int entry)
{
    if (entry < 0 || entry >= int(entries().size()) || !entries()[size_t(entry)].supplierRefusal)
        return {};
    return QString::fromUtf8(entries()[size_t(entry)].supplierRefusal);
}

namespace {

// Leaves select, count and pattern empty, so a refused search carries no statement that could be
// run.
Statement refused(const QString& why)
{
    Statement s;
    s.refusal = why;
    return s;
}

} // namespace

namespace {

// Customer names go through a stored procedure, other columns through a LIKE on the table. In both
// forms select and count use the same :PESQUISA, so a caller binds one pattern to the two.
Statement buildSearch(Subject subject, const QString& column, Match match, const QString& text)
{
    Statement s;
    const QString safeColumn = knownColumn(subject, column);
    if (subject == Subject::Customers && safeColumn == QStringLiteral("NOME_CLI")) {
        const QString procedure =
            match == Match::Beginning ? QStringLiteral("CONSCLI_NOME") : QStringLiteral("CONSCLI_NOMEP");
        s.select = QStringLiteral("SELECT * from %1(:PESQUISA)").arg(procedure);
        // Counted on the table with the procedure's own condition: through the
        // procedure the count would run it, sorting included, over every row.
        // The text is typed as the procedure's parameter, not as the column.
        s.count = QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE COD_CLI > 0 AND %1 CAST(:PESQUISA AS "
                                 "VARCHAR(250))")
                      .arg(match == Match::Beginning ? QStringLiteral("UPPER(NOME_CLI) STARTING WITH")
                                                     : QStringLiteral("NOME_CLI CONTAINING"));
        // Neither trimmed nor escaped: in the count, STARTING WITH and CONTAINING take % and _ as
        // ordinary characters, and blanks typed around the name stay part of the search.
        s.pattern = text.toUpper();
        return s;
    }
    // The text is trimmed and put in upper case, then escaped, and the wildcards are added last so
    // that likeLiteral does not escape them too. For Bairro, " centro " becomes CENTRO% at the
    // beginning and %CENTRO% anywhere.
    const QString typed = text.trimmed().toUpper();
    const QString literal = db::likeLiteral(typed);
    s.pattern = match == Match::Beginning ? literal + u'%' : u'%' + literal + u'%';
    const bool customers = subject == Subject::Customers;
    const QString table = customers ? QStringLiteral("CLIENTES") : QStringLiteral("FORNECEDOR");
    // The pattern may be longer than the column (CHAR(1), CHAR(2)): typed as text of its own.
    const QString where =
        QStringLiteral(" FROM %1 WHERE %2 LIKE CAST(:PESQUISA AS VARCHAR(250))").arg(table, safeColumn)
        + QLatin1String(db::kLikeEscape);
    // The shared FROM and WHERE keep the rows and their count on the same condition; only the
    // select pays for sorting.
    s.select = QStringLiteral("SELECT ") + (customers ? kCustomerColumns : kSupplierColumns) + where
        + (customers ? QStringLiteral(" ORDER BY NOME_CLI") : QStringLiteral(" ORDER BY NOME_FOR"));
    s.count = QStringLiteral("SELECT COUNT(*)") + where;
    return s;
}

} // namespace

QString refusalText(const db::ValueDoesNotFit& refusal)
{
    if (refusal.reason() == db::ValueDoesNotFit::Reason::Characters)
        return QStringLiteral("A pesquisa não aceita os caracteres \"%1\".").arg(refusal.characters());
    return QStringLiteral("O texto da pesquisa é longo demais.");
}

Statement incrementalSearch(Subject subject, const QString& column, Match match, const QString& text)
{
    // The checks run on the finished pattern, since that is what gets bound: 249 plain letters fit
    // as a beginning with their %, but make 251 characters when searched anywhere and are refused.
    // A customer name gets no wildcards, so 250 fit.
    const Statement s = buildSearch(subject, column, match, text);
    using Reason = db::ValueDoesNotFit::Reason;
    if (const QString bad = db::unstorableCharacters(s.pattern); !bad.isEmpty())
        return refused(refusalText(db::ValueDoesNotFit(Reason::Characters, bad, 0, 0)));
    if (db::characterCount(s.pattern) > kMaxPatternLength)
        return refused(refusalText(db::ValueDoesNotFit(Reason::TooLong, {}, 0, kMaxPatternLength)));
    return s;
}

// Neither statement has a parameter, so a caller has nothing to bind here.
Statement showAll(Subject subject)
{
    Statement s;
    if (subject == Subject::Customers) {
        s.select = QStringLiteral("SELECT COD_CLI, NOME_CLI, NOMEFANT_CLI,END_CLI, NUM_CLI, BAIRRO_CLI, CIDADE_CLI, "
                                  "ESTADO_CLI FROM CLIENTES ORDER BY NOME_CLI");
        s.count = QStringLiteral("SELECT COUNT(*) FROM CLIENTES");
    } else {
        s.select = QStringLiteral(
            "SELECT AUTCOD_FOR, NOME_FOR,NOME_FAN, BAIRRO_FOR,CIDADE_FOR, UF_FOR  FROM FORNECEDOR ORDER BY NOME_FOR");
        s.count = QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR");
    }
    return s;
}

// The field names must be ones the statements return: a column added here also has to be added to
// the column lists above and to showAll, and CONSCLI_NOME and CONSCLI_NOMEP have to return it for
// searches by customer name.
std::vector<ui::GridColumn> resultColumns(Subject subject)
{
    auto column = [](const char* field, const char* title, int width) {
        ui::GridColumn c;
        c.field = QString::fromLatin1(field);
        c.title = QString::fromUtf8(title);
        c.width = width;
        return c;
    };
    if (subject == Subject::Customers)
        return {column("COD_CLI", "CÓDIGO", 60),
                column("NOME_CLI", "NOME DO CLIENTE", 260),
                column("NOMEFANT_CLI", "FANTASIA/APELIDO", 160),
                column("END_CLI", "ENDEREÇO", 220),
                column("NUM_CLI", "Nº", 50),
                column("BAIRRO_CLI", "BAIRRO", 140),
                column("CIDADE_CLI", "CIDADE", 140),
                column("ESTADO_CLI", "UF", 40)};
    return {column("AUTCOD_FOR", "CÓDIGO", 60),          column("NOME_FOR", "NOME DO FORNECEDOR (Razão)", 280),
            column("NOME_FAN", "NOME DE FANTASIA", 200), column("BAIRRO_FOR", "BAIRRO", 140),
            column("CIDADE_FOR", "CIDADE", 140),         column("UF_FOR", "UF", 40)};
}

// --- stock position ---------------------------------------------------------

const std::vector<StockComparison>& stockComparisons()
{
    // StockFilter holds a position in this list, and op is pasted into the statement as it stands,
    // so it must remain fixed text. The first entry is also the fallback for a position out of
    // range.
    static const std::vector<StockComparison> list = {
        {QStringLiteral("      IGUAL"), QStringLiteral("=")},
        {QStringLiteral("Menor ou Igual"), QStringLiteral("<=")},
        {QStringLiteral("Maior ou Igual"), QStringLiteral(">=")},
        {QStringLiteral("   Menor que"), QStringLiteral("<")},
        {QStringLiteral("   Maior que"), QStringLiteral(">")},
    };
    return list;
}

StockListing stockListing(int listing)
{
    switch (listing) {
    case 1:
        return {true, QStringLiteral("Informe o Fornecedor:")};
    case 2:
        return {true, QStringLiteral("Informe a Classe:")};
    case 3:
        return {true, QStringLiteral("Informe a Subclasse:")};
    default:
        return {};
    }
}

std::vector<ListItem> loadListing(db::SqlQuery& query, int listing)
{
    static const char* const statements[] = {
        nullptr,
        "SELECT AUTCOD_FOR, NOME_FOR FROM FORNECEDOR",
        "SELECT AUTCOD_CLA, NOME_CLA FROM CLASSE",
        "SELECT COD_SUBCLA,NOME_SUB FROM SUBCLASSE",
    };
    std::vector<ListItem> items;
    // Guards the array index below; listing 0 has no query, so it gives an empty list and leaves
    // the query object untouched.
    if (listing < 1 || listing > 3)
        return items;
    query.close();
    query.setSql(QString::fromLatin1(statements[listing]));
    query.open();
    while (!query.eof()) {
        // The code is trimmed only for the caption; item.code below takes the field's own value.
        // Code 12 named TINTAS shows as TINTAS-12 for a supplier and 12-TINTAS for a class.
        const QString code = query.field(0).asString().trimmed();
        const QString name = query.field(1).asString();
        ListItem item;
        item.text = listing == 1 ? name + u'-' + code : code + u'-' + name;
        item.code = query.field(0).toVariant();
        items.push_back(item);
        query.next();
    }
    query.close();
    return items;
}

std::unique_ptr<db::ClientDataSet> makeStockPositionDataSet(db::Connection& connection)
{
    auto rows = std::make_unique<db::ClientDataSet>();
    rows->setObjectName(QStringLiteral("CDS_POSI"));
    rows->setConnection(&connection);
    rows->setReadOnly(true);
    rows->addField({QStringLiteral("COD_PROD"), db::FieldType::Integer})->setDisplayFormat(QStringLiteral("#00000"));
    rows->addField({QStringLiteral("CUSTF_PROD"), db::FieldType::Double})
        ->setDisplayFormat(QStringLiteral("R$ #,##0.00"));
    // stockTotalText looks this aggregate up by the same name, and ESTOQ_PROD must stay in the
    // statement for it to have something to sum.
    rows->addAggregate(QStringLiteral("TotalEstoq"), QStringLiteral("SUM(ESTOQ_PROD)"));
    return rows;
}

std::vector<ui::GridColumn> stockPositionColumns()
{
    auto column = [](const char* field, const char* title, int width) {
        ui::GridColumn c;
        c.field = QString::fromLatin1(field);
        c.title = QString::fromUtf8(title);
        c.width = width;
        return c;
    };
    return {column("COD_PROD", "CÓDIGO", 60),
            column("NOME_PROD", "DESCRIÇÃO DO PRODUTO", 260),
            column("NOME_FOR", "FORNECEDOR", 200),
            column("ESTOQ_PROD", "ESTOQUE", 70),
            column("DATA_ULT_COMPRA_PROD", "ÚLTIMA COMPRA", 90),
            column("CUSTF_PROD", "CUSTO FINAL", 90)};
}

// Puts the statement together piece by piece: comparison 1 with listing 2 ends in AND
// P.ESTOQ_PROD<=:VALOR and P.CODCLASSE_PROD=:CODIGO. The join leaves out products whose supplier
// code has no row in FORNECEDOR.
void openStockPosition(db::ClientDataSet& rows, const StockFilter& filter)
{
    const auto& comparisons = stockComparisons();
    const int which = filter.comparison >= 0 && filter.comparison < int(comparisons.size()) ? filter.comparison : 0;
    QString sql =
        QStringLiteral("SELECT P.COD_PROD,P.NOME_PROD,F.NOME_FOR,P.DATA_ULT_COMPRA_PROD,P.ESTOQ_PROD,P.CUSTF_PROD "
                       "FROM PRODUTOS P, FORNECEDOR F WHERE P.CODFOR_PROD=F.AUTCOD_FOR");
    sql += QStringLiteral(" AND P.ESTOQ_PROD") + comparisons[size_t(which)].op + QStringLiteral(":VALOR");
    static const char* const filters[] = {nullptr, " and P.CODFOR_PROD=:CODIGO", " and P.CODCLASSE_PROD=:CODIGO",
                                          " and P.CODSUBCLA_PROD=:CODIGO"};
    const bool listed = filter.listing >= 1 && filter.listing <= 3;
    if (listed)
        sql += QString::fromLatin1(filters[filter.listing]);
    // Matters for comparisons that admit zero: <= 5 then keeps 1 to 5 and negative stock but
    // leaves out 0.
    if (filter.excludeZero)
        sql += QStringLiteral(" AND ESTOQ_PROD<>0");

    rows.close();
    rows.setCommandText(sql);
    rows.setParam(QStringLiteral("VALOR"), filter.value);
    // Bound only when its condition was added above, because otherwise the statement has no
    // :CODIGO.
    if (listed)
        rows.setParam(QStringLiteral("CODIGO"), filter.code);
    rows.open();
}

QString stockTotalText(const db::ClientDataSet& rows)
{
    if (!rows.isActive())
        return QStringLiteral("0");
    const db::Aggregate* total = rows.findAggregate(QStringLiteral("TotalEstoq"));
    if (!total || total->isNull())
        return QStringLiteral("0");
    return base::floatToStr(total->asFloat());
}

} // namespace shell::search
