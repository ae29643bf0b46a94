#include "support/case_times.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>

namespace qn::test {

namespace {

class CaseTimes : public ::testing::EmptyTestEventListener {
public:
    explicit CaseTimes(const QByteArray& file) : file_(file) {}

    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        // One line per write in append mode: processes side by side append
        // whole lines.
        std::FILE* out = std::fopen(file_.constData(), "a");
        if (!out)
            return;
        char line[1024];
        const int n = std::snprintf(line, sizeof line, "%s.%s %lld\n", info.test_suite_name(), info.name(),
                                    static_cast<long long>(info.result()->elapsed_time()));
        if (n > 0 && n < static_cast<int>(sizeof line))
            std::fwrite(line, 1, static_cast<size_t>(n), out);
        std::fclose(out);
    }

private:
    QByteArray file_;
};

} // namespace

void recordCaseTimes()
{
    const QByteArray file = qgetenv("QN_TEST_TIMES");
    if (file.isEmpty())
        return;
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseTimes(file));
}

} // namespace qn::test
