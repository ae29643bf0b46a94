#include "platform/report/qrp_file.h"

#include "platform/base/safe_write.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QBuffer>

namespace report {

namespace {

enum Tag : quint8 { TextTag = 1, LineTag = 2, RectTag = 3, EllipseTag = 4, ImageTag = 5 };

void write(QDataStream& out, const FontSpec& f)
{
    out << f.family << f.pointSize << f.bold << f.italic << f.underline << f.strikeOut;
}
void read(QDataStream& in, FontSpec& f)
{
    in >> f.family >> f.pointSize >> f.bold >> f.italic >> f.underline >> f.strikeOut;
}
void write(QDataStream& out, const ShapeStyle& s)
{
    out << s.penWidth << s.penColor << qint32(s.penStyle) << s.fill;
}
void read(QDataStream& in, ShapeStyle& s)
{
    qint32 style = 0;
    in >> s.penWidth >> s.penColor >> style >> s.fill;
    s.penStyle = Qt::PenStyle(style);
}

struct Writer {
    QDataStream& out;
    const QHash<QByteArray, quint32>& images;

    void operator()(const TextRun& t) const
    {
        out << quint8(TextTag) << t.rect << t.text;
        write(out, t.font);
        out << t.color << qint32(t.alignment) << t.wordWrap << t.clip;
    }
    void operator()(const LineRun& l) const
    {
        out << quint8(LineTag) << l.line << l.width << l.color << qint32(l.style);
    }
    void operator()(const RectRun& r) const
    {
        out << quint8(RectTag) << r.rect;
        write(out, r.style);
        out << r.radius;
    }
    void operator()(const EllipseRun& e) const
    {
        out << quint8(EllipseTag) << e.rect;
        write(out, e.style);
    }
    void operator()(const ImageRun& i) const { out << quint8(ImageTag) << i.rect << images.value(i.data); }
};

Primitive readPrimitive(QDataStream& in, const std::vector<QByteArray>& images)
{
    quint8 tag = 0;
    in >> tag;
    switch (tag) {
    case TextTag: {
        TextRun t;
        qint32 alignment = 0;
        in >> t.rect >> t.text;
        read(in, t.font);
        in >> t.color >> alignment >> t.wordWrap >> t.clip;
        t.alignment = alignment;
        return t;
    }
    case LineTag: {
        LineRun l;
        qint32 style = 0;
        in >> l.line >> l.width >> l.color >> style;
        l.style = Qt::PenStyle(style);
        return l;
    }
    case RectTag: {
        RectRun r;
        in >> r.rect;
        read(in, r.style);
        in >> r.radius;
        return r;
    }
    case EllipseTag: {
        EllipseRun e;
        in >> e.rect;
        read(in, e.style);
        return e;
    }
    case ImageTag: {
        ImageRun i;
        quint32 index = 0;
        in >> i.rect >> index;
        if (index >= images.size())
            throw FileError("report file damaged: bad picture reference");
        i.data = images[index];
        return i;
    }
    default:
        throw FileError("report file damaged: unknown drawing element");
    }
}

void check(const QDataStream& in)
{
    if (in.status() != QDataStream::Ok)
        throw FileError("report file damaged or truncated");
}

} // namespace

void saveReport(const PreparedReport& report, QIODevice& device)
{
    QDataStream out(&device);
    out.setVersion(QDataStream::Qt_6_0);
    out << kQrpMagic << kQrpVersion << report.title << report.deviceDpi;
    out << report.format.paperSize << qint32(report.format.orientation) << report.format.margins;

    QHash<QByteArray, quint32> imageIndex;
    std::vector<const QByteArray*> imageTable;
    for (const auto& page : report.pages)
        for (const auto& item : page.items)
            if (const auto* image = std::get_if<ImageRun>(&item); image && !imageIndex.contains(image->data)) {
                imageIndex.insert(image->data, quint32(imageTable.size()));
                imageTable.push_back(&image->data);
            }
    out << quint32(imageTable.size());
    for (const auto* bytes : imageTable)
        out << *bytes;

    out << quint32(report.pages.size());
    const Writer writer{out, imageIndex};
    for (const auto& page : report.pages) {
        out << page.size << qint32(page.orientation) << quint32(page.items.size());
        for (const auto& item : page.items)
            std::visit(writer, item);
    }
    if (out.status() != QDataStream::Ok)
        throw FileError("cannot write the report file");
}

void saveReport(const PreparedReport& report, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    saveReport(report, buffer);
    QString error;
    if (!base::writeFileSafely(path, bytes, &error))
        throw FileError(QStringLiteral("cannot write %1").arg(error).toStdString());
}

PreparedReportPtr loadReport(QIODevice& device)
{
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (magic != kQrpMagic)
        throw FileError("not a report file");
    if (version == 0 || version > kQrpVersion)
        throw FileError("report file of an unknown version");

    auto report = std::make_shared<PreparedReport>();
    qint32 orientation = 0;
    in >> report->title >> report->deviceDpi;
    in >> report->format.paperSize >> orientation >> report->format.margins;
    report->format.orientation = QPageLayout::Orientation(orientation);

    quint32 imageCount = 0;
    in >> imageCount;
    check(in);
    std::vector<QByteArray> images;
    for (quint32 i = 0; i < imageCount; ++i) {
        QByteArray bytes;
        in >> bytes;
        check(in);
        images.push_back(bytes);
    }

    quint32 pageCount = 0;
    in >> pageCount;
    check(in);
    for (quint32 p = 0; p < pageCount; ++p) {
        PreparedPage page;
        quint32 itemCount = 0;
        in >> page.size >> orientation >> itemCount;
        check(in);
        page.orientation = QPageLayout::Orientation(orientation);
        for (quint32 i = 0; i < itemCount; ++i) {
            page.items.push_back(readPrimitive(in, images));
            check(in);
        }
        report->pages.push_back(std::move(page));
    }
    return report;
}

PreparedReportPtr loadReport(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()).toStdString());
    return loadReport(file);
}

} // namespace report
