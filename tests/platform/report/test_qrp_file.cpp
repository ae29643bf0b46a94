#include "report_fixtures.h"

#include "platform/base/safe_write.h"
#include "platform/report/page_painter.h"
#include "platform/report/qrp_file.h"
#include "platform/report/qrp_tables.h"
#include "qrp_v1_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

using namespace report;

namespace {

// A report holding every primitive kind: texts, lines, rectangles, ellipses,
// a picture repeated on each page, custom drawing, rich text.
void buildRich(Report& r, MemorySource& rows)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    {
        qn::test::buildList(r, &rows);
        r.page().setPaper(Paper::A5);
        r.page().setOrientation(QPageLayout::Landscape);
        auto& header = *r.band(BandType::PageHeader);
        header.add<ImageElement>("LOGO").setImage(logo);
        header.element("LOGO")->setGeometry({150, 0, 20, 10});
        header.addShape("CIRC", ShapeKind::Ellipse, {120, 0, 10, 10}).setFill(Qt::yellow);
        header.addShape("LINHA", ShapeKind::HorizontalLine, {0, 15, 180, 2});
        auto& rich = header.add<RichText>("RT");
        rich.setHtml("<b>negrito</b> e <i>itálico</i>");
        rich.setGeometry({60, 0, 50, 8});
        auto& detail = *r.band(BandType::Detail);
        detail
            .add<CustomDrawn>("BAR", "N",
                              [](const QVariant& v, QPainter* p, const QRectF& rect, qreal) {
                                  p->fillRect(QRectF(rect.left(), rect.top(), v.toInt() % 7 + 1, rect.height()),
                                              Qt::black);
                              })
            .setGeometry({100, 0, 30, 5});
        detail.addShape("CX", ShapeKind::RoundRect, {140, 0, 20, 5}).setFill(QColor(200, 200, 200));
    }
}

// A new report holding the first `count` pages of `from`.
PreparedReportPtr firstPages(const PreparedReport& from, int count)
{
    auto report = std::make_shared<PreparedReport>();
    report->title = from.title;
    report->format = from.format;
    report->deviceDpi = from.deviceDpi;
    for (int p = 1; p <= count; ++p)
        report->addPage(from.page(p));
    return report;
}

QByteArray bytesOf(const PreparedReport& report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    saveReport(report, buffer);
    return buffer.data();
}

PreparedReportPtr load(QByteArray data)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return loadReport(buffer);
}

