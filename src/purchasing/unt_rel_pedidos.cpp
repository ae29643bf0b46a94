/*
 * Builds the printed purchase order on upright A4: letterhead, order data and column headings in
 * one page header band, one item per detail line and the order total in the summary. The items are
 * served by a cursor class that answers by field name, and the same column table places both
 * headings and values. Company data is read from the shell while the report is built; header,
 * items and instalment text come from the caller.
 */
#include "purchasing/unt_rel_pedidos.h"

#include "platform/base/money.h"
#include "platform/base/paths.h"
#include "platform/report/column_table.h"
#include "platform/report/data_source.h"
#include "platform/report/elements.h"
#include "platform/report/report.h"
#include "purchasing/entry_text.h"
#include "shell/company_data.h"

#include <QFileInfo>

namespace {

// The last column ends at 169 + 21 = 190, the 210 mm of upright A4 less two margins of 10. Columns
// stand 1 apart, so widening one means shifting those to its right.
constexpr report::Column kOrderColumns[] = {
    {"DESCRIÇÃO DO PRODUTO", "DESCPROD_PED", 0, 70},
    {"CÓDIGO", "CODPROD_PED", 71, 16},
    {"QUT", "QT_PED", 88, 14, "", true},
    {"CUSTO UNIT.", "CUST_PED", 103, 21, "#,##0.00", true},
    {"VLR. FRETE", "VLR_FRETE_PED", 125, 21, "#,##0.00", true},
    {"CUSTO FINAL", "CUSTF_PED", 147, 21, "#,##0.00", true},
    {"TOTAL", "TOTAL_PROD", 169, 21, "#,##0.00", true},
};

// The items as the report reads them.
class ItemsSource : public report::DataSource {
public:
    explicit ItemsSource(std::vector<purchasing::OrderLine> items) : items_(std::move(items)) {}
    void first() override { at_ = 0; }
    void next() override { ++at_; }
    void prior() override { at_ = std::max(0, at_ - 1); }
    bool eof() const override { return at_ >= int(items_.size()); }
    int recordNumber() const override { return at_ + 1; }
    bool hasField(const QString& field) const override
    {
        // This list stands apart from kOrderColumns: a new column needs an entry in the table, its
        // name here and a branch in value(). It is built on the first call and then reused.
        static const QStringList names = {"DESCPROD_PED",  "CODPROD_PED", "QT_PED",    "CUST_PED",
                                          "VLR_FRETE_PED", "CUSTF_PED",   "TOTAL_PROD"};
        return names.contains(bareFieldName(field).toUpper());
    }
    QVariant value(const QString& field) const override
    {
        // The end position has no item behind it, and an empty order is there at once, so this
        // test has to come before the indexing.
        if (eof())
            return {};
        const purchasing::OrderLine& l = items_[size_t(at_)];
        const QString f = bareFieldName(field).toUpper();
        if (f == QLatin1String("DESCPROD_PED"))
            return l.description;
        // A line without a positive product code yields an empty value instead of a 0 in the code
        // column.
        if (f == QLatin1String("CODPROD_PED"))
            return l.product > 0 ? QVariant(l.product) : QVariant();
        if (f == QLatin1String("QT_PED"))
            return l.qt;
        if (f == QLatin1String("CUST_PED"))
            return l.cost;
        if (f == QLatin1String("VLR_FRETE_PED"))
            return l.freightValue;
        if (f == QLatin1String("CUSTF_PED"))
            return l.finalCost;
        // Worked out by the line on request; the closing total of the sheet is the header's own
        // figure and is not added up from these.
        if (f == QLatin1String("TOTAL_PROD"))
            return l.total();
        return {};
    }
    QVariant bookmark() const override { return at_; }
    void gotoBookmark(const QVariant& bookmark) override { at_ = bookmark.toInt(); }

private:
    std::vector<purchasing::OrderLine> items_;
    int at_ = 0;
};

} // namespace

