#pragma once
// Cheques and card slips of the tests, written straight into the tables, and
// the control window in either use.

#include "finance/unt_ctrl_chqcartao.h"
#include "support/window/window_fixture.h"

#include <QDate>
#include <QString>

#include <memory>

namespace qn::test {

class ChequeTest : public WindowTest {
protected:
    void SetUp() override;

    QDate hoje() const { return QDate::currentDate(); }

    struct Cheque {
        QString owner = QStringLiteral("ANA");
        QDate goodFor;
        double value = 100;
        QString status; // "" waiting
        QDate statusDate;
        QDate compensated;
        QString vez;
        qint64 order = 1;
        QString bank = QStringLiteral("BANCO DO POVO");
        QDate issued = QDate(2025, 1, 10);
        QString number = QStringLiteral("000100");
        qint64 customer = 0;
        QString phone;
    };
    // Returns its AUTCOD_CHQ.
    qint64 addCheque(const Cheque& c);
    // STATUS_CHQ|DATA_POSTADO|DATA_COMPEN|VEZ, nulls as "null".
    QString statusOf(qint64 id);
    // The AUTCOD_CHQ of the rows the window lists, in list order.
    std::vector<qint64> listed(TForm_ctrl_chqcart& window);
    // Puts the list on the cheque.
    void select(TForm_ctrl_chqcart& window, qint64 id);

    // A card of the register with its fees; returns AUTCOD_CART.
    qint64 addCard(const QString& name, double onePayment, double perInstalment, double debit);
    void addCardSlip(qint64 card, const QString& name, const QDate& issued, double value, int instalments,
                     const QString& kind, qint64 order = 1);

    std::unique_ptr<TForm_ctrl_chqcart> chequeWindow();
    std::unique_ptr<TForm_ctrl_chqcart> cardWindow();
};

} // namespace qn::test