// The last four bytes of a current-version file: CRC-32 of all before them.
QByteArray withChecksum(QByteArray bytes)
{
    const uLong crc =
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size() - 4));
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = char((crc >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// What a viewer does with a loaded file: every page decoded and painted.
// Each page keeps to paper bounds, so none costs more than a page.
void showEveryPage(const PreparedReport& report, qint64 fileSize)
{
    ASSERT_GE(report.pageCount(), 1);
    for (int p = 1; p <= report.pageCount(); ++p) {
        const PreparedPage& page = report.page(p);
        ASSERT_LE(page.size.width(), qrp::kMaxPaperSide);
        ASSERT_LE(page.size.height(), qrp::kMaxPaperSide);
        ASSERT_LE(page.size.width() * page.size.height(), qrp::kMaxPaperArea);
        ASSERT_LE(qint64(page.items.size()), fileSize);
        const QImage image = renderPage(page, 4);
        ASSERT_FALSE(image.isNull());
    }
}

// One page with one item of each kind and a picture.
PreparedReportPtr everyKind()
{
    auto report = std::make_shared<PreparedReport>();
    report->title = QStringLiteral("Amostra");
    PreparedPage page;
    page.size = QSizeF(210, 297);
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    ShapeStyle style{0.5, Qt::blue, Qt::DashLine, QColor(255, 255, 200)};
    page.items = {TextRun{QRectF(10, 10, 50, 5), QStringLiteral("TOTAL R$ 1.234,56")},
                  LineRun{QLineF(10, 20, 200, 20), 0.3, Qt::black, Qt::DotLine},
                  RectRun{QRectF(10, 30, 40, 20), style, 2}, EllipseRun{QRectF(60, 30, 20, 20), style},
                  ImageRun{QRectF(100, 30, 8, 6), png}};
    report->addPage(page);
    page.items.resize(1);
    report->addPage(page);
    return report;
}

} // namespace

TEST(QrpFile, SaveAndLoadGiveIdenticalPages)
{
    MemorySource rows = qn::test::numberedRows(40);
    Report r("Completo");
    buildRich(r, rows);
    auto prepared = r.prepare();
    ASSERT_GT(prepared->pageCount(), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath("com espaço/RelatorioExp.QRP");
    QDir().mkpath(QFileInfo(path).path());
    saveReport(*prepared, path);
    auto loaded = loadReport(path);

    EXPECT_TRUE(loaded->samePages(*prepared));
    EXPECT_EQ(loaded->format.orientation, QPageLayout::Landscape);
    EXPECT_EQ(loaded->page(1).size, QSizeF(210, 148));
    EXPECT_EQ(loaded->deviceDpi, prepared->deviceDpi);
    for (int p = 1; p <= prepared->pageCount(); ++p)
        EXPECT_EQ(loaded->page(p).dump(), prepared->page(p).dump());

    // The picture, fonts and pens repeated on every page are stored once.
    const qint64 perPage = bytesOf(*firstPages(*prepared, 1)).size();
    EXPECT_LT(QFileInfo(path).size(), perPage * prepared->pageCount());

    // Saving again overwrites; a report opened before still reads its pages
    // from the file it opened.
    const auto openBefore = loadReport(path);
    saveReport(*firstPages(*prepared, 1), path);
    EXPECT_EQ(loadReport(path)->pageCount(), 1);
    EXPECT_TRUE(openBefore->samePages(*prepared));
}

// The file is written as its pages are encoded: a disk that fills up half-way
// leaves the file that was there, and no temporary beside it.
TEST(QrpFile, AFailedSaveLeavesTheFormerFile)
{
    MemorySource rows = qn::test::numberedRows(24 * 40);
    Report r("Longo");
    qn::test::buildList(r, &rows);
    auto prepared = r.prepare();
    QTemporaryDir dir;
    const QString path = dir.filePath("lista.qrp");
    saveReport(*firstPages(*prepared, 1), path);
    auto contents = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = contents();
    {
        base::ScopedWriteFault full(dir.path(), bytesOf(*prepared).size() / 2);
        EXPECT_THROW(saveReport(*prepared, path), FileError);
    }
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("lista.qrp")});
}

// A long report keeps its pages in a temporary file as it is prepared; they
// read back whole, page count included, and save like any other.
TEST(QrpFile, SpilledPagesReadBackWhole)
{
    MemorySource rows = qn::test::numberedRows(24 * 40);
    Report r("Longo");
    qn::test::buildList(r, &rows);
    auto prepared = r.prepare();
    ASSERT_EQ(prepared->pageCount(), 40);
    for (int p : {1, 17, 40, 2, 39, 1})
        EXPECT_EQ(prepared->page(p).texts().last(), QStringLiteral("Pág.:%1 / 40").arg(p));
    EXPECT_EQ(prepared->page(40).texts()[1], "ITEM 937");
    const PreparedPage& held = prepared->page(3);
    for (int p = 4; p < 4 + 2 * PreparedReport::kDecodedPages; ++p) {
        prepared->page(p);
        EXPECT_EQ(&prepared->page(3), &held); // asked again each time: kept
    }
    EXPECT_EQ(held.texts()[1], "ITEM 49");

    auto loaded = load(bytesOf(*prepared));
    EXPECT_TRUE(loaded->samePages(*prepared));
}

TEST(QrpFile, FilesOfTheFirstVersionStillOpen)
{
    MemorySource rows = qn::test::numberedRows(40);
    Report r("Completo");
    buildRich(r, rows);
    auto prepared = r.prepare();
    auto loaded = load(qn::test::qrpVersion1(*prepared));
    EXPECT_TRUE(loaded->samePages(*prepared));
    auto sample = everyKind();
    EXPECT_TRUE(load(qn::test::qrpVersion1(*sample))->samePages(*sample));
}

