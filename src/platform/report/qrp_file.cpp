#include "platform/report/qrp_file.h"

#include "platform/report/page_store.h"
#include "platform/report/qrp_pages.h"
#include "platform/report/qrp_version1.h"

#include "platform/base/safe_write.h"
#include <QFile>
#include <QSaveFile>

#include <QDataStream>
#include <QFile>
#include <QHash>

#include <zlib.h>

namespace report {

namespace {

using qrp::Reader;
using qrp::Writer;

constexpr qint64 kTrailerBytes = 12; // directory offset, CRC-32
constexpr qint64 kHeaderBytes = 6; // magic, version
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

quint32 crc32Of(const char* data, qint64 size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        const uInt chunk = uInt(std::min<qint64>(size, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), chunk);
        data += chunk;
        size -= chunk;
    }
    return quint32(crc);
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

PreparedReportPtr loadVersion2(QByteArray bytes)
{
    const qint64 size = bytes.size();
    if (size < kHeaderBytes + kTrailerBytes)
        qrp::damaged("truncated");
    Reader trailer(bytes.constData() + size - kTrailerBytes, kTrailerBytes);
    const quint64 directory = trailer.u64();
    const quint32 crc = trailer.u32();
    if (crc != crc32Of(bytes.constData(), size - 4))
        qrp::damaged("checksum does not match");
    if (directory < quint64(kHeaderBytes) || directory > quint64(size - kTrailerBytes))
        qrp::damaged("bad directory");

    Reader in(bytes.constData() + directory, size - kTrailerBytes - qint64(directory));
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

    for (quint32 p = 0; p < pageCount; ++p) {
        Reader page(bytes.constData() + starts[p], ends[p] - starts[p]);
        qrp::decodePage(page, tables, nullptr);
    }
    report->setPageStore(
        std::make_shared<FilePageStore>(std::move(bytes), std::move(tables), std::move(starts), std::move(ends)));
    return report;
}

} // namespace

void saveReport(const PreparedReport& report, QIODevice& device)
{
    QByteArray chunk;
    Writer out(chunk);
    out.u32(kQrpMagic);
    out.u16(kQrpVersion);
    qint64 written = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    auto flush = [&] {
        if (device.write(chunk) != chunk.size())
            throw FileError("cannot write the report file");
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size()));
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
    Writer(chunk).u32(quint32(crc));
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
    QByteArray bytes = device.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        throw FileError("report file too large");
    Reader in(bytes.constData(), bytes.size());
    if (bytes.size() < kHeaderBytes || in.u32() != kQrpMagic)
        throw FileError("not a report file");
    const quint16 version = in.u16();
    if (version == 1)
        return qrp::loadVersion1(in);
    if (version == 2 || version == 3)
        return loadVersion2(std::move(bytes));
    throw FileError("report file of an unknown version");
}

PreparedReportPtr loadReport(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()).toStdString());
    return loadReport(file);
}

} // namespace report
