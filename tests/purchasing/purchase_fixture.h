#pragma once

#include "support/window/window_fixture.h"

#include <QVariant>

// A window test with a supplier, two products and a grade row.
class PurchaseTest : public qn::test::WindowTest {
protected:
    void SetUp() override;
    void exec(const QString& sql, const QVariantList& values = {});
    double number(const QString& sql, const QVariantList& values = {});
    double stock(int product)
    {
        return number(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = ?"), {product});
    }
    static constexpr int kSupplier = 5;
    static constexpr int kPlain = 101; // 10 in stock, cost 4.00
    static constexpr int kGraded = 102; // grade rows 1 (P) and 2 (M)
};
