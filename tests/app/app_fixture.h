#pragma once
// A program folder, a settings store and a project database of the suite's
// own behind the data module and a main window, as quiranova runs them.

#include "data/unt_mod.h"
#include "platform/ui/test_responder.h"
#include "shell/unt_form1.h"
#include "support/project_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class AppSuite {
public:
    static void start();
    static void stop();
    static QString home();

private:
    static inline QTemporaryDir* home_ = nullptr;
    static inline qn::test::TempDatabase* database_ = nullptr;
    static inline TDM* dm_ = nullptr;
    static inline TForm1* form1_ = nullptr;
};

template <class Base = ::testing::Test>
class AppTest : public Base {
protected:
    static void SetUpTestSuite() { AppSuite::start(); }
    static void TearDownTestSuite() { AppSuite::stop(); }
    void SetUp() override { responder = std::make_unique<ui::test::Responder>(); }
    void TearDown() override { responder.reset(); }

    std::unique_ptr<ui::test::Responder> responder;
};
