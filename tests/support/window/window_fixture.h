#pragma once
// Fixture for window tests: only what a window needs. A program folder and a
// settings store of the test's own, a fresh project database behind a data
// module (DM), a clean session, settings and company data, and the dialog
// responder. No main window.
//
//   class ProductWindow : public qn::test::WindowTest {};
//   TEST_F(ProductWindow, SavesANewRow) {
//       workAs(addOperator("ANA", "x", 1), "ANA", 1);
//       auto form = openWindow<TForm_produtos>();
//       ...
//   }

#include "data/unt_mod.h"
#include "platform/ui/test_responder.h"
#include "support/project_database.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QWidget;

namespace qn::test {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts an operator with a hashed password; returns its CODIGO.
    int addOperator(const QString& usuario, const QString& senha, int nivel, double limiteDesc = 0, int permVale = 0);
    // Makes the operator the one at work (the session), and the owner of the
    // activity-log lines when logging is on.
    void workAs(int codigo, const QString& usuario, int nivel);
    // [EXTRAII] MON in config.ini and in the settings.
    void setActivityLog(bool on);
    // The text of the operator's activity-log rows, oldest first.
    QString activityLog(int codigo);
    // Number of rows of a table (a fixed name of the test's own).
    int rowCount(const char* table);
    // Path of a file in the program folder.
    QString programFile(const QString& name) const;
    // A statement of the test's own, run on the data module's connection.
    void exec(const QString& sql);
    // First column of the first row: -1 when there is no row or it is null.
    double scalar(const QString& sql);
    // First column of the first row as text; empty when there is no row.
    QString text(const QString& sql);

    // A window of the test, built and shown (not modally); closed and freed
    // with the fixture unless the test frees it first.
    template <class Window, class... Args>
    std::unique_ptr<Window> openWindow(Args&&... args)
    {
        auto window = std::make_unique<Window>(std::forward<Args>(args)...);
        window->show();
        return window;
    }

    QTemporaryDir folder;
    std::unique_ptr<TempDatabase> database;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<ui::test::Responder> responder;
};

// Types text into a widget key by key, accented letters included.
void typeText(QWidget* widget, const QString& text);

} // namespace qn::test
