/*
 * Turns a service order into the text lines of a 40-column receipt, in print order: shop name,
 * order and customer, item details, products, services and the shop's address. Printing is left to
 * the caller. The product and service blocks each end in the same three-line totals, whose amounts
 * are taken from the receipt as given and not added up from the rows. Columns are aligned by
 * counting characters, so a changed label or prefix also needs its padding changed.
 */
#include "sales/services/order_receipt.h"

#include "platform/base/format.h"
#include "platform/base/money.h"
#include "sales/roll_receipt.h"

namespace sales::services {

namespace {

// A negative count gives an empty string, so a text wider than its column simply gets no padding.
QString blanks(int n)
{
    return QString(std::max(0, n), QLatin1Char(' '));
}

// "SUB-TOTAL................" and the like: the amount right-aligned after
// "....:"; as on the sale's receipt, a wide amount shortens the dots, never
// its own digits.
QString totalLine(const QString& label, double v)
{
    return receipt::amountLine(label, v);
}

void totals(QStringList& out, double sub, double desc, double total)
{
    out << QStringLiteral("                               ---------");
    out << totalLine(QStringLiteral("SUB-TOTAL................"), sub);
    out << totalLine(QStringLiteral("DESCONTO................."), desc);
    out << totalLine(QStringLiteral("TOTAL GERAL.............."), total);
}

} // namespace

QStringList orderReceiptLines(const OrderReceipt& r)
{
    QStringList out;
    // Half of the free columns goes in front: a name of 10 characters gets 15 blanks. A name
    // longer than 40 gets none and is not cut.
    out << blanks((40 - int(r.empresa.size())) / 2) + r.empresa;
    out << QString(40, QLatin1Char('-'));
    out << QString();
    out << QStringLiteral("           ORDEM DE SERVIÇOS");
    out << QString();
    out << QStringLiteral("DATA: ") + base::formatDateTime(QStringLiteral("dd/mm/yyyy"), r.abertura)
            + QStringLiteral("  Nº: ") + r.numero;
    // The code decides this branch, not the name: with a blank code the customer's name is left
    // out even if it is filled in. A code that is not a number converts to 0 and prints as 00000
    // followed by the name.
    if (!r.codigoCliente.trimmed().isEmpty())
        out << QStringLiteral("CLIENTE: ")
                + base::formatFloat(QStringLiteral("#00000"), double(r.codigoCliente.trimmed().toLongLong()))
                + QStringLiteral("  ") + r.nomeCliente.left(30);
    else
        out << QStringLiteral("CLIENTE: ") + QStringLiteral("00000") + QStringLiteral("  ")
                + QStringLiteral("      ---      ");
    out << QString();
    out << QStringLiteral("TIPO:") + r.tipo;
    out << QStringLiteral("PROD.C/PROBLEMA:") + r.item;
    out << QStringLiteral("ID:") + r.identificacao + QStringLiteral("MARCA:") + r.marca;
    out << QStringLiteral("ANO/MODELO:") + r.modelo;
    out << QStringLiteral("OUTRAS INF.:") + r.outras;
    out << QStringLiteral(" ");
    out << QStringLiteral("PRODUTOS USADOS NO SERVIÇO          TOTAL");
    out << QStringLiteral("---------                          -----");
    for (const OrderProduct& p : r.produtos) {
        out << QStringLiteral("CÓD.:") + base::formatFloat(QStringLiteral("#00000"), double(p.produto))
                + QLatin1Char('-') + p.nome.left(28);
        const QString qt = base::floatToStr(p.qt);
        const QString valor = base::money(p.valor);
        const QString total = base::money(p.total);
        // The 32 is what remains of 40 columns after the 5 leading blanks and the 3 of " X ". With
        // a quantity of 1 character and two amounts of 5, the padding is 32 - 11 = 21, and 5 + 1 +
        // 3 + 5 + 21 + 5 = 40.
        out << QStringLiteral("     ") + qt + QStringLiteral(" X ") + valor
                + blanks(32 - int(qt.size() + valor.size() + total.size())) + total;
    }
    totals(out, r.subProd, r.descProd, r.totalProd);
    out << QString() << QStringLiteral("SERVIÇOS EXECUTADOS") << QString(21, QLatin1Char('-')) << QString();
    for (const OrderService& s : r.servicos) {
        // Cutting the description to 20 leaves at least 11 columns for padding and amount.
        const QString descricao = s.descricao.left(20);
        const QString valor = base::money(s.valor);
        // "CÓD.:", a three-digit code and the dash take 9 columns, so 31 are left: a description
        // of 20 and an amount of 6 get 5 blanks between them.
        out << QStringLiteral("CÓD.:") + base::formatFloat(QStringLiteral("#000"), double(s.servico)) + QLatin1Char('-')
                + descricao + blanks(31 - int(descricao.size() + valor.size())) + valor;
    }
    totals(out, r.subServ, r.descServ, r.totalServ);
    out << QString() << QString(40, QLatin1Char('-'));
    // The shop's address runs over two lines, characters 1 to 40 here and the next 20 in front of
    // the district; anything beyond 60 is dropped. For a short address mid() returns an empty
    // string, so the second line starts with the dash.
    out << r.endereco.left(40);
    out << r.endereco.mid(40, 20) + QLatin1Char('-') + r.bairro.left(21);
    out << QStringLiteral("CID.:") + r.cidadeUf.left(40) + QStringLiteral(" - ") + r.fone;
    return out;
}

} // namespace sales::services
