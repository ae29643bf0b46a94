#include "report_fixtures.h"

#include "platform/report/qrp_file.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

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
        detail.add<CustomDrawn>("BAR", "N", [](const QVariant& v, QPainter* p, const QRectF& rect, qreal) {
            p->fillRect(QRectF(rect.left(), rect.top(), v.toInt() % 7 + 1, rect.height()), Qt::black);
        }).setGeometry({100, 0, 30, 5});
        detail.addShape("CX", ShapeKind::RoundRect, {140, 0, 20, 5}).setFill(QColor(200, 200, 200));
    }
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

    // The picture repeated on every page is stored once.
    QBuffer one;
    one.open(QIODevice::WriteOnly);
    PreparedReport single = *prepared;
    single.pages.resize(1);
    saveReport(single, one);
    const qint64 perPage = one.size();
    EXPECT_LT(QFileInfo(path).size(), perPage * prepared->pageCount());

    // Saving again overwrites.
    PreparedReport shorter = *prepared;
    shorter.pages.resize(1);
    saveReport(shorter, path);
    EXPECT_EQ(loadReport(path)->pageCount(), 1);
}

TEST(QrpFile, RefusesForeignDamagedAndNewerFiles)
{
    MemorySource rows = qn::test::numberedRows(3);
    Report r;
    qn::test::buildList(r, &rows);
    QBuffer good;
    good.open(QIODevice::WriteOnly);
    saveReport(*r.prepare(), good);
    const QByteArray bytes = good.data();

    auto load = [](QByteArray data) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        return loadReport(buffer);
    };
    EXPECT_EQ(load(bytes)->pageCount(), 1);
    EXPECT_THROW(load("%PDF-1.4 not ours"), FileError);
    EXPECT_THROW(load(bytes.left(bytes.size() - 7)), FileError);
    QByteArray newer = bytes;
    newer[5] = char(kQrpVersion + 1);  // version follows the 4-byte magic
    EXPECT_THROW(load(newer), FileError);
    EXPECT_THROW(loadReport(QStringLiteral("/nonexistent/x.qrp")), FileError);
}
