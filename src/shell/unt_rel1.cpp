/*
 * Lays out the annual inventory report in the constructor and loads its data later in openData().
 * The constructor binds the report to CDS_TABPRE through source_ and adds the bands from title to
 * page footer, while CDS_TABPRE still has no statement; the caller sets one before openData().
 * Since openData() writes to a label inside QRP_INVENTARIO, it must run while that report still
 * exists, so before the report is handed to the print path.
 */
#include "shell/unt_rel1.h"

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/report/client_dataset_source.h"

namespace {

// One table feeds both the heading loop and the detail loop, so a heading and its data share left
// and width. Positions are in millimetres: UND starts at 120 and is 10 wide, which leaves 1 mm
// before the cost column at 131, and the last column ends at 167 + 23 = 190.
struct Column {
    const char* title;
    const char* field; // empty: the line's total
    qreal left;
    qreal width;
    const char* mask;
    bool right;
};

// A4 portrait, 190 mm between the margins.
constexpr Column kColumns[] = {
    {"DESCRIÇÃO DO PRODUTO", "NOME_PROD", 0, 70, "", false},
    {"Fornecedor", "NOME_FOR", 72, 46, "", false},
    {"UND", "UND_PROD", 120, 10, "", false},
    {"Custo Unt", "CUST_PROD", 131, 20, "#,##0.00", true},
    {"SLD", "ESTOQ_PROD", 152, 14, "", true},
    {"Total", "", 167, 23, "#,##0.00", true},
};

// Used for each detail line and, wrapped in SUM(), for the grand total, so the two cannot drift
// apart. A row with 4 in stock at a cost of 2.50 gives 10.00.
const QString kLineTotal = QStringLiteral("ESTOQ_PROD * CUST_PROD");

} // namespace

