#pragma once
// Where the pages of a prepared report live. Small reports and pages built by
// hand stay in memory; a report being prepared spills each finished page to
// a temporary file so its memory does not grow with the page count; a
// report file of the current version keeps its bytes and decodes a page
// when it is asked for.

#include "platform/report/prepared_report.h"
#include "platform/report/qrp_pages.h"

#include <QFile>
#include <QTemporaryFile>

#include <memory>
#include <vector>

namespace report {

class PageStore {
public:
    virtual ~PageStore() = default;
    virtual int count() const = 0;
    // index is 0-based and in range. Throws FileError when the page cannot be read.
    virtual PreparedPage read(int index) const = 0;
    // Throws FileError when the page cannot be stored.
    virtual void append(PreparedPage page) = 0;
    // The page itself when it is held in memory (it may then be changed in place).
    virtual PreparedPage* inMemory(int) { return nullptr; }
};

class MemoryPageStore : public PageStore {
public:
    int count() const override { return int(pages_.size()); }
    PreparedPage read(int index) const override { return pages_[std::size_t(index)]; }
    void append(PreparedPage page) override { pages_.push_back(std::move(page)); }
    PreparedPage* inMemory(int index) override { return &pages_[std::size_t(index)]; }

private:
    std::vector<PreparedPage> pages_;
};

// Pages encoded into a private temporary file as they come.
class SpillPageStore : public PageStore {
public:
    // Null when no temporary file can be made.
    static std::unique_ptr<SpillPageStore> create();

    int count() const override { return int(offsets_.size()); }
    PreparedPage read(int index) const override;
    void append(PreparedPage page) override;

private:
    SpillPageStore() = default;
    mutable QTemporaryFile file_;
    qrp::TableBuilder tables_;
    std::vector<qint64> offsets_; // one past the last: end_
    qint64 end_ = 0;
    QByteArray buffer_;
};

// The page records of a loaded report file, read from it a page at a time
// as asked (the file itself, or its bytes in a buffer) and checked as decoded.
class FilePageStore : public PageStore {
public:
    FilePageStore(std::shared_ptr<QIODevice> source, qrp::Tables tables, std::vector<qint64> starts,
                  std::vector<qint64> ends)
        : source_(std::move(source)), tables_(std::move(tables)), starts_(std::move(starts)), ends_(std::move(ends))
    {}
    int count() const override { return int(starts_.size()); }
    PreparedPage read(int index) const override;
    void append(PreparedPage page) override;

private:
    std::shared_ptr<QIODevice> source_;
    qrp::Tables tables_;
    std::vector<qint64> starts_, ends_;
};

} // namespace report
