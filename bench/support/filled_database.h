#pragma once
// A benchmark's database: a fresh copy of the project's database as the data
// module's connection, filled by a script (EXECUTE BLOCKs) before anything is
// measured, and the bare client's attachment to it. runOffscreen starts what
// such a benchmark needs around its cases.

#include "data/unt_mod.h"
#include "platform/base/time_zone.h"
#include "platform/db/script.h"
#include "support/bare_client.h"
#include "support/project_database.h"

#include <QApplication>
#include <QString>

#include <functional>
#include <memory>

namespace bench {

struct FilledDatabase {
    std::unique_ptr<qn::test::TempDatabase> database = qn::test::projectDatabase();
    TDM dm;
    explicit FilledDatabase(const QString& script)
    {
        DM = &dm;
        dm.CONEX.open(database->params());
        db::executeScript(dm.CONEX, script);
    }
    Bare& bare()
    {
        if (!bare_)
            bare_ = std::make_unique<Bare>(database->params());
        return *bare_;
    }

private:
    std::unique_ptr<Bare> bare_;
};

// The cases on the offscreen platform, in the time zone the tests use.
inline int runOffscreen(int argc, char** argv, const std::function<void()>& cases)
{
    base::pinSystemTimeZone();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    cases();
    return 0;
}

} // namespace bench
