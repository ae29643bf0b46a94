#pragma once
// The interest to date of an instalment as the windows show it: by the
// company's monthly rate and kind (simple or compound), and the message of
// the interest preview (F9 in the instalment lists).

#include <QDate>
#include <QString>

namespace shell {

// Late-payment interest on valor from its due date up to referencia; 0 when
// the due date is missing or later.
double jurosDaEmpresa(double valor, const QDate& vencimento, const QDate& referencia);

// "Não há juros..." when juros is 0, else the instalment, its due date, the
// interest and the total with it.
QString jurosAteHojeTexto(const QString& parcela, const QDate& vencimento, double valor, double juros);

} // namespace shell
