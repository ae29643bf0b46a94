#pragma once
// Window tests of the banks/cards/cities, employee, purge and payment windows:
// the window fixture plus a few row helpers of their own.

#include "support/window/window_fixture.h"

#include "platform/db/sql_query.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

class StaffWindowTest : public qn::test::WindowTest {
protected:
    // Runs a statement with positional values bound in order (:P0, :P1, ...).
    void exec(const QString& sql, std::initializer_list<QVariant> values = {})
    {
        db::SqlQuery query(dm->CONEX, sql);
        int i = 0;
        for (const QVariant& value : values)
            query.setParam(QStringLiteral("P%1").arg(i++), value);
        query.execute();
    }
    // The first column of the first row, as text ("" when no row).
    QString scalar(const QString& sql)
    {
        db::SqlQuery query(dm->CONEX, sql);
        query.open();
        return query.eof() ? QString() : query.field(0).asString();
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
    int addEmployee(const QString& nome, const QString& comissao = QStringLiteral("SIM"), double salario = 0)
    {
        exec(
            QStringLiteral("INSERT INTO FUNCIONARIO (NOME_VDD, CTRL_COMISSAO_VDD, SALARIO_VDD) VALUES (:P0, :P1, :P2)"),
            {nome, comissao, salario});
        return scalar(QStringLiteral("SELECT MAX(AUTCOD_VDD) FROM FUNCIONARIO")).toInt();
    }
};
