/*
 * Builds the landscape list of analysed purchase orders: a title with the period, one detail line
 * per order and a closing line of four totals. A small data source walks a copy of the rows as a
 * cursor, and the detail band asks it for values by the field names in the column table. The
 * totals come ready from the caller and are printed as given, so rows and totals have to belong to
 * the same query.
 */
#include "purchasing/unt_rel_analise.h"

#include "platform/base/money.h"
#include "platform/report/column_table.h"
#include "platform/report/data_source.h"
#include "platform/report/report.h"
#include "purchasing/entry_text.h"
#include "shell/company_data.h"

namespace {

// The last column ends at 250 + 27 = 277, the width of a landscape A4 sheet (297 mm) less two
// margins of 10. A field added here also needs its branch in AnalysisSource::value, since hasField
// would accept the name while value returned nothing for it.
constexpr report::Column kColumns[] = {
    {"DATA", "DATA_PEDM", 0, 22},
    {"PEDIDO", "N_PEDM", 24, 16},
    {"FORNECEDOR", "NOMEFOR_PEDM", 42, 78},
    {"FRETE", "VLRFRETE_PEDM", 122, 22, "#,##0.00", true},
    {"CURSTO FINAL", "TOTAL_PEDM", 146, 28, "#,##0.00", true},
    {"PARC", "N_PARC_PEDM", 176, 12, "", true},
    {"Vlr. C/Frete", "VLR_COMFRETE", 190, 26, "#,##0.00", true},
    {"Vlr. S/Frete", "VLR_SEMFRETE", 218, 26, "#,##0.00", true},
    {"DT. CHEGOU", "DATA_CHEG_PEDM", 250, 27},
};

// Cursor over the rows: at_ counts from 0 and may rest one past the last row, where eof() holds.
// An empty list is at eof from the start.
class AnalysisSource : public report::DataSource {
public:
    explicit AnalysisSource(std::vector<purchasing::AnalysisRow> rows) : rows_(std::move(rows)) {}
    void first() override { at_ = 0; }
    void next() override { ++at_; }
    // Stops at the first row. From the eof of a three-row list, at_ goes from 3 back to 2, the
    // last row.
    void prior() override { at_ = std::max(0, at_ - 1); }
    bool eof() const override { return at_ >= int(rows_.size()); }
    int recordNumber() const override { return at_ + 1; }
    bool hasField(const QString& field) const override
    {
        const QString f = bareFieldName(field).toUpper();
        for (const report::Column& c : kColumns)
            if (f == QLatin1String(c.field))
                return true;
        return false;
    }
    QVariant value(const QString& field) const override
    {
        // Checked before indexing, because at eof at_ equals the row count and rows_[at_] would
        // read outside the vector.
        if (eof())
            return {};
        const purchasing::AnalysisRow& r = rows_[size_t(at_)];
        const QString f = bareFieldName(field).toUpper();
        if (f == QLatin1String("DATA_PEDM"))
            return purchasing::dateText(r.date);
        if (f == QLatin1String("N_PEDM"))
            return r.number;
        if (f == QLatin1String("NOMEFOR_PEDM"))
            return r.supplierName;
        if (f == QLatin1String("VLRFRETE_PEDM"))
            return r.freight;
        if (f == QLatin1String("TOTAL_PEDM"))
            return r.total;
        if (f == QLatin1String("N_PARC_PEDM"))
            return r.instalments;
        // an order without a usable instalment count has no instalment value
        if (f == QLatin1String("VLR_COMFRETE"))
            return r.parcels.ok ? QVariant(r.parcels.withFreight) : QVariant();
        if (f == QLatin1String("VLR_SEMFRETE"))
            return r.parcels.ok ? QVariant(r.parcels.withoutFreight) : QVariant();
        if (f == QLatin1String("DATA_CHEG_PEDM"))
            return purchasing::dateText(r.arrived);
        return {};
    }
    QVariant bookmark() const override { return at_; }
    // A bookmark is a plain row index; it stays good because rows_ is not changed after
    // construction.
    void gotoBookmark(const QVariant& bookmark) override { at_ = bookmark.toInt(); }

private:
    std::vector<purchasing::AnalysisRow> rows_;
    int at_ = 0;
};

} // namespace

std::unique_ptr<report::Report> relatorioAnalisePedidos(const std::vector<purchasing::AnalysisRow>& rows,
                                                        const QString& from, const QString& to,
                                                        const purchasing::AnalysisTotals& totals)
{
    auto rel = std::make_unique<report::Report>(QStringLiteral("QRP_ANALISEPEDIDO"));
    report::Report& r = *rel;
    r.page().setPaper(report::Paper::A4);
    r.page().setOrientation(QPageLayout::Landscape);
    r.page().setMargins(10, 10, 10, 10);
    // The source takes its own copy, so the returned report does not depend on the caller's vector
    // staying alive.
    r.setDataSource(std::make_shared<AnalysisSource>(rows));

    report::Band& title = r.addBand(report::BandType::Title, 24);
    title.addLabel(QStringLiteral("QRL_EMPRESA"), shell::company().nome_fant_emp, {0, 0, 277, 6}).setBold(true);
    auto& caption =
        title.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("RELATÓRIO DE ANÁLISE DE PEDIDOS"), {0, 7, 277, 6});
    caption.setBold(true);
    caption.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title.addLabel(QStringLiteral("QRL_PERIODO"), QStringLiteral("PERÍODO: ") + from + QStringLiteral(" a ") + to,
                   {0, 15, 277, 5});

    report::Band& header = r.addBand(report::BandType::ColumnHeader, 7);
    report::addColumnHeadings(header, kColumns, 1);
    report::addColumnData(r.addBand(report::BandType::Detail, 5), kColumns);

    report::Band& summary = r.addBand(report::BandType::Summary, 10);
    summary.addLabel(QStringLiteral("QRL_TOTAIS"), QStringLiteral("TOTAIS==>:"), {42, 2, 78, 5}).setBold(true);
    // Left and width are repeated by hand from kColumns so that a total stands under its column:
    // freight at 122, 22 wide, is the FRETE entry. Moving a column means moving its total too.
    const auto total = [&summary](const char* name, double value, qreal left, qreal width) {
        summary.addLabel(QLatin1String(name), base::money(value), {left, 2, width, 5})
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
    };
    total("QTL_TOTALFRETE", totals.freight, 122, 22);
    total("QTL_TOTALFINAL", totals.total, 146, 28);
    total("QTL_TOTALCOMFRETE", totals.withFreight, 190, 26);
    total("QTL_TOTALSEMFRETE", totals.withoutFreight, 218, 26);
    return rel;
}
