/*
 * Keeps encoded page records in a file and decodes one on each read, so memory holds positions and
 * shared tables instead of pages. The spill store appends records back to back and builds the
 * tables as it goes; the file store gets finished tables and record bounds and only reads. Both
 * hand the byte range to one common reader.
 */
#include "platform/report/page_store.h"

#include "platform/base/paths.h"
#include "platform/report/qrp_file.h"

#include <QDir>

namespace report {

namespace {

// The page record at [start, end) of a device, decoded and checked.
PreparedPage readPage(QIODevice& device, qint64 start, qint64 end, const qrp::Tables& tables, const char* failure)
{
    if (!device.seek(start))
        throw FileError(failure);
    const QByteArray bytes = device.read(end - start);
    // A short read counts as a failure, so the decoder only gets records of full length.
    if (bytes.size() != end - start)
        throw FileError(failure);
    qrp::Reader in(bytes.constData(), bytes.size());
    PreparedPage page;
    qrp::decodePage(in, tables, &page);
    return page;
}

} // namespace

std::unique_ptr<SpillPageStore> SpillPageStore::create()
{
    const QString folder = base::privateTempDir();
    if (folder.isEmpty())
        return nullptr;
    std::unique_ptr<SpillPageStore> store(new SpillPageStore);
    store->file_.setFileTemplate(QDir(folder).filePath(QStringLiteral("pages-XXXXXX.tmp")));
    if (!store->file_.open())
        return nullptr;
    return store;
}

void SpillPageStore::append(PreparedPage page)
{
    buffer_.clear();
    qrp::encodePage(page, tables_, buffer_);
    // Seeking flushes the file's buffer: only after a page was read back.
    if ((file_.pos() != end_ && !file_.seek(end_)) || file_.write(buffer_) != buffer_.size())
        throw FileError(QStringLiteral("cannot keep the report pages: %1").arg(file_.errorString()).toStdString());
    // Recorded only after the whole write succeeded: a failed page gets no index, and the next
    // append seeks back to end_ and overwrites its bytes.
    offsets_.push_back(end_);
    end_ += buffer_.size();
}

PreparedPage SpillPageStore::read(int index) const
{
    const qint64 start = offsets_[std::size_t(index)];
    // With offsets 0 and 900 and end_ 1500, page 0 is [0, 900) and page 1 is [900, 1500).
    const qint64 end = std::size_t(index) + 1 < offsets_.size() ? offsets_[std::size_t(index) + 1] : end_;
    return readPage(file_, start, end, tables_.tables(), "cannot read the report pages");
}

PreparedPage FilePageStore::read(int index) const
{
    return readPage(*source_, starts_[std::size_t(index)], ends_[std::size_t(index)], tables_,
                    "cannot read the report file");
}

void FilePageStore::append(PreparedPage)
{
    throw FileError("a loaded report file takes no more pages");
}

} // namespace report
