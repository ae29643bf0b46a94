// Repvisor opening a 1,000-page report file to its first painted page,
// against a bare Qt main window shown and painted the same way. A/B pairs in
// one process; prints the median ratio. The association files go to a
// private folder and already exist after the warm-up, as on every start but
// the first.

#include "platform/report/memory_source.h"
#include "platform/report/preview_widget.h"
#include "platform/report/qrp_file.h"
#include "platform/report/report.h"
#include "platform/ui/test_responder.h"
#include "viewer/unt_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void writeList(const QString& path, int rows)
{
    using namespace report;
    MemorySource source({"COD", "NOME", "VALOR", "DATA"});
    for (int i = 1; i <= rows; ++i)
        source.addRow({i, QStringLiteral("PRODUTO DE TESTE %1").arg(i), i * 1.25, QDate(2024, 1, 1).addDays(i % 365)});
    Report r("Lista");
    r.setDataSource(&source);
    r.page().setMargins(10, 10, 10, 10);
    auto& header = r.addBand(BandType::PageHeader, 20);
    header.addLabel("EMPRESA", "LOJA DE TESTE", {0, 0, 120, 6});
    header.addSystemData("EMISSAO", SystemDataKind::Date, {150, 0, 40, 5}, "Emissão:");
    auto& detail = r.addBand(BandType::Detail, 6);
    detail.addDataText("COD", "COD", {0, 0, 20, 5}).setMask("#00000");
    detail.addDataText("NOME", "NOME", {22, 0, 90, 5});
    detail.addDataText("DATA", "DATA", {115, 0, 25, 5});
    detail.addDataText("VALOR", "VALOR", {145, 0, 40, 5}).setMask("#,##0.00");
    auto& footer = r.addBand(BandType::PageFooter, 15);
    footer.addSystemData("PAG", SystemDataKind::PageNumberOfCount, {150, 5, 40, 5}, "Pág.:");
    saveReport(*r.prepare(), path);
}

// Child modes: start, show the window, paint it once, end.
int bareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFixedSize(776, 558);
    window.setCentralWidget(new QLabel(QStringLiteral("Repvisor 1.0"), &window));
    window.show();
    QApplication::processEvents();
    return window.grab().isNull() ? 1 : 0;
}

int viewerWindow(int argc, char** argv, const QString& path)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Repvisor"));
    ui::test::Responder responder; // a failed load answers its message box here
    viewer::TfrmMain window({path});
    window.show();
    QApplication::processEvents();
    const QPixmap shot = window.grab();
    return window.QR->currentPage() == 1 && !shot.isNull() ? 0 : 1;
}

double runMs(const QStringList& arguments)
{
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(60000);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (child.exitCode() != 0)
        std::fprintf(stderr, "child %s failed\n", qPrintable(arguments.join(' ')));
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return bareWindow(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--load") { // the loader alone, for profiles
        QGuiApplication app(argc, argv);
        QElapsedTimer clock;
        clock.start();
        const auto report = report::loadReport(QString::fromLocal8Bit(argv[2]));
        const double loadMs = clock.nsecsElapsed() / 1e6;
        report->page(1);
        std::printf("load %.1f ms, first page %.1f ms\n", loadMs, clock.nsecsElapsed() / 1e6);
        return 0;
    }
    if (argc > 2 && QByteArray(argv[1]) == "--viewer")
        return viewerWindow(argc, argv, QString::fromLocal8Bit(argv[2]));

    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    QGuiApplication app(argc, argv);
    const QString path = home.filePath("lista.qrp");
    writeList(path, 40000); // 1,000 pages of 40 rows
    std::printf("file: %.0f KB\n", QFileInfo(path).size() / 1024.0);

    if (qEnvironmentVariableIsSet("QN_BENCH_KEEP"))
        QFile::copy(path, qEnvironmentVariable("QN_BENCH_KEEP"));
    runMs({"--viewer", path}); // warm-up: fonts, association files
    runMs({"--bare"});
    std::vector<double> bare, view, ratio;
    for (int i = 0; i < 9; ++i) {
        const double b = runMs({"--bare"});
        const double v = runMs({"--viewer", path});
        bare.push_back(b);
        view.push_back(v);
        ratio.push_back(v / b);
    }
    std::printf(
        "start to first paint: bare Qt window %.1f ms, Repvisor with the file %.1f ms, ratio %.2fx (goal <= 2x)\n",
        median(bare), median(view), median(ratio));
    return 0;
}
