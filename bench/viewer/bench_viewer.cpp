// Repvisor opening a 1,000-page report file to its first painted page,
// against a bare Qt program showing and painting a main window of the same
// size. Each side is its own program, linking only what it needs; each run
// tells when its window was first painted, then grabs it (the picture
// checked: page 1 on Repvisor's) and tells that time too. Interleaved pairs
// that take turns at going first; the median of each side and of the pairs'
// ratios. The association files go to a private folder and already exist
// after the warm-up, as on every start but the first.
//
//   bench_viewer [pairs]        the comparison (21 pairs by default)
//   bench_viewer --load FILE    the loader alone, for profiles

#include "support/bare_client.h"
#include "support/measure.h"

#include "first_paint.h"

#include "platform/report/memory_source.h"
#include "platform/report/qrp_file.h"
#include "platform/report/report.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kGoal = 1.5;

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

struct Run {
    double wallMs = 0; // from the start of the process to its first paint
    double cpuMs = 0; // CPU the process used until then
    double grabbedMs = 0; // from the start to the end of the grab after it
};

// Starts a program beside this one and waits for its end.
Run runChild(const QString& program, const QStringList& arguments)
{
    QProcess child;
    const long long started = bench::nanoseconds(CLOCK_MONOTONIC);
    child.start(QCoreApplication::applicationDirPath() + u'/' + program, arguments);
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), child.readAllStandardError().constData());
        std::exit(1);
    }
    long long painted = 0, cpu = 0, grabbed = 0;
    if (std::sscanf(child.readAllStandardOutput().constData(), "%lld %lld %lld", &painted, &cpu, &grabbed) != 3) {
        std::fprintf(stderr, "%s told no paint\n", qPrintable(program));
        std::exit(1);
    }
    return {(painted - started) / 1e6, cpu / 1e6, (grabbed - started) / 1e6};
}

double loadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

int loadOnly(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    const auto report = report::loadReport(QString::fromLocal8Bit(argv[2]));
    const double loadMs = clock.nsecsElapsed() / 1e6;
    report->page(1);
    std::printf("load %.1f ms, first page %.1f ms\n", loadMs, clock.nsecsElapsed() / 1e6);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && QByteArray(argv[1]) == "--load")
        return loadOnly(argc, argv);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    QGuiApplication app(argc, argv);
    const QString path = home.filePath("lista.qrp");
    writeList(path, 40000); // 1,000 pages of 40 rows
    if (qEnvironmentVariableIsSet("QN_BENCH_KEEP"))
        QFile::copy(path, qEnvironmentVariable("QN_BENCH_KEEP"));
    std::printf("file: %.0f KB, %d pairs, load average %.1f before\n", QFileInfo(path).size() / 1024.0, pairs,
                loadAverage());

    std::vector<Run> ours, bare;
    const auto side = [](const QString& program, const QStringList& arguments, std::vector<Run>& runs) {
        return [program, arguments, &runs] {
            runs.push_back(runChild(program, arguments));
            return runs.back().wallMs;
        };
    };
    // The first run of each (the warm-up) writes the association files.
    const bench::PairMedians wall =
        bench::interleavedFigures(pairs, side(QStringLiteral("bench_viewer_repvisor"), {path}, ours),
                                  side(QStringLiteral("bench_viewer_bare"), {}, bare));
    bench::reportRatio("Repvisor start to its first painted page", wall, kGoal);
    // The same pairs, other figures (past the warm-up).
    const auto figure = [&](const char* name, double Run::*field) {
        std::vector<double> a, b, ratios;
        for (std::size_t i = 1; i < ours.size() && i < bare.size(); ++i) {
            a.push_back(ours[i].*field);
            b.push_back(bare[i].*field);
            ratios.push_back(ours[i].*field / bare[i].*field);
        }
        std::printf("%-62s ours %8.3f ms  bare %8.3f ms  ratio %5.2f\n", name, bench::median(a), bench::median(b),
                    bench::median(ratios));
    };
    figure("the same, CPU time of the process", &Run::cpuMs);
    figure("the same, to the end of a grab after the first paint", &Run::grabbedMs);
    std::printf("load average %.1f after\n", loadAverage());
    return 0;
}