std::unique_ptr<report::Report> relatorioPedido(const purchasing::OrderHeader& order,
                                                const std::vector<purchasing::OrderLine>& items,
                                                const QString& parcelas)
{
    auto rel = std::make_unique<report::Report>(QStringLiteral("QRP_PEDIDOS"));
    report::Report& r = *rel;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(10, 10, 10, 10);
    // The items are copied into the source, so the caller may change or drop its list afterwards.
    r.setDataSource(std::make_shared<ItemsSource>(items));
    const shell::CompanyData& emp = shell::company();

    // The 72 units are laid out by hand: letterhead down to 31, title from 33, order data from 41,
    // notes from 51 to 65, headings at 66. Making one block taller means moving those below it and
    // raising the band height.
    report::Band& header = r.addBand(report::BandType::PageHeader, 72);
    header.addLabel(QStringLiteral("QRL_NOMEEMPRESA"), emp.nome_fant_emp, {0, 0, 148, 6}).setBold(true);
    header.addLabel(QStringLiteral("QRL_END_EMPRESA"), emp.end_emp, {0, 6, 148, 5});
    header.addLabel(QStringLiteral("QRL_BAIRRO_CID_EMPRESA"), emp.bairro_emp + QStringLiteral("  ") + emp.cidade_uf_emp,
                    {0, 11, 148, 5});
    header.addLabel(QStringLiteral("QRL_CEP_FONE_EMPRESA"), emp.cep_emp + QStringLiteral("  ") + emp.fone_emp,
                    {0, 16, 148, 5});
    header.addLabel(QStringLiteral("QRL_RAZAO"), QStringLiteral("(") + emp.razao_emp + QStringLiteral(")"),
                    {0, 21, 148, 5});
    header.addLabel(QStringLiteral("QRL_CNPJ"),
                    QStringLiteral("CNPJ: ") + emp.cnpj_emp + QStringLiteral("   Inscr. Estadual: ") + emp.ie_emp,
                    {0, 26, 148, 5});
    // the shop's logo beside its block, when the shop keeps one
    const QString logo = base::resolvePath(QStringLiteral("DADOS\\LOGO_EMPRESA.BMP"));
    // Without the file the sheet simply has no picture. The frame starts at 150, clear of the
    // 148-wide letterhead, and ends at 150 + 40 = 190, the right edge of the columns.
    if (QFileInfo::exists(logo)) {
        auto& picture = header.add<report::ImageElement>(QStringLiteral("QRI_LOGO"));
        picture.setGeometry({150, 0, 40, 26});
        picture.setFit(report::ImageFit::KeepAspect);
        picture.loadFile(logo);
    }
    auto& title = header.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("PEDIDOS DE COMPRA"), {0, 33, 190, 6});
    title.setBold(true);
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header.addLabel(QStringLiteral("QRL_DATA"), QStringLiteral("DATA EMISSÃO: ") + purchasing::dateText(order.date),
                    {0, 41, 90, 5});
    header.addLabel(QStringLiteral("QRL_NPED"), QStringLiteral("PEDIDO Nº......: ") + order.number, {100, 41, 90, 5});
    header.addLabel(QStringLiteral("QRL_FORNECEDOR"), QStringLiteral("FORNECEDOR: ") + order.supplierName,
                    {0, 46, 130, 5});
    header.addLabel(QStringLiteral("QRL_PARC"), QStringLiteral("PARC. PARA..: ") + parcelas + QStringLiteral("Vezes"),
                    {135, 46, 55, 5});
    auto& notes = header.addLabel(QStringLiteral("QRL_ANOT"), order.notes, {0, 51, 190, 14});
    // The notes have a box 14 high, so wrapping lets a long text use several lines of it.
    notes.setWordWrap(true);
    report::addColumnHeadings(header, kOrderColumns, 66);

    report::addColumnData(r.addBand(report::BandType::Detail, 5), kOrderColumns);

    report::Band& summary = r.addBand(report::BandType::Summary, 10);
    summary
        .addLabel(QStringLiteral("QRL_TOTAL"), QStringLiteral("TOTAL...: R$ ") + base::money(order.total),
                  {120, 2, 70, 5})
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    return rel;
}
