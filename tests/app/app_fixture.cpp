/*
 * Builds the suite's shared environment in start() and tears it down in stop(). The environment
 * variables come first, then the database, the data module connected to it and the form.
 */
#include "app_fixture.h"

#include "platform/ui/qt_translations.h"
#include "shell/operator_password.h"

void AppSuite::start()
{
    ui::loadQtTranslations(); // the texts the programs really show
    home_ = new QTemporaryDir;
    qputenv("QUIRANOVA_HOME", home_->path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home_->path() + QStringLiteral("/config")).toUtf8());
    shell::setHashCost(shell::HashCost::Minimal);
    database_ = qn::test::projectDatabase().release();
    dm_ = new TDM;
    DM = dm_;
    dm_->CONEX.open(database_->params());
    form1_ = new TForm1;
}

void AppSuite::stop()
{
    // Reverse order of creation: the form goes before the data module, and that before its
    // database.
    delete form1_;
    form1_ = nullptr;
    delete dm_;
    dm_ = nullptr;
    DM = nullptr;
    delete database_;
    database_ = nullptr;
    delete home_;
    home_ = nullptr;
    qunsetenv("QUIRANOVA_HOME");
}

QString AppSuite::home()
{
    return home_ ? home_->path() : QString();
}
