#pragma once
// A project database behind a data module, a program folder and a settings
// store of the test's own, the main window's state and the dialog responder.

#include "data/unt_mod.h"
#include "platform/ui/test_responder.h"
#include "shell/unt_form1.h"
#include "support/project_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QWidget;

// Types text into a widget key by key, accented letters included (QTest's own
// key clicks take ASCII only).
void typeKeys(QWidget* widget, const QString& text);

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts an operator with a hashed password; returns its CODIGO.
    int addOperator(const QString& usuario, const QString& senha, int nivel, double limiteDesc = 0,
                    int permVale = 0);
    // The stored SENHA of an operator.
    QString storedPassword(int codigo);
    int operatorCount();
    // [EXTRAII] MON of config.ini in the program folder.
    void setActivityLog(bool on);
    // The text of the operator's activity-log rows, oldest first.
    QString activityLog(int codigo);
    // Makes the operator the one at work in Form1.
    void workAs(int codigo, const QString& usuario, int nivel);

    QTemporaryDir folder;
    std::unique_ptr<qn::test::TempDatabase> database;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<ui::test::Responder> responder;
};
