/*
 * Shows prepared pages in a maximised window and lets the operator page, zoom, print or export
 * them. The preview control holds the pages and the current page and zoom; the handlers act on it
 * and then read the values back into the labels and the slider. The slider is the one control that
 * works both ways: the operator's moves set the zoom, while moves made by code are kept silent.
 * Export writes the pages to a file, closes the window and starts a separate viewer on that file.
 */
#include "reports/unt_impressao_pers.h"

#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/report/preview_widget.h"
#include "platform/report/printing.h"
#include "platform/report/qrp_file.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

// Does not own the window: the print dialog sets it and clears it again before the preview is
// destroyed.
TForm_impressao_pers* Form_impressao_pers = nullptr;

namespace {

// Zoom in percent, applied through the slider each time formShow runs.
constexpr int kZoomAtOpen = 155;

QToolButton* toolButton(QWidget* parent, const QString& text, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TForm_impressao_pers::TForm_impressao_pers(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_impressao_pers"));
    setCaption(QStringLiteral("QUIRANOVA - Sistema Comercial"));
    // Qt::Window keeps this a separate top-level window although it has a parent. The explicit
    // list leaves out the minimise button.
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    setCentredOnMainWindow(false);

    lbl_Titulo = new QLabel(this);
    QFont titleFont = lbl_Titulo->font();
    titleFont.setBold(true);
    // Scales the label's own font, so a 10 point default becomes 15 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    lbl_Titulo->setFont(titleFont);
    Lbl_SubTitulo = new QLabel(QStringLiteral("Relatório - Visualização Padrão"), this);

    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnPrimeira = toolButton(this, QStringLiteral("|<"), QStringLiteral("Primeira Página"));
    btnAnterior = toolButton(this, QStringLiteral("<"), QStringLiteral("Página Anterior"));
    btnProxima = toolButton(this, QStringLiteral(">"), QStringLiteral("Próxima Página"));
    btnUltima = toolButton(this, QStringLiteral(">|"), QStringLiteral("Última Página"));
    btnZoomPage = toolButton(this, QStringLiteral("Página"), QString());
    btnZoomFit = toolButton(this, QStringLiteral("Largura"), QString());
    SpeedButton1 = toolButton(this, QStringLiteral("100%"), QString());
    btnSetup = new QPushButton(QStringLiteral("Configurar"), this);
    SpeedButton2 = toolButton(this, QStringLiteral("Exportar"), QStringLiteral("Exporte em PDF, BMP, JPG e outros..."));
    btnSair = new QPushButton(QStringLiteral("&Fechar"), this);
    btnSair->setToolTip(QStringLiteral("Sair"));
    txtPagina = new QLabel(QStringLiteral("0 / 0"), this);
    T_Zoom = new QLabel(QStringLiteral("0 %"), this);
    T_Zoom->setToolTip(QStringLiteral("Zoom Atual"));
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setToolTip(QStringLiteral("zoom"));
    // Slider positions are zoom percentages, so the slider reaches 200% at most; the fit buttons
    // may go beyond that.
    TrackBar1->setRange(0, 200);
    TrackBar1->setValue(0);
    TrackBar1->setMaximumWidth(160);

    QRPreview1 = new report::PreviewWidget(this);

    auto* top = new QVBoxLayout;
    top->addWidget(lbl_Titulo);
    top->addWidget(Lbl_SubTitulo);

    auto* controls = new QHBoxLayout;
    controls->addWidget(btnImprimir);
    // The casts give the braced list a single element type, which the loop needs. The list order
    // is the order on screen, with the page counter between the back and forward buttons.
    for (QWidget* w :
         {static_cast<QWidget*>(btnPrimeira), static_cast<QWidget*>(btnAnterior), static_cast<QWidget*>(txtPagina),
          static_cast<QWidget*>(btnProxima), static_cast<QWidget*>(btnUltima), static_cast<QWidget*>(btnZoomPage),
          static_cast<QWidget*>(btnZoomFit), static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(TrackBar1),
          static_cast<QWidget*>(T_Zoom)})
        controls->addWidget(w);
    controls->addStretch();
    controls->addWidget(btnSetup);
    controls->addWidget(SpeedButton2);
    controls->addWidget(btnSair);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(controls);
    // Stretch 1 gives the preview all the spare height; the title and control rows keep their own.
    layout->addWidget(QRPreview1, 1);

    // Paging keys act wherever the focus is, as the buttons would.
    keys().map(Qt::Key_PageUp, btnAnterior);
    keys().map(Qt::Key_PageDown, btnProxima);
    keys().map(Qt::Key_Home, btnPrimeira);
    keys().map(Qt::Key_End, btnUltima);
    connect(btnPrimeira, &QToolButton::clicked, this, [this] { btnPrimeiraClick(); });
    connect(btnAnterior, &QToolButton::clicked, this, [this] { btnAnteriorClick(); });
    connect(btnProxima, &QToolButton::clicked, this, [this] { btnProximaClick(); });
    connect(btnUltima, &QToolButton::clicked, this, [this] { btnUltimaClick(); });
    connect(btnZoomFit, &QToolButton::clicked, this, [this] { btnZoomFitClick(); });
    connect(btnZoomPage, &QToolButton::clicked, this, [this] { btnZoomPageClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // Fires for any slider move that is not blocked, which is why code moves it through
    // setSliderQuietly.
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(btnSetup, &QPushButton::clicked, this, [this] { btnSetupClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
    // Keeps the counter right when the page changes inside the preview control and not through a
    // button.
    connect(QRPreview1, &report::PreviewWidget::pageChanged, this, [this] { showPageCounter(); });
}

TForm_impressao_pers::~TForm_impressao_pers() = default;

void TForm_impressao_pers::setReport(report::PreparedReportPtr pages)
{
    QRPreview1->setReport(std::move(pages));
    // The counter read "0 / 0" until now; it can be filled only once the control has the pages.
    showPageCounter();
}

report::PreparedReportPtr TForm_impressao_pers::report() const
{
    return QRPreview1->report();
}

void TForm_impressao_pers::formShow()
{
    QRPreview1->zoomToWidth();
    setSliderQuietly(kZoomAtOpen);
    // The slider was moved silently, so its handler is called by hand to apply the opening zoom.
    // This replaces the width fit made above: the window opens at the slider's 155.
    TrackBar1Change();
    // Rewrites the label with a space before the percent sign, as in "155 %"; later zoom changes
    // write "155%".
    showZoom(QStringLiteral(" "));
}

void TForm_impressao_pers::showPageCounter()
{
    txtPagina->setText(QString::number(QRPreview1->currentPage()) + QStringLiteral(" / ")
                       + QString::number(QRPreview1->pageCount()));
}

void TForm_impressao_pers::showZoom(const QString& separator)
{
    // Reads the zoom from the control, so the label shows what is in force and not what was asked
    // for.
    T_Zoom->setText(QString::number(QRPreview1->zoom()) + separator + QLatin1Char('%'));
}

// Programmatic slider moves must not feed back into the zoom: a fitted zoom
// beyond the slider's range would otherwise be cut to the range's end.
void TForm_impressao_pers::setSliderQuietly(int value)
{
    // With a fitted zoom of 240 the slider stops at 200; unblocked, that move would call
    // setZoom(200) and undo the fit. The block ends with this function.
    const QSignalBlocker blocker(TrackBar1);
    TrackBar1->setValue(value);
}

void TForm_impressao_pers::btnPrimeiraClick()
{
    QRPreview1->firstPage();
    // Refreshed directly as well as through pageChanged, so the counter does not depend on the
    // signal; the other paging buttons do the same.
    showPageCounter();
}

void TForm_impressao_pers::btnAnteriorClick()
{
    QRPreview1->priorPage();
    showPageCounter();
}

void TForm_impressao_pers::btnProximaClick()
{
    QRPreview1->nextPage();
    showPageCounter();
}

void TForm_impressao_pers::btnUltimaClick()
{
    QRPreview1->lastPage();
    showPageCounter();
}

void TForm_impressao_pers::btnZoomFitClick()
{
    QRPreview1->zoomToWidth();
    // The fit must come first, since only then does the control know the percentage the slider
    // should show.
    setSliderQuietly(QRPreview1->zoom());
    showZoom();
}

void TForm_impressao_pers::btnZoomPageClick()
{
    QRPreview1->zoomToFit();
    setSliderQuietly(QRPreview1->zoom());
    showZoom();
}

void TForm_impressao_pers::SpeedButton1Click()
{
    QRPreview1->setZoom(100);
    setSliderQuietly(QRPreview1->zoom());
    showZoom();
}

void TForm_impressao_pers::TrackBar1Change()
{
    QRPreview1->setZoom(TrackBar1->value());
    showZoom();
}

void TForm_impressao_pers::btnSetupClick()
{
    // These are the same pages that btnImprimirClick prints, so the setup works on the settings
    // that belong to them. Without a report the button does nothing.
    if (const report::PreparedReportPtr pages = report())
        report::printerSetup(pages->printSettings, this);
}

void TForm_impressao_pers::btnImprimirClick()
{
    const report::PreparedReportPtr pages = report();
    // With no report or an empty one the button stays silent, so no printer is troubled with an
    // empty job.
    if (!pages || pages->pageCount() == 0)
        return;
    const report::PrintResult result = report::printReport(*pages);
    // The window stays open after printing, whether it failed or not, so the operator can change
    // the setup and print again.
    if (!result.ok)
        ui::message(QStringLiteral("Não foi possível imprimir: ") + result.error, QStringLiteral("QUIRANOVA"),
                    ui::Icon::Warning);
    report::tellSpooled(result, QStringLiteral("QUIRANOVA"));
}

QString TForm_impressao_pers::exportFilePath()
{
    const QString folder = base::ensureFolder(QStringLiteral("exportados"));
    if (folder.isEmpty())
        return {};
    // The name is fixed, so every export uses the same path. An empty result means there is no
    // folder, and SpeedButton2Click treats it as a failed export.
    return base::resolvePath(folder, QStringLiteral("RelatorioExp.QRP"));
}

void TForm_impressao_pers::SpeedButton2Click()
{
    ui::WaitCursor wait;
    const report::PreparedReportPtr pages = report();
    if (!pages)
        return;
    const QString path = exportFilePath();
    try {
        // Thrown inside the try so that a missing folder and a failed save end in the same
        // message.
        if (path.isEmpty())
            throw report::FileError("cannot create the export folder");
        report::saveReport(*pages, path);
    } catch (const std::exception& error) {
        // Starting the viewer on a stale or missing file would pass a failure off as success.
        wait.release();
        ui::message(QStringLiteral("Não foi possível exportar o relatório: ") + QString::fromUtf8(error.what()),
                    QStringLiteral("QUIRANOVA"), ui::Icon::Error);
        // The preview stays open after a failure, and the export can be tried again.
        return;
    }
    // Closed only once the file is written. The path is a local value, so starting the viewer does
    // not depend on the window.
    close();
    // Nothing is shown when the viewer is missing: the file is already written.
    base::startCompanion(QStringLiteral("Repvisor"), {path});
}

void TForm_impressao_pers::btnSairClick()
{
    close();
}
