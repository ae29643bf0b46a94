/*
 * Seeds and reads database rows for the window tests and drives widgets through real focus
 * changes. The insert and query helpers all go through dm->CONEX, each with its own short-lived
 * query object, so a test can add rows, act on a window and then look at what was stored. Fixtures
 * derive from RegisterFixture and call activate once their window is open, because typeAndLeave
 * depends on the focus really moving.
 */
#pragma once
// Rows the product, class and tax-code windows need, and focus moves that run
// the windows' exit handlers the way the operator's Tab does.

#include "platform/db/sql_query.h"
#include "support/window/window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace qn::test {

class RegisterFixture : public WindowTest {
protected:
    int addSupplier(const QString& name)
    {
        // The key is left to the database and read back through RETURNING, so a caller need not
        // pick a free supplier code.
        db::SqlQuery q(dm->CONEX, QStringLiteral("INSERT INTO FORNECEDOR (NOME_FOR) VALUES (:N) RETURNING AUTCOD_FOR"));
        q.setString(QStringLiteral("N"), name);
        q.execute();
        return q.field(QStringLiteral("AUTCOD_FOR")).asInt();
    }
    void addClass(int code, const QString& name)
    {
        db::SqlQuery q(dm->CONEX, QStringLiteral("INSERT INTO CLASSE (AUTCOD_CLA, NOME_CLA) VALUES (:C, :N)"));
        q.setInt(QStringLiteral("C"), code);
        q.setString(QStringLiteral("N"), name);
        q.execute();
    }
    void addSubclass(int classCode, const QString& code, const QString& name)
    {
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("INSERT INTO SUBCLASSE (COD_CLA, COD_SUBCLA, NOME_SUB) VALUES (:C, :S, :N)"));
        q.setInt(QStringLiteral("C"), classCode);
        q.setString(QStringLiteral("S"), code);
        q.setString(QStringLiteral("N"), name);
        q.execute();
    }
    void addTaxCode(const QString& kind, const QString& code, const QString& text)
    {
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("INSERT INTO TAB_TRIB (NOME_IMP, CODIGO, DESCRICAO, IMP_DEN_UF, IMP_FOR_UF) "
                                      "VALUES (:K, :C, :D, 0, 0)"));
        q.setString(QStringLiteral("K"), kind);
        q.setString(QStringLiteral("C"), code);
        q.setString(QStringLiteral("D"), text);
        q.execute();
    }
    void execute(const QString& sql)
    {
        db::SqlQuery q(dm->CONEX, sql);
        q.execute();
    }
    // Gives the first column of the first row as text, so a count compares with "0" or "1". No row
    // gives a null QString, which equals an empty one: a missing row and an empty text look the
    // same here.
    QString scalar(const QString& sql)
    {
        db::SqlQuery q(dm->CONEX, sql);
        q.open();
        return q.eof() ? QString() : q.field(0).asString();
    }
    double number(const QString& sql)
    {
        db::SqlQuery q(dm->CONEX, sql);
        q.open();
        // No row gives 0.0, the same as a stored zero.
        return q.eof() ? 0.0 : q.field(0).asDouble();
    }
    static void activate(QWidget* window)
    {
        window->activateWindow();
        // A failed ASSERT leaves only this helper, but when SetUp made the call googletest then
        // skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Types into a field and leaves it for the next one, as Tab does.
    static void typeAndLeave(QWidget* field, const QString& text, QWidget* next)
    {
        field->setFocus();
        QApplication::processEvents();
        // Selecting first makes the typed text replace what a line edit holds; other widgets are
        // typed into as they stand.
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->selectAll();
        typeText(field, text);
        // The next widget must be able to take the focus, or the field is not left and its exit
        // handler does not run.
        next->setFocus();
        QApplication::processEvents();
    }
};

} // namespace qn::test
