/*
 * Lets the operator preview or print a report in one modal dialog, fed either with a report still
 * to be prepared or with finished pages. The entry functions build the dialog on the stack, hand
 * it the source and block until it closes. Starting prepares the pages if needed, then shows or
 * prints them; both starting and cancelling release the source before closing. The printer choice
 * is separate and has to be in the report's settings before the hand-over.
 */
#include "reports/unt_impressao.h"

#include "platform/db/error_text.h"
#include "platform/report/printing.h"
#include "platform/ui/dialogs.h"
#include "reports/unt_impressao_pers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace printing {

namespace {

void runDialog(TForm_impressao& dialog, const QString& subtitle, const QString& shopName)
{
    // Both texts must be in place before the modal loop starts, because Button2Click copies them
    // to the preview from inside it.
    dialog.subtitulo = subtitle;
    dialog.empresa = shopName;
    ui::showModal(&dialog);
}

} // namespace

void imprimirRelatorio(std::unique_ptr<report::Report> report, const QString& subtitle, const QString& shopName)
{
    TForm_impressao dialog;
    dialog.setReport(std::move(report));
    runDialog(dialog, subtitle, shopName);
}

void imprimirRelatorio(report::PreparedReportPtr pages, const QString& subtitle, const QString& shopName)
{
    TForm_impressao dialog;
    dialog.setPreparedReport(std::move(pages));
    runDialog(dialog, subtitle, shopName);
}

int printerPosition(const QString& positionText)
{
    bool ok = false;
    const int position = positionText.trimmed().toInt(&ok);
    // "0" stays 0, the first printer, while "-3", "abc" and blank all become -1.
    return ok && position >= 0 ? position : -1;
}

void setPrinterPosition(report::PrintSettings& settings, const QString& positionText)
{
    // A printer name left from an earlier choice must not stay beside the new position.
    settings.printerName.clear();
    settings.printerIndex = printerPosition(positionText);
}

void setPrinterPosition(report::Report& report, const QString& positionText)
{
    setPrinterPosition(report.printSettings(), positionText);
}

} // namespace printing

TForm_impressao::TForm_impressao(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_impressao"));
    setCaption(QStringLiteral("QUIRANOVA - Impressão"));

    Label1 = new QLabel(QStringLiteral("Impressão Preparada! Escolha como deseja:"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("Visualizar em Tela"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Imprimir direto"), this);
    RadioButton1->setChecked(true);
    Button2 = new QPushButton(QStringLiteral("INICIAR (F3)"), this);
    Button1 = new QPushButton(QStringLiteral("&Cancelar"), this);
    Button2->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addLayout(buttons);

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // F3 is tied to the button itself, so it takes the same route as a click.
    keys().map(Qt::Key_F3, Button2);
}

TForm_impressao::~TForm_impressao() = default;

void TForm_impressao::setReport(std::unique_ptr<report::Report> report)
{
    // The dialog holds one source at a time. preparePages looks at pages_ first, so pages left
    // from an earlier call would hide this report.
    report_ = std::move(report);
    pages_.reset();
}

void TForm_impressao::setPreparedReport(report::PreparedReportPtr pages)
{
    pages_ = std::move(pages);
    report_.reset();
}

bool TForm_impressao::hasReport() const
{
    return report_ || pages_;
}

void TForm_impressao::releaseReport()
{
    report_.reset();
    pages_.reset();
}

report::PreparedReportPtr TForm_impressao::preparePages()
{
    // Finished pages are returned as they are; a report is prepared only now, when the operator
    // starts. With neither, the result is null and Button2Click just closes.
    if (pages_)
        return pages_;
    if (!report_)
        return {};
    return report_->prepare();
}

void TForm_impressao::Button2Click()
{
    // The preview and the messages run nested event loops, in which a second start could arrive.
    // Tag is not set back to 0, so one dialog starts once.
    if (Tag != 0)
        return;
    Tag = 1;
    try {
        const report::PreparedReportPtr pages = preparePages();
        auto preview = std::make_unique<TForm_impressao_pers>(this);
        Form_impressao_pers = preview.get();
        // Declared after preview, so it is destroyed first: the global is null again before the
        // window it points to is deleted, also when an exception passes.
        struct ClearGlobal {
            ~ClearGlobal() { Form_impressao_pers = nullptr; }
        } clearGlobal;
        preview->lbl_Titulo->setText(empresa);
        preview->Lbl_SubTitulo->setText(subtitulo);
        if (pages) {
            if (RadioButton1->isChecked()) {
                preview->setReport(pages);
                // Blocks until the preview is closed; only then are the pages released below.
                ui::showModal(preview.get());
            } else {
                const report::PrintResult result = report::printReport(*pages);
                // A failed print of a report without pages raises no warning here, but tellSpooled
                // receives the result either way.
                if (!result.ok && pages->pageCount() > 0)
                    ui::message(QStringLiteral("Não foi possível imprimir: ") + result.error,
                                QStringLiteral("QUIRANOVA"), ui::Icon::Warning);
                report::tellSpooled(result, QStringLiteral("QUIRANOVA"));
            }
        }
    } catch (const std::exception& error) {
        // The report ends with this dialog in every path, a failed one too.
        ui::message(db::describeError(error), QStringLiteral("QUIRANOVA"), ui::Icon::Error);
    }
    releaseReport();
    close();
}

void TForm_impressao::Button1Click()
{
    releaseReport();
    close();
}
