/*
 * Provides the fixed choices for a quote's type and delivery time.
 */
#include "sales/quotes/quote_values.h"

namespace sales::quotes {

QStringList quoteTypes()
{
    // The window works with the position in this list: 0 hides the services panel and 2 the
    // products panel, so reordering changes which panels appear.
    return {kTipoProdutos, kTipoProdutosServicos, kTipoServicos};
}

QStringList deliveryTimes()
{
    return {QStringLiteral("1 dia útil"),
            QStringLiteral("2 dias úteis"),
            QStringLiteral("4 dias úteis"),
            QStringLiteral("5 dias úteis"),
            QStringLiteral("7 dias úteis"),
            QStringLiteral("10 dias úteis"),
            QStringLiteral("15 dias úteis"),
            QStringLiteral("20 dias úteis"),
            QStringLiteral("25 dias úteis"),
            QStringLiteral("30 dias úteis"),
            QStringLiteral("45 dias úteis"),
            QStringLiteral("60 dias úteis"),
            QString()};
}

} // namespace sales::quotes