TForm_rel1::TForm_rel1(db::Connection& connection)
    : CDS_TABPRE(std::make_unique<db::ClientDataSet>()),
      SQL_LOJA(std::make_unique<db::SqlQuery>(connection, QStringLiteral("SELECT * FROM EMPRESA"))),
      QRP_INVENTARIO(std::make_unique<report::Report>(QStringLiteral("QRP_INVENTARIO")))
{
    CDS_TABPRE->setObjectName(QStringLiteral("CDS_TABPRE"));
    CDS_TABPRE->setConnection(&connection);
    CDS_TABPRE->setReadOnly(true);
    // The report receives only a bare pointer to this adapter, so source_ has to keep it alive.
    source_ = std::make_unique<report::ClientDataSetSource>(*CDS_TABPRE);

    report::Report& r = *QRP_INVENTARIO;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(10, 10, 10, 10);
    r.setDataSource(source_.get());

    report::Band& title = r.addBand(report::BandType::Title, 40);
    // The logo takes the left 30 mm; the company lines start at 32 and must end above the heading
    // at 31 mm down.
    QR_LOGOMARCA = &title.add<report::ImageElement>(QStringLiteral("QR_LOGOMARCA"));
    QR_LOGOMARCA->setGeometry({0, 0, 30, 24});
    QR_LOGOMARCA->setFit(report::ImageFit::KeepAspect);
    QRL_RAZAO = &title.addLabel(QStringLiteral("QRL_RAZAO"), QString(), {32, 0, 158, 6});
    QRL_RAZAO->setFontSize(12);
    QRL_RAZAO->setBold(true);
    QRL_END_DA_EMPRESA = &title.addLabel(QStringLiteral("QRL_END_DA_EMPRESA"), QString(), {32, 7, 158, 5});
    QRL_BAIRO_CIDADE_UF = &title.addLabel(QStringLiteral("QRL_BAIRO_CIDADE_UF"), QString(), {32, 12, 158, 5});
    QRL_CEP_FONE = &title.addLabel(QStringLiteral("QRL_CEP_FONE"), QString(), {32, 17, 158, 5});
    title.addLabel(QStringLiteral("QRL_TIT_CNPJ"), QStringLiteral("CNPJ:"), {32, 22, 12, 5});
    QRL_CNPJ = &title.addLabel(QStringLiteral("QRL_CNPJ"), QString(), {45, 22, 45, 5});
    title.addLabel(QStringLiteral("QRL_TIT_INSC"), QStringLiteral("Inscr. Estadual:"), {92, 22, 30, 5});
    QRL_INSC_ESTADUAL = &title.addLabel(QStringLiteral("QRL_INSC_ESTADUAL"), QString(), {123, 22, 67, 5});
    auto& heading =
        title.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("I N V E N T Á R I O  A N U A L"), {0, 31, 190, 7});
    heading.setFontSize(13);
    heading.setBold(true);
    heading.setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    report::Band& columns = r.addBand(report::BandType::ColumnHeader, 7);
    for (const Column& column : kColumns) {
        // The titles hold accented letters, hence UTF-8. Blanks are dropped for the element name,
        // so "Custo Unt" becomes QRL_H_CustoUnt.
        auto& label = columns.addLabel(QStringLiteral("QRL_H_") + QString::fromUtf8(column.title).remove(u' '),
                                       QString::fromUtf8(column.title), {column.left, 0, column.width, 5});
        label.setBold(true);
        if (column.right)
            label.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    columns.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 5.5, 190, 1});

    // The group key is the class code while the band prints the class name, so the statement must
    // deliver both CODCLASSE_PROD and NOME_CLA.
    report::GroupBand& group = r.addGroup(QStringLiteral("CODCLASSE_PROD"), 7);
    auto& className = group.addDataText(QStringLiteral("QRD_NOME_CLA"), QStringLiteral("NOME_CLA"), {0, 1, 120, 5});
    className.setBold(true);

    report::Band& detail = r.addBand(report::BandType::Detail, 5);
    for (const Column& column : kColumns) {
        report::TextElement* text = nullptr;
        // An empty field name selects the computed column. Both branches leave their element in
        // text, so the clipping and alignment below apply to either kind.
        if (*column.field) {
            auto& data = detail.addDataText(QStringLiteral("QRD_") + QString::fromLatin1(column.field),
                                            QString::fromLatin1(column.field), {column.left, 0, column.width, 5});
            data.setMask(QString::fromLatin1(column.mask));
            text = &data;
        } else {
            auto& total =
                detail.addExpression(QStringLiteral("QRE_TOTAL"), kLineTotal, {column.left, 0, column.width, 5});
            total.setMask(QString::fromLatin1(column.mask));
            text = &total;
        }
        // A product name wider than its 70 mm is cut there instead of running into the supplier at
        // 72.
        text->setClipped(true);
        if (column.right)
            text->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }

    report::Band& summary = r.addBand(report::BandType::Summary, 9);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 1});
    summary.addLabel(QStringLiteral("QRL_TOTALGERAL"), QStringLiteral("TOTAL GERAL.....:"), {110, 2, 50, 5})
        .setBold(true);
    auto& grand = summary.addExpression(QStringLiteral("QRE_TOTALGERAL"), QStringLiteral("SUM(") + kLineTotal + u')',
                                        {160, 2, 30, 5});
    grand.setMask(QStringLiteral("#,##0.00"));
    grand.setBold(true);
    grand.setAlignment(Qt::AlignRight | Qt::AlignTop);

    report::Band& footer = r.addBand(report::BandType::PageFooter, 6);
    footer.addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {0, 1, 60, 5},
                         QStringLiteral("Emissão: "));
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

// Defaulted here because the header only declares the dataset, query and adapter types, and
// unique_ptr needs them complete to delete them.
TForm_rel1::~TForm_rel1() = default;

void TForm_rel1::openData()
{
    CDS_TABPRE->close();
    CDS_TABPRE->open();
    SQL_LOJA->close();
    SQL_LOJA->open();
    // With no row in EMPRESA the name is blanked rather than read from a missing record.
    QRL_RAZAO->setCaption(SQL_LOJA->eof() ? QString() : SQL_LOJA->field(QStringLiteral("NOME_RAZAO_EMP")).asString());
}