TEST(QrpFile, RefusesForeignDamagedAndNewerFiles)
{
    const QByteArray bytes = bytesOf(*everyKind());
    EXPECT_EQ(load(bytes)->pageCount(), 2);
    EXPECT_THROW(load("%PDF-1.4 not ours"), FileError);
    EXPECT_THROW(load(QByteArray()), FileError);
    EXPECT_THROW(load(bytes.left(bytes.size() - 7)), FileError);
    QByteArray newer = bytes;
    newer[5] = char(kQrpVersion + 1); // version follows the 4-byte magic
    EXPECT_THROW(load(newer), FileError);
    EXPECT_THROW(loadReport(QStringLiteral("/nonexistent/x.qrp")), FileError);

    // A changed letter of a text is caught by the checksum.
    QByteArray changed = bytes;
    const qsizetype at = changed.indexOf("1.234,56");
    ASSERT_GT(at, 0);
    changed[at] = '7';
    EXPECT_THROW(load(changed), FileError);
}

// Values no report of ours holds, in files of both versions.
TEST(QrpFile, RefusesValuesOutOfBounds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto text = [](PreparedPage& page) -> TextRun& { return std::get<TextRun>(page.items[0]); };
    const std::vector<std::pair<const char*, std::function<void(PreparedPage&)>>> cases = {
        {"NaN height", [&](PreparedPage& p) { text(p).rect.setHeight(nan); }},
        {"page of 20,000 mm", [](PreparedPage& p) { p.size = QSizeF(210, 20000); }},
        {"page of no size", [](PreparedPage& p) { p.size = QSizeF(0, 297); }},
        {"page of 2 m by 2 m", [](PreparedPage& p) { p.size = QSizeF(2000, 2000); }},
        {"pen style out of range", [](PreparedPage& p) { std::get<LineRun>(p.items[1]).style = Qt::PenStyle(42); }},
        {"alignment out of range", [&](PreparedPage& p) { text(p).alignment = 0x7F000000; }},
        {"infinite pen width", [&](PreparedPage& p) { std::get<RectRun>(p.items[2]).style.penWidth = inf; }},
        {"font of 0 points", [&](PreparedPage& p) { text(p).font.pointSize = 0; }},
        {"orientation out of range", [](PreparedPage& p) { p.orientation = QPageLayout::Orientation(7); }},
        {"coordinate off the world", [](PreparedPage& p) { std::get<EllipseRun>(p.items[3]).rect.moveLeft(1e12); }},
        {"picture that is no picture", [](PreparedPage& p) { std::get<ImageRun>(p.items[4]).data = "not a png"; }},
    };
    for (const auto& [name, spoil] : cases) {
        auto report = everyKind();
        PreparedPage page = report->page(1);
        spoil(page);
        auto bad = firstPages(*report, 0);
        bad->addPage(page);
        EXPECT_THROW(load(bytesOf(*bad)), FileError) << name;
        EXPECT_THROW(load(qn::test::qrpVersion1(*bad)), FileError) << name << " (first version)";
    }
    auto empty = firstPages(*everyKind(), 0);
    EXPECT_THROW(load(bytesOf(*empty)), FileError) << "no pages";
    EXPECT_THROW(load(qn::test::qrpVersion1(*empty)), FileError) << "no pages (first version)";
}

// A file opens from its directory and first page; a damaged later page is
// refused each time it is asked for, and the pages around it still read.
TEST(QrpFile, DamagedLaterPageIsRefusedWhenAskedFor)
{
    const auto sample = everyKind();
    PreparedPage bad = sample->page(1);
    std::get<TextRun>(bad.items[0]).rect.setHeight(std::numeric_limits<double>::quiet_NaN());
    auto spoiled = firstPages(*sample, 1);
    spoiled->addPage(bad);
    spoiled->addPage(sample->page(2));
    const auto loaded = load(bytesOf(*spoiled));
    ASSERT_EQ(loaded->pageCount(), 3);
    EXPECT_EQ(loaded->page(1), sample->page(1));
    EXPECT_THROW(loaded->page(2), FileError);
    EXPECT_EQ(loaded->page(3), sample->page(2));
    EXPECT_THROW(loaded->page(2), FileError);
}

