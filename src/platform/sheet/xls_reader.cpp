// .xls (BIFF) through libfreexl, first worksheet only, in a child process
// (xls_child/): the library has been seen to write past its buffers on
// damaged files, so it never runs inside the program. The child gets a
// ceiling on memory and on processor time and no descriptor above 2; a child
// that dies, overruns or talks nonsense is a damaged file.

#include "platform/sheet/row_reader.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/xls_protocol.h"

#include "platform/base/process.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <sys/resource.h>

namespace sheet::detail {

namespace {

constexpr rlim_t kChildMemory = rlim_t(768) << 20;
constexpr rlim_t kChildSeconds = 30;
constexpr int kWallSeconds = 60;

// Between fork and exec: only async-signal-safe calls.
void limitChild()
{
    const rlimit memory{kChildMemory, kChildMemory};
    const rlimit cpu{kChildSeconds, kChildSeconds};
    const rlimit core{0, 0};
    ::setrlimit(RLIMIT_AS, &memory);
    ::setrlimit(RLIMIT_CPU, &cpu);
    ::setrlimit(RLIMIT_CORE, &core);
    base::closeInheritedDescriptors();
}

class XlsRows : public RowReader {
public:
    explicit XlsRows(const QString& path) : deadline_(kWallSeconds * 1000)
    {
        process_.setProgram(base::helperProgram(QStringLiteral("qn-xls-reader"), QStringLiteral(QN_XLS_READER_BUILT)));
        process_.setArguments({path});
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.setStandardInputFile(QProcess::nullDevice());
        process_.setChildProcessModifier(limitChild);
        process_.start(QIODevice::ReadOnly);
        if (!process_.waitForStarted(deadline_.remainingTime()))
            damaged(QStringLiteral("o leitor de .xls não pôde ser iniciado"));
        in_.setDevice(&process_);
        quint32 magic = 0;
        qint32 lastRow = 0;
        while (!transaction([&] { in_ >> magic >> lastRow; }))
            waitForMore();
        if (magic != xls::kMagic || lastRow < 0 || lastRow > xls::kMaxRows)
            refuse();
        declaredLastRow_ = lastRow;
    }

    ~XlsRows() override
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    int declaredLastRow() const override { return declaredLastRow_; }
    double progress() const override
    {
        return declaredLastRow_ > 0 ? std::min(1.0, double(lastNumber_) / declaredLastRow_) : 0.0;
    }

    bool next(SheetRow& row) override
    {
        if (ended_)
            return false;
        for (;;) {
            bool bad = false;
            SheetRow read;
            const bool complete = transaction([&] {
                qint32 number = 0;
                qint32 count = 0;
                in_ >> number;
                read.number = number;
                if (number == 0)
                    return;
                in_ >> count;
                if (number <= lastNumber_ || number > xls::kMaxRows || count < 0 || count > xls::kMaxColumns) {
                    bad = true;
                    return;
                }
                read.cells.reserve(size_t(count));
                for (int c = 0; c < count && !bad; ++c) {
                    const std::optional<QVariant> cell = xls::readCell(in_);
                    bad = !cell;
                    read.cells.push_back(cell.value_or(QVariant()));
                }
            });
            if (bad)
                refuse();
            if (!complete) {
                waitForMore();
                continue;
            }
            if (read.number == 0) {
                finish();
                return false;
            }
            lastNumber_ = read.number;
            if (read.lastColumn() == 0)
                continue;
            row = std::move(read);
            return true;
        }
    }

private:
    template <typename F>
    bool transaction(F&& read)
    {
        in_.startTransaction();
        read();
        return in_.commitTransaction();
    }

    void waitForMore()
    {
        if (process_.bytesAvailable() > 0 && process_.state() == QProcess::NotRunning)
            refuse(); // everything is here and still no whole record
        if (deadline_.hasExpired()) {
            process_.kill();
            damaged(QStringLiteral("a leitura do arquivo .xls demorou demais"));
        }
        if (!process_.waitForReadyRead(int(std::max<qint64>(1, deadline_.remainingTime())))
            && process_.state() == QProcess::NotRunning && process_.bytesAvailable() == 0)
            refuse();
    }

    void finish()
    {
        ended_ = true;
        process_.waitForFinished(int(std::max<qint64>(1, deadline_.remainingTime())));
        if (process_.state() != QProcess::NotRunning || process_.exitStatus() != QProcess::NormalExit
            || process_.exitCode() != 0)
            refuse();
    }

    [[noreturn]] void refuse()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
        damaged(QStringLiteral("o arquivo .xls não pôde ser lido"));
    }

    QProcess process_;
    QDataStream in_;
    QDeadlineTimer deadline_;
    int declaredLastRow_ = 0;
    int lastNumber_ = 0;
    bool ended_ = false;
};

} // namespace

std::unique_ptr<RowReader> openXls(const QString& path)
{
    return std::make_unique<XlsRows>(path);
}

} // namespace sheet::detail
