#include "platform/report/qrp_file.h"

#include "platform/report/page_store.h"
#include "platform/report/qrp_pages.h"
#include "platform/report/qrp_version1.h"

#include "platform/base/safe_write.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QHash>

#include <libdeflate.h>

namespace report {

namespace {

using qrp::Reader;
using qrp::Writer;

constexpr qint64 kTrailerBytes = 12; // directory offset, CRC-32
constexpr qint64 kHeaderBytes = 6; // magic, version
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

// CRC-32 as zlib computes it, many times faster: every open checks the whole file.
quint32 crc32Of(quint32 crc, const char* data, qint64 size)
{
    return libdeflate_crc32(crc, data, std::size_t(size));
}

void writeFormat(Writer& out, const PageFormat& format)
{
    out.f64(format.paperSize.width());
    out.f64(format.paperSize.height());
    out.u8(quint8(format.orientation));
    out.f64(format.margins.left());
    out.f64(format.margins.top());
    out.f64(format.margins.right());
    out.f64(format.margins.bottom());
}

// --- version 2 ---------------------------------------------------------------------

// `length` bytes at `offset` of the source; a short read is a damaged file.
QByteArray readAt(QIODevice& source, qint64 offset, qint64 length)
{
    if (!source.seek(offset))
        qrp::damaged("unreadable");
    QByteArray bytes = source.read(length);
    if (bytes.size() != length)
        qrp::damaged("truncated");
    return bytes;
}

// CRC-32 of the first `size` bytes, read a chunk at a time.
quint32 checksumOf(QIODevice& source, qint64 size)
{
    constexpr qint64 kChunk = 256 * 1024;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    quint32 crc = 0;
    if (!source.seek(0))
        qrp::damaged("unreadable");
    for (qint64 left = size; left > 0;) {
        const qint64 got = source.read(chunk.data(), std::min(left, kChunk));
        if (got <= 0)
            qrp::damaged("truncated");
        crc = crc32Of(crc, chunk.constData(), got);
        left -= got;
    }
    return crc;
}

// Reads the directory and the first page; the page store keeps the source
// and reads the other pages from it when they are asked for.
PreparedReportPtr loadVersion2(std::shared_ptr<QIODevice> source, qint64 size)
{
    if (size < kHeaderBytes + kTrailerBytes)
        qrp::damaged("truncated");
    const QByteArray trailerBytes = readAt(*source, size - kTrailerBytes, kTrailerBytes);
    Reader trailer(trailerBytes.constData(), kTrailerBytes);
    const quint64 directory = trailer.u64();
    const quint32 crc = trailer.u32();
    if (crc != checksumOf(*source, size - 4))
        qrp::damaged("checksum does not match");
    if (directory < quint64(kHeaderBytes) || directory > quint64(size - kTrailerBytes))
        qrp::damaged("bad directory");

    const QByteArray directoryBytes = readAt(*source, qint64(directory), size - kTrailerBytes - qint64(directory));
    Reader in(directoryBytes.constData(), directoryBytes.size());
    auto report = std::make_shared<PreparedReport>();
    report->title = in.utf8();
    report->deviceDpi = qrp::readDpi(in);
    report->format.paperSize = qrp::readPaperSize(in);
    report->format.orientation = qrp::readOrientation(in.u8());
    report->format.margins = qrp::readMargins(in);
    qrp::Tables tables;
    tables.read(in);
    const quint32 pageCount = in.count(8, 1 << 24, "bad page count");
    if (pageCount == 0)
        qrp::damaged("no pages");
    std::vector<qint64> starts(pageCount), ends(pageCount);
    for (quint32 p = 0; p < pageCount; ++p) {
        const quint64 start = in.u64();
        const bool inOrder = p == 0 ? start == quint64(kHeaderBytes) : start > quint64(starts[p - 1]);
        if (!inOrder || start >= directory)
            qrp::damaged("bad page offset");
        starts[p] = qint64(start);
        if (p > 0)
            ends[p - 1] = qint64(start);
    }
    ends[pageCount - 1] = qint64(directory);
    if (!in.atEnd())
        qrp::damaged("bad directory");

    // The first page is checked now, so that a file that cannot show it is
    // refused whole; the others are checked as they are decoded.
    const QByteArray firstBytes = readAt(*source, starts[0], ends[0] - starts[0]);
    Reader first(firstBytes.constData(), firstBytes.size());
    qrp::decodePage(first, tables, nullptr);
    report->setPageStore(
        std::make_shared<FilePageStore>(std::move(source), std::move(tables), std::move(starts), std::move(ends)));
    return report;
}

// A source that can seek: the file itself, or a buffer of a stream's bytes.
PreparedReportPtr loadFrom(std::shared_ptr<QIODevice> source)
{
    const qint64 size = source->size();
    if (size > kMaxFileBytes)
        throw FileError("report file too large");
    const QByteArray header = source->read(kHeaderBytes);
    Reader in(header.constData(), header.size());
    if (header.size() < kHeaderBytes || in.u32() != kQrpMagic)
        throw FileError("not a report file");
    const quint16 version = in.u16();
    if (version == 2 || version == 3)
        return loadVersion2(std::move(source), size);
    if (version != 1)
        throw FileError("report file of an unknown version");
    const QByteArray rest = source->readAll();
    Reader body(rest.constData(), rest.size());
    return qrp::loadVersion1(body);
}

} // namespace

void saveReport(const PreparedReport& report, QIODevice& device)
{
    QByteArray chunk;
    Writer out(chunk);
    out.u32(kQrpMagic);
    out.u16(kQrpVersion);
    qint64 written = 0;
    quint32 crc = 0;
    auto flush = [&] {
        out.flush();
        if (device.write(chunk) != chunk.size())
            throw FileError("cannot write the report file");
        crc = crc32Of(crc, chunk.constData(), chunk.size());
        written += chunk.size();
        chunk.clear();
    };
    flush();

    qrp::TableBuilder tables;
    std::vector<quint64> offsets;
    offsets.reserve(std::size_t(report.pageCount()));
    for (int p = 1; p <= report.pageCount(); ++p) {
        offsets.push_back(quint64(written));
        qrp::encodePage(report.page(p), tables, chunk);
        flush();
    }

    const quint64 directory = quint64(written);
    out.utf8(report.title);
    out.f64(report.deviceDpi);
    writeFormat(out, report.format);
    tables.tables().write(out);
    out.u32(quint32(offsets.size()));
    for (const quint64 offset : offsets)
        out.u64(offset);
    out.u64(directory);
    flush();
    out.u32(crc);
    flush();
}

void saveReport(const PreparedReport& report, const QString& path)
{
    // Written as the pages are encoded: memory stays flat in the page count.
    QString error;
    const bool saved = base::writeFileSafely(
        path,
        [&report](QIODevice& out, QString* why) {
            try {
                saveReport(report, out);
                return true;
            } catch (const FileError& e) {
                *why = QString::fromUtf8(e.what());
                return false;
            }
        },
        &error);
    if (!saved)
        throw FileError(QStringLiteral("cannot write %1").arg(error).toStdString());
}

PreparedReportPtr loadReport(QIODevice& device)
{
    if (device.size() > kMaxFileBytes)
        throw FileError("report file too large");
    // Read up to the limit: the pages are read from these bytes later.
    auto buffer = std::make_shared<QBuffer>();
    buffer->setData(device.read(device.isSequential() ? kMaxFileBytes + 1 : device.size() - device.pos()));
    if (buffer->size() > kMaxFileBytes)
        throw FileError("report file too large");
    buffer->open(QIODevice::ReadOnly);
    return loadFrom(std::move(buffer));
}

PreparedReportPtr loadReport(const QString& path)
{
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("cannot open %1: %2").arg(path, file->errorString()).toStdString());
    // A file is kept open and its pages read as they are asked for; a pipe
    // or the like is read whole first.
    if (file->isSequential())
        return loadReport(*file);
    return loadFrom(std::move(file));
}

} // namespace report
