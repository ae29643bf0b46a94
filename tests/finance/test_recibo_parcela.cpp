// The free receipt filled from a paid instalment.

#include "finance_fixture.h"

#include "finance/recibo_da_parcela.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "shell/unt_operador_oficial.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Adds nothing to the base fixture; it gives the window test a suite name distinct from the plain
// ReciboParcela tests.
class ReciboParcelaTest : public qn::test::FinanceTest {};

} // namespace

TEST(ReciboParcela, NumbersTakeTwoDigitsOtherTextsStay)
{
    // Only an all-digit number is padded. One that contains letters is returned as it came, even
    // when it starts with a digit.
    EXPECT_EQ(finance::parcelaDoRecibo(QStringLiteral("3")), QStringLiteral("03"));
    EXPECT_EQ(finance::parcelaDoRecibo(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(finance::parcelaDoRecibo(QStringLiteral("3A")), QStringLiteral("3A"));
    EXPECT_EQ(finance::parcelaDoRecibo(QStringLiteral("ENT")), QStringLiteral("ENT"));
}

TEST_F(ReciboParcelaTest, ThePaidInstalmentFillsTheReceipt)
{
    finance::InstalmentRow row;
    row.lanc = 7;
    row.parcela = QStringLiteral("3");
    row.recebido = 21.5;
    row.pagamento = QDate(2026, 2, 3);
    // The handler must be in place before emitirRecibo, because the receipt opens as a modal
    // dialog and its fields are checked while it is open.
    responder->onModal([](QDialog* d) {
        auto* w = qobject_cast<TForm_operador*>(d);
        // A failed ASSERT leaves only this lambda, which keeps the lines below from using a null
        // window.
        ASSERT_NE(w, nullptr);
        EXPECT_DOUBLE_EQ(w->CurrencyEdit1->value(), 21.5);
        EXPECT_EQ(w->CAMPO2->text(), QStringLiteral("ANA LIMA"));
        EXPECT_EQ(w->DateEdit1->date(), QDate(2026, 2, 3));
        EXPECT_EQ(w->ComboBox1->currentText(), QStringLiteral("ao Pagamento da parcela de Nº"));
        EXPECT_EQ(w->CAMPO3->text(), QStringLiteral("03"));
        // The amount is also expected in words, derived from the same 21.5 as the numeric field.
        EXPECT_EQ(w->Memo2->toPlainText(), QStringLiteral("O valor de vinte e um reais e cinquenta centavos"));
    });
    finance::emitirRecibo(row, QStringLiteral("ANA LIMA"), true);
    // Proves that a dialog really opened; without it, a handler that was not called would skip its
    // checks unnoticed.
    EXPECT_EQ(responder->modalForms().size(), 1u);
}
