/*
 * Checks which operator levels may open the purchasing windows by name. The fixture rebuilds the
 * shared opener registry around each test, so the names resolve through the purchasing
 * registration alone. The test then opens the same four names twice, first as a level 3 operator
 * and then as a level 2 one, and reads the outcome from the responder, which collects messages and
 * modal forms.
 */
#include "purchase_fixture.h"

#include "purchasing/purchasing_openers.h"
#include "shell/window_openers.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

class PurchasingOpenersTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        shell::clearOpeners();
        purchasing::registerPurchasingOpeners();
    }
    void TearDown() override
    {
        shell::clearOpeners();
        PurchaseTest::TearDown();
    }
};

TEST_F(PurchasingOpenersTest, OpensTheWindowsForLevelsOneAndTwoOnly)
{
    const QStringList names = {QStringLiteral("COMPRAS1Click"), QStringLiteral("Pedidodecompras1Click"),
                               QStringLiteral("PedidosdeCompras1Click"), QStringLiteral("Resumodecompras1Click")};
    workAs(addOperator(QStringLiteral("CAIXA"), QStringLiteral("cx"), 3), QStringLiteral("CAIXA"), 3);
    for (const QString& name : names)
        shell::openWindow(name);
    // A refused name opens no form and gives one message, so four names leave exactly four
    // messages.
    EXPECT_TRUE(responder->modalForms().empty());
    EXPECT_EQ(responder->messages().size(), 4u);

    workAs(addOperator(QStringLiteral("GERENTE"), QStringLiteral("g"), 2), QStringLiteral("GERENTE"), 2);
    QStringList captions;
    responder->onEveryModal([&](QDialog* d) { captions << d->windowTitle(); });
    for (const QString& name : names)
        shell::openWindow(name);
    // The captions follow the order of names; the second and third names lead to the same window,
    // hence the repeated title.
    EXPECT_EQ(captions,
              (QStringList{
                  QStringLiteral("QUIRANOVA - CONTROLE COMPRAS ( Entrada de Mercadorias Via Nota Fiscal ou Pedidos )"),
                  QStringLiteral("QUIRANOVA - PEDIDOS DE COMPRAS ( Registro de Solicitações feitas ao Fornecedor )"),
                  QStringLiteral("QUIRANOVA - PEDIDOS DE COMPRAS ( Registro de Solicitações feitas ao Fornecedor )"),
                  QStringLiteral("QUIRANOVA - RESUMO DE COMPRAS")}));
}

} // namespace
