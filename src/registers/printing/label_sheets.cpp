/*
 * Fills the work table TEMP with numbered label rows and builds the report layouts that print
 * them. The three prepare functions share TempWriter, which empties the table, numbers the rows
 * and commits. Columns C1 to C6 change meaning with the source: C2 is a price for products but an
 * address for suppliers and customers, so the layout must match the function that filled the
 * table. Prepare first, then read with tempStatement on the same connection, since the table is
 * private to it.
 */
#include "registers/printing/label_sheets.h"

#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/report/client_dataset_source.h"
#include "registers/barcode/vrkqrdbbarcode.h"

#include <cmath>

namespace labels {

namespace {

double number(const db::ClientDataSet& rows, const char* field)
{
    return rows.fieldByName(QLatin1String(field))->asFloat();
}

// Carries one preparation: construct, write the blanks, then bind and write the labels, and
// finally call finish. The commit happens only in finish, so an early exit by exception skips it.
class TempWriter {
public:
    // Both fragments begin with a comma and must list their entries in the same order. For example
    // ", C1" and ", :C1" give INSERT INTO TEMP (CV3, C1) VALUES (:SEQ, :C1).
    TempWriter(db::Connection& connection, const QString& columns, const QString& values)
        : connection_(connection),
          transaction_(connection),
          insert_(connection, QStringLiteral("INSERT INTO TEMP (CV3%1) VALUES (:SEQ%2)").arg(columns, values)),
          blank_(connection, QStringLiteral("INSERT INTO TEMP (CV3) VALUES (:SEQ)"))
    {
        db::SqlQuery(connection, QStringLiteral("DELETE FROM TEMP")).execute();
    }
    // Skips labels already used: start position 4 writes rows 1, 2 and 3, and the first real label
    // becomes number 4. It must run before the first write, or the gap would not be at the top of
    // the sheet.
    void blanks(int startPosition)
    {
        for (int i = 1; i < startPosition; ++i) {
            blank_.setInt(QStringLiteral("SEQ"), ++written_);
            blank_.execute();
        }
    }
    // Hands out the same statement on each call, so the caller binds all its fields again for a
    // new record. SEQ is left to write.
    db::SqlQuery& row() { return insert_; }
    void write()
    {
        insert_.setInt(QStringLiteral("SEQ"), ++written_);
        insert_.execute();
    }
    int finish()
    {
        transaction_.commit();
        return written_;
    }

private:
    db::Connection& connection_;
    // Declared ahead of the statements, and members are initialised in declaration order, so it
    // exists before the constructor body deletes the old rows.
    db::Transaction transaction_;
    db::SqlQuery insert_;
    db::SqlQuery blank_;
    // Shared by blanks and labels, which keeps CV3 in one unbroken sequence starting at 1.
    int written_ = 0;
};

QString text(const db::ClientDataSet& rows, const char* field)
{
    return rows.fieldByName(QLatin1String(field))->asString();
}

} // namespace

Model modelFrom(const db::ClientDataSet& e)
{
    Model m;
    // The column count is rounded, whereas the font size below is cut off: 2.6 columns become 3,
    // but a font of 8.9 becomes 8.
    m.columns = static_cast<int>(std::lround(number(e, "COL_ETI")));
    m.gap = number(e, "ESP_ETI");
    m.height = number(e, "ALT_ETI");
    m.width = number(e, "LARG_ETI");
    m.right = number(e, "M_PAG_DIR_ETI");
    m.left = number(e, "M_PAG_ESQ_ETI");
    m.top = number(e, "M_PAG_SUP_ETI");
    m.bottom = number(e, "M_PAG_INF_ETI");
    m.font = static_cast<int>(number(e, "FONT_ETI"));
    return m;
}

std::unique_ptr<report::Report> buildLayout(Layout layout, const Model& model, db::ClientDataSet& temp)
{
    // Indexed by the enum value, so the order must follow Layout, and a new enumerator needs a
    // name here to keep the index within the array.
    static const char* const names[] = {"QRP_ETI_PRODUTO1", "QRP_ETI_PRODUTO2", "QRP_ETI_FORNECEDOR", "QRP_ETI_CLIENTE",
                                        "QRP_ETI_VENDA"};
    auto r = std::make_unique<report::Report>(QLatin1String(names[static_cast<int>(layout)]));
    r->page().setPaper(report::Paper::A4);
    r->page().setMargins(model.left, model.top, model.right, model.bottom);
    // A model with zero or negative columns still prints as a single column.
    r->page().setColumns(std::max(1, model.columns), model.gap);
    r->setDataSource(std::make_shared<report::ClientDataSetSource>(temp));
    report::Band& band = r->addBand(report::BandType::Detail, model.height);
    band.setWidth(model.width);
    const qreal w = model.width;
    // Line height grows with the font but never drops below 3.5: font 8 gives 3.6, while font 7
    // would give 3.15 and gets 3.5.
    const qreal line = std::max<qreal>(3.5, model.font * 0.45);
    const auto data = [&](const char* name, const char* field, QRectF rect, int extra = 0) -> report::DataText& {
        auto& t = band.addDataText(QLatin1String(name), QLatin1String(field), rect);
        t.setFontSize(model.font + extra);
        return t;
    };
    if (layout == Layout::Produto1 || layout == Layout::Produto2) {
        const char* prefix = layout == Layout::Produto1 ? "PROD1_" : "PROD2_";
        // The temporary byte array lives until the end of the full expression, so its pointer
        // stays valid throughout the call.
        data(QByteArray(prefix).append("CODIGO").constData(), "CODIGO", {1, 1, w / 2, line});
        data(QByteArray(prefix).append("C1").constData(), "C1", {1, 1 + line, w - 2, line});
        // Occupies the right half and ends 1 short of the label edge: at width 65 it starts at
        // 32.5 and is 31.5 wide, ending at 64.
        auto& price =
            data(QByteArray(prefix).append("C2").constData(), "C2", {w / 2, 1 + 2 * line, w / 2 - 1, line + 1}, 2);
        price.setBold(true);
        price.setAlignment(Qt::AlignRight | Qt::AlignTop);
        if (layout == Layout::Produto2) {
            auto& code = band.add<TVrkQrDbBarCode>(QStringLiteral("VrkQrDbBarCode1"));
            code.setTipo(btCodeEAN13);
            code.setLegenda(true);
            code.setDataField(QStringLiteral("C3"));
            // Takes the height left under the three text lines, but at least 8. With height 30 and
            // font 8 it starts at 12.8 and is 16.2 high, ending at 29; a height of 20 would leave
            // 6.2, so 8 is used.
            code.setGeometry(
                {1, 2 + 3 * line, std::min<qreal>(w - 2, 40), std::max<qreal>(8, model.height - 3 - 3 * line)});
        }
    } else if (layout == Layout::Fornecedor || layout == Layout::Cliente) {
        const char* prefix = layout == Layout::Fornecedor ? "FORNEC_" : "CLI_";
        for (int i = 1; i <= 3; ++i)
            data(QByteArray(prefix).append("C").append(QByteArray::number(i)).constData(),
                 QByteArray("C").append(QByteArray::number(i)).constData(), {1, 1 + (i - 1) * line, w - 2, line});
        // C4, C5 and C6 share the fourth line at 30, 50 and 20 percent of the width. At width 65
        // they start at 1, 20.5 and 53, and the last ends at 64.
        data(QByteArray(prefix).append("C4").constData(), "C4", {1, 1 + 3 * line, w * 0.3, line});
        data(QByteArray(prefix).append("C5").constData(), "C5", {1 + w * 0.3, 1 + 3 * line, w * 0.5, line});
        data(QByteArray(prefix).append("C6").constData(), "C6", {1 + w * 0.8, 1 + 3 * line, w * 0.2 - 2, line});
    }
    return r;
}

QString selectionStatement(Kind kind, Search search)
{
    if (kind == Kind::Produtos) {
        switch (search) {
        case Search::Codigo:
            return QStringLiteral("SELECT * FROM PRODUTOS WHERE COD_PROD>=:DE AND COD_PROD<=:ATE ORDER BY COD_PROD");
        case Search::DataCadastro:
            return QStringLiteral(
                "SELECT * FROM PRODUTOS WHERE DATAC_PROD>=:DE AND DATAC_PROD<=:ATE ORDER BY COD_PROD");
        case Search::MostrarTodos:
            return QStringLiteral("SELECT * FROM PRODUTOS WHERE USAR_PROD='S' ORDER BY COD_PROD");
        // Without a search the products come unfiltered and in no stated order, including those
        // whose USAR_PROD is not S.
        case Search::None:
            break;
        }
        return QStringLiteral("select * from produtos");
    }
    switch (search) {
    case Search::Codigo:
        return QStringLiteral(
            "SELECT * FROM FORNECEDOR WHERE AUTCOD_FOR>=:DE AND AUTCOD_FOR<=:ATE ORDER BY AUTCOD_FOR");
    // The other searches list all suppliers, and this statement has no :DE or :ATE to bind.
    default:
        return QStringLiteral("SELECT * FROM FORNECEDOR ORDER BY AUTCOD_FOR");
    }
}

int labelsForStock(double stock)
{
    // Rounding comes before the test, with halves going away from zero: 2.5 gives 3, 0.5 gives 1,
    // and 0.4 or a negative stock gives 0.
    const double whole = std::round(stock);
    return whole >= 1 ? static_cast<int>(whole) : 0;
}

// Walks the dataset from the first row and leaves it at the end. Progress counts products, not
// labels, so a product without copies still advances it.
int prepareProducts(db::Connection& connection, db::ClientDataSet& products, const Options& options)
{
    TempWriter writer(connection, QStringLiteral(", CODIGO, C1, C2, C3"),
                      QStringLiteral(", :COD_PROD, :NOME_PROD, :PV_PRAZO_PROD, :CODBARRA_PROD"));
    writer.blanks(options.startPosition);
    const int total = products.recordCount();
    int done = 0;
    for (products.first(); !products.eof(); products.next()) {
        db::SqlQuery& row = writer.row();
        row.setString(QStringLiteral("COD_PROD"),
                      base::formatFloat(QStringLiteral("#00000"), number(products, "COD_PROD")));
        row.setString(QStringLiteral("NOME_PROD"), text(products, "NOME_PROD"));
        // The statement contains this parameter either way, so leaving out the price means binding
        // an empty text.
        row.setString(QStringLiteral("PV_PRAZO_PROD"),
                      options.includePrice
                          ? base::formatFloat(QStringLiteral("R$ #,##0.00"), number(products, "PV_PRAZO_PROD"))
                          : QString());
        row.setString(QStringLiteral("CODBARRA_PROD"), text(products, "CODBARRA_PROD"));
        // The fields are bound once and written repeatedly: a stock of 3 yields three rows that
        // differ only in CV3, and a stock of 0 yields none.
        const int copies = options.onePerStockUnit ? labelsForStock(number(products, "ESTOQ_PROD")) : 1;
        for (int i = 0; i < copies; ++i)
            writer.write();
        if (options.progress)
            options.progress(++done, total);
    }
    return writer.finish();
}

int prepareSuppliers(db::Connection& connection, db::ClientDataSet& suppliers, const Options& options)
{
    TempWriter writer(connection, QStringLiteral(", C1, C2, C3, C4, C5, C6"),
                      QStringLiteral(", :C1, :C2, :C3, :C4, :C5, :C6"));
    writer.blanks(options.startPosition);
    const int total = suppliers.recordCount();
    int done = 0;
    for (suppliers.first(); !suppliers.eof(); suppliers.next()) {
        db::SqlQuery& row = writer.row();
        int i = 1;
        // The position in this list decides the column: the name goes to C1 and the state to C6.
        // The label layout relies on that order.
        for (const char* field : {"NOME_FOR", "END_FOR", "BAIRRO_FOR", "CEP_FOR", "CIDADE_FOR", "UF_FOR"})
            row.setString(QStringLiteral("C%1").arg(i++), text(suppliers, field));
        writer.write();
        if (options.progress)
            options.progress(++done, total);
    }
    return writer.finish();
}

int prepareCustomers(db::Connection& connection, const std::vector<Customer>& customers, const Options& options)
{
    TempWriter writer(connection, QStringLiteral(", C1, C2, C3, C4, C5, C6"),
                      QStringLiteral(", :C1, :C2, :C3, :C4, :C5, :C6"));
    writer.blanks(options.startPosition);
    int done = 0;
    // The code and the complement of the customer are not written to the labels.
    for (const Customer& c : customers) {
        db::SqlQuery& row = writer.row();
        row.setString(QStringLiteral("C1"), c.nome);
        row.setString(QStringLiteral("C2"), c.endereco);
        row.setString(QStringLiteral("C3"), c.bairro);
        row.setString(QStringLiteral("C4"), c.cep);
        row.setString(QStringLiteral("C5"), c.cidade);
        row.setString(QStringLiteral("C6"), c.uf);
        writer.write();
        if (options.progress)
            options.progress(++done, static_cast<int>(customers.size()));
    }
    return writer.finish();
}

std::vector<Customer> overdueCustomers(db::Connection& connection, const QDate& from, const QDate& to, int days,
                                       const QDate& today)
{
    // Grouping reduces several open instalments to one row per customer. A column added to the
    // selection must also be added to the grouping.
    db::SqlQuery query(
        connection,
        QStringLiteral(
            "SELECT C.COD_CLI, C.NOME_CLI, C.END_CLI, C.COMPL_CLI, C.BAIRRO_CLI, C.CIDADE_CLI, C.ESTADO_CLI, C.CEP_CLI "
            "FROM CLIENTES C JOIN RECEBER R ON C.COD_CLI=R.CODCLI_REC "
            "WHERE R.VENC_REC>=:DE AND R.VENC_REC<=:ATE AND R.DATAPAG_REC IS NULL AND R.VENC_REC<=:LIMITE "
            "GROUP BY C.COD_CLI, C.NOME_CLI, C.END_CLI, C.COMPL_CLI, C.BAIRRO_CLI, C.CIDADE_CLI, C.ESTADO_CLI, "
            "C.CEP_CLI "
            "ORDER BY C.NOME_CLI"));
    query.setDate(QStringLiteral("DE"), from);
    query.setDate(QStringLiteral("ATE"), to);
    // With days at 10, the latest due date accepted is ten days before today; with 0, instalments
    // due today count too.
    query.setDate(QStringLiteral("LIMITE"), today.addDays(-days));
    std::vector<Customer> result;
    for (query.open(); !query.eof(); query.next()) {
        const auto f = [&](const char* c) { return query.field(QLatin1String(c)).asString(); };
        // Filled by position, so the values must follow the member order of Customer, where the
        // code comes between the state and the complement.
        result.push_back(
            {f("NOME_CLI"), f("END_CLI"), f("BAIRRO_CLI"), f("CEP_CLI"), f("CIDADE_CLI"), f("ESTADO_CLI"),
             query.field(QStringLiteral("COD_CLI")).asInt(), f("COMPL_CLI")});
    }
    return result;
}

QString tempStatement()
{
    // The order by CV3 is what puts the blank rows first and keeps copies of a product together.
    return QStringLiteral("select * from TEMP ORDER BY CV3");
}

} // namespace labels
