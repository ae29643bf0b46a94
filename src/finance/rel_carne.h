#pragma once
// The booklet coupons: one band per instalment, a stub the shop keeps on the
// left and the customer's part on the right, in three layouts.

#include "finance/carne_sql.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace report {
class Report;
}

namespace finance::carne {

enum class Layout { A4, A4_2, A5 }; // TQRP_A4, TQRP_A4_2, TQRP_A5

struct Cabecalho {
    QImage logo; // null: the shop's name in a frame
    QString empresa;
    QString razao;
};

std::unique_ptr<report::Report> carneReport(const std::vector<Parcela>& parcelas, Layout layout,
                                            const Cabecalho& cabecalho);

} // namespace finance::carne