// Bar codes keep their bars in modules, checked like every other value.
TEST(QrpFile, BarCodeBarsKeepTheirModules)
{
    const auto withBars = [](const std::function<void(BarsRun&)>& spoil) {
        auto report = std::make_shared<PreparedReport>();
        PreparedPage page;
        page.size = QSizeF(100, 50);
        BarsRun bars;
        bars.origin = QPointF(20, 30);
        bars.moduleWidth = 0.254;
        bars.bars = {{0, 1, 30, 45}, {2, 1, 30, 45}, {92, 3, 30, 47.5}};
        spoil(bars);
        page.items.push_back(bars);
        report->addPage(page);
        return report;
    };
    const auto good = withBars([](BarsRun&) {});
    const auto loaded = load(bytesOf(*good));
    EXPECT_TRUE(loaded->samePages(*good));
    EXPECT_EQ(loaded->page(1).dump(), QStringLiteral("bars 20.0,30.0 3 bars"));

    const std::vector<std::pair<const char*, std::function<void(BarsRun&)>>> cases = {
        {"module of no width", [](BarsRun& b) { b.moduleWidth = 0; }},
        {"NaN module", [](BarsRun& b) { b.moduleWidth = std::numeric_limits<double>::quiet_NaN(); }},
        {"bar past any symbol", [](BarsRun& b) { b.bars[1].first = 1 << 20; }},
        {"bar of no module", [](BarsRun& b) { b.bars[2].modules = 0; }},
        {"bar off the world", [](BarsRun& b) { b.bars[0].bottom = 1e12; }},
    };
    for (const auto& [name, spoil] : cases)
        EXPECT_THROW(load(bytesOf(*withBars(spoil))), FileError) << name;
}

// Every truncation of a valid file is refused; thousands of seeded mutations
// are each refused (at load, or as a page is asked for) or load into pages
// that show. Current-version mutations get their checksum mended so that the
// value checks are what is tried.
TEST(QrpFile, TruncatedAndMutatedFilesNeverCrashOrHang)
{
    const auto sample = everyKind();
    const QByteArray current = bytesOf(*sample);
    const QByteArray first = qn::test::qrpVersion1(*sample);
    for (const QByteArray& valid : {current, first})
        for (qsizetype n = 0; n < valid.size(); ++n)
            EXPECT_THROW(load(valid.left(n)), FileError) << "truncated to " << n;

    std::mt19937 random(20261217);
    int loaded = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        const int kind = round % 3; // 0: current, checksum mended; 1: current as is; 2: first version
        QByteArray bytes = kind == 2 ? first : current;
        const int changes = 1 + int(random() % 4);
        for (int c = 0; c < changes; ++c) {
            const qsizetype at = qsizetype(random() % quint32(bytes.size()));
            switch (random() % 4) {
            case 0:
                bytes[at] = char(random() % 256);
                break;
            case 1:
                bytes[at] = char(0xFF);
                break;
            case 2:
                bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
                break;
            default: { // a real or count that is large, NaN or infinite
                static const quint64 patterns[] = {0x7FF8000000000000ULL, 0x7FF0000000000000ULL,
                                                   0x40D3880000000000ULL /* 20000.0 */, 0xFFFFFFFFFFFFFFFFULL};
                const quint64 pattern = patterns[random() % 4];
                for (int b = 0; b < 8 && at + b < bytes.size(); ++b)
                    bytes[at + b] = char((pattern >> (56 - 8 * b)) & 0xFF);
            }
            }
        }
        if (kind == 0)
            bytes = withChecksum(bytes);
        if (bytes == (kind == 2 ? first : current))
            continue;
        try {
            const auto report = load(bytes);
            EXPECT_NE(kind, 1) << "a damaged file passed its checksum, round " << round;
            showEveryPage(*report, bytes.size());
            ++loaded;
        } catch (const FileError&) {
            ++refused;
        } catch (const std::exception& other) {
            ADD_FAILURE() << "round " << round << ": " << other.what();
        }
    }
    EXPECT_GT(refused, 1000);
    EXPECT_GT(loaded, 10); // harmless changes (a letter, a colour) still open
}
