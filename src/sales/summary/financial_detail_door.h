#pragma once
// How the sales summary reaches the financial detail of one sale, a window of
// the finance windows above it: src/app puts the opener here at start-up;
// while none is set, the summary's menu item stays disabled.

#include <QDate>
#include <QString>

#include <functional>

class QWidget;

namespace sales::summary {

struct FinancialDetail {
    int chave = 0; // AUTOCOD_VEN: the receivables of the sale
    int pedido = 0; // N_PED_VEN: with the date, its cards and cheques
    QDate data;
    double entrada = 0;
    QString cliente;
};

using FinancialDetailOpener = std::function<void(QWidget* parent, const FinancialDetail& venda)>;
FinancialDetailOpener& financialDetailOpener();

} // namespace sales::summary
