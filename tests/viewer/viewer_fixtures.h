#pragma once
// Shared by the viewer tests: a private environment (XDG folders, spool
// folder, user name) and prepared reports made by the report engine.

#include "platform/report/memory_source.h"
#include "platform/report/printing.h"
#include "platform/report/qrp_file.h"
#include "platform/report/report.h"
#include "platform/report/units.h"
#include "platform/ui/dialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace viewer::test {

// Sets an environment variable for the fixture's life.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

class ViewerTest : public ::testing::Test {
protected:
    ViewerTest()
        : dataHome_("XDG_DATA_HOME", (dir_.path() + "/data").toUtf8()),
          configHome_("XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8())
    {
        report::setSpoolFolder(path("spool"));
        // As Repvisor's start sets it: the title of its boxes.
        ui::setProgramTitle(QStringLiteral("Repvisor"));
    }
    ~ViewerTest() override
    {
        report::setSpoolFolder(QString());
        ui::setProgramTitle(QString());
    }

    QString path(const QString& relative) const { return dir_.filePath(relative); }

    // A list of `rows` items, 24 per page, with a header, a page number
    // footer and, on page 1, a frame, an ellipse, a line and a picture.
    static report::PreparedReportPtr listReport(int rows)
    {
        report::MemorySource source({"N", "NOME"});
        for (int i = 1; i <= rows; ++i)
            source.addRow({i, QStringLiteral("ITEM %1 ÇÃO").arg(i)});
        report::Report r(QStringLiteral("Lista"));
        r.setDataSource(&source);
        r.page().setMargins(10, 10, 10, 10);
        r.addBand(report::BandType::PageHeader, 20).addLabel("CAB", QStringLiteral("LISTA DE ITENS"), {0, 0, 100, 6});
        r.addBand(report::BandType::Detail, 10).addDataText("NOME", "NOME", {0, 0, 80, 5});
        r.addBand(report::BandType::PageFooter, 15)
            .addSystemData("PAG", report::SystemDataKind::PageNumberOfCount, {150, 5, 40, 5}, QStringLiteral("Pág.:"));
        const auto built = r.prepare();
        auto prepared = std::make_shared<report::PreparedReport>();
        prepared->title = built->title;
        prepared->format = built->format;
        prepared->deviceDpi = built->deviceDpi;
        report::PreparedPage first = built->page(1);
        auto& items = first.items;
        report::ShapeStyle style;
        style.penWidth = 0.5;
        style.fill = QColor(255, 255, 200);
        items.push_back(report::RectRun{QRectF(120, 30, 60, 20), style, 3});
        items.push_back(report::EllipseRun{QRectF(120, 60, 30, 15), style});
        items.push_back(report::LineRun{QLineF(10, 280, 200, 280), 0.3, Qt::black, Qt::DashLine});
        QImage picture(8, 6, QImage::Format_ARGB32);
        picture.fill(QColor(200, 0, 0, 128));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        items.push_back(report::ImageRun{QRectF(160, 90, 16, 12), png});
        prepared->addPage(std::move(first));
        for (int p = 2; p <= built->pageCount(); ++p)
            prepared->addPage(built->page(p));
        return prepared;
    }

    // Saves a report with `pages` pages (24 rows a page) to `relative`.
    QString saveList(const QString& relative, int pages)
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        report::saveReport(*listReport(pages * 24), file);
        return file;
    }

    QTemporaryDir dir_;
    ScopedEnv dataHome_;
    ScopedEnv configHome_;
};

// The whole file, empty when it cannot be read.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace viewer::test
