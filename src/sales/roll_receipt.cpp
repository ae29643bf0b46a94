/*
 * Turns the data of a sale into the text lines of a roll receipt. rollBlock builds one copy from
 * top to bottom, choosing lines by the kind of sale, the exchange flags and the means of payment.
 * Amounts go through amountLine, which pads them with alinhaDireita so that their right edges meet
 * at column 40. rollText repeats the finished block for the copies wanted. Nothing is printed or
 * stored here.
 */
#include "sales/roll_receipt.h"

#include "platform/base/format.h"
#include "platform/base/money.h"

#include <QRegularExpression>

#include <algorithm>

namespace sales::receipt {

namespace {

// Counts from 1, while mid counts from 0: copy("ABCDE", 2, 3) gives "BCD". The guard matters
// because mid reads a negative count as "to the end".
QString copy(const QString& s, int from, int count)
{
    return count <= 0 ? QString() : s.mid(from - 1, count);
}

} // namespace

// Never cuts, so a result longer than 10 tells amountLine how many columns it must win back.
QString alinhaDireita(const QString& text)
{
    return text.size() >= 10 ? text : QString(10 - text.size(), QLatin1Char(' ')) + text;
}

// A label of 25, four dots, the colon and 10 for the amount make 40. An amount 12 wide removes two
// dots and the line is still 40; once no dots are left at the end, the line grows.
QString amountLine(const QString& label, double amount)
{
    const QString valor = alinhaDireita(base::money(amount));
    QString lead = label + QStringLiteral("....");
    for (int extra = valor.size() - 10; extra > 0 && lead.endsWith(QLatin1Char('.')); --extra)
        lead.chop(1);
    return lead + QLatin1Char(':') + valor;
}

QStringList rollBlock(const ReceiptData& d)
{
    QStringList out;
    const QString empresa = d.empresa;
    // Centres the name: 20 characters get 10 spaces in front, and a name over 40 gets none.
    out << QString(std::max<int>(0, (40 - empresa.size()) / 2), QLatin1Char(' ')) + empresa;
    out << copy(d.endereco, 1, 40);
    out << copy(d.endereco, 41, 20) + QLatin1Char('-') + copy(d.bairro, 1, 21);
    out << copy(d.cidadeUf, 1, 40) + QStringLiteral(" - ") + d.fone;
    out << QString() << QStringLiteral("******** COMPROVANTE NÃO FISCAL ********") << QString();

    const bool produtos = d.tipoVenda == QLatin1String("Produtos");
    const bool prodServ = d.tipoVenda == QLatin1String("Prod/Serv");
    const bool servicos = d.tipoVenda == QStringLiteral("Serviços");
    const bool servico = d.tipoVenda == QStringLiteral("Serviço");
    const QString data = d.data.toString(QStringLiteral("dd/MM/yyyy"));
    const QString pedido = QStringLiteral("%1").arg(d.pedido, 5, 10, QLatin1Char('0'));
    // The order number is typed text; anything that is not a number becomes 00000.
    const QString ordem = QStringLiteral("%1").arg(d.ordem.trimmed().toLongLong(), 5, 10, QLatin1Char('0'));
    // A products sale from the point of sale prints neither of these lines.
    if (produtos && !d.pdv)
        out << QStringLiteral("DATA: ") + data
                + (d.emTroca ? QStringLiteral("  Ped.(troca)Nº ") : QStringLiteral("  Nº Ped.:")) + pedido;
    else if (!produtos)
        out << (d.ordemEmTroca ? QStringLiteral("TROCA:") : QStringLiteral("DATA:")) + data + QStringLiteral(" ORDEM:")
                + ordem + QStringLiteral("  ") + QStringLiteral("Nº Ped:") + pedido;
    if (servico)
        out << QStringLiteral("DATA SERVIÇO: ") + data + QStringLiteral(" Nº ORDEM:") + ordem;
    out << QStringLiteral("Vendedor:") + QString::number(d.vendedor) + QLatin1Char('-') + d.nomeVendedor;
    QString operador = QStringLiteral("Operador:") + QStringLiteral("%1").arg(d.operador, 2, 10, QLatin1Char('0'));
    if (!d.reimpressao)
        operador += QLatin1Char('-') + d.nomeOperador;
    out << operador << QString();

    const QString codigo =
        QStringLiteral("CLIENTE:") + QStringLiteral("%1").arg(d.cliente, 5, 10, QLatin1Char('0')) + QLatin1Char(' ');
    // The walk-in name stored on the sale wins over the registered one, then comes the name typed
    // in the closing. Without a name, the payment form picks the wording.
    if (!d.nomeCli.isEmpty() && d.clienteAvulso.isEmpty())
        out << codigo + copy(d.nomeCli, 1, 26);
    else if (!d.clienteAvulso.isEmpty())
        out << codigo + copy(d.clienteAvulso, 1, 26);
    else if (!d.nomeDigitado.isEmpty())
        out << codigo + copy(d.nomeDigitado, 1, 26);
    else if (d.formaPagto == QLatin1String("Dinheiro"))
        out << QStringLiteral("CLIENTE:00000  Venda rápida à Vista");
    else
        out << QStringLiteral("CLIENTE:00000  Cliente não informado");
    out << QStringLiteral(" ");

    if (produtos || prodServ) {
        out << QStringLiteral("COD. DESCRIÇÃO  QTE UN. VLR.UN.    TOTAL") << QString(40, QLatin1Char('-'));
        for (const Line& l : d.itens) {
            out << QStringLiteral("%1").arg(l.produto, 4, 10, QLatin1Char('0')) + QLatin1Char('-')
                    + copy(l.descricao, 1, 34);
            const QString qt = base::floatToStr(l.qt);
            const QString valor = base::money(l.valor);
            const QString total = base::money(l.total);
            // Fill between unit price and total. With sizes 1, 5 and 5 it is 17, and a
            // three-letter unit then ends the line at column 40. Longer figures bring it to 0 and
            // the line runs over.
            const int p = 28 - int(qt.size() + valor.size() + total.size());
            out << QString(5, QLatin1Char(' ')) + qt + QLatin1Char(' ') + l.und + QStringLiteral(" X ") + valor
                    + QString(std::max(0, p), QLatin1Char(' ')) + total;
        }
        out << QString(31, QLatin1Char(' ')) + QString(9, QLatin1Char('-'));
    } else if (servicos) {
        out << QString(40, QLatin1Char('-')) << QString()
            << amountLine(QStringLiteral("SERVIÇOS................."), d.servicosOrdem) << QString()
            << QString(40, QLatin1Char('-'));
    }

    out << amountLine(QStringLiteral("SUB-TOTAL................"), d.subTotal);
    if (prodServ)
        out << amountLine(QStringLiteral("SERVIÇOS................."), d.totalServicos);
    out << amountLine(QStringLiteral("DESCONTO................."), d.desconto);
    const QString geral = QStringLiteral("TOTAL GERAL..............");
    const QString aposTroca = QStringLiteral("TOTAL APÓS TROCA:........");
    if (servico)
        out << amountLine(geral, d.total);
    else if (produtos && !d.pdv)
        out << amountLine(d.emTroca ? aposTroca : geral, d.total);
    else if (prodServ)
        out << amountLine(d.ordemEmTroca ? aposTroca : geral, d.total);
    // At most one of these lines prints. For rotating credit it is what remains after the down
    // payment: total 100 with 30 paid shows 70.
    if (d.meioPagto == QLatin1String("Cred-Rotativo"))
        out << amountLine(QStringLiteral("INCLUSO NO ROTATIVO......"), d.total - d.entradaVenda);
    else if (d.formPg == QLatin1String("A VISTA") && d.meioPagto == QLatin1String("Dinheiro"))
        out << amountLine(QStringLiteral("VLR. PAGO (dinheiro)....."), d.total);
    else if (d.meioPagto == QLatin1String("Vale Compra"))
        out << amountLine(QStringLiteral("PAGO POR VALE COMPRA...."), d.total);
    // These four lines print even when their amount is zero.
    out << amountLine(QStringLiteral("ENTRADA(em dinheiro)....."), d.vlrEntrada);
    out << amountLine(QStringLiteral("A PAGAR NO CREDIÁRIO....."), d.vlrCrediario);
    out << amountLine(QStringLiteral("PAGO NO CARTÃO..........."), d.vlrCartao);
    out << amountLine(QStringLiteral("PAGO NO CHEQUE..........."), d.vlrCheque);
    out << QString() << QString();

    if (d.imprimirEntrega) {
        const QString heading = QStringLiteral("---------------ENTREGAR-----------------");
        // The sale's own delivery text comes first; the separate address fields serve only when it
        // is blank.
        if (!d.endEntrega.trimmed().isEmpty()) {
            out << heading;
            // The pair \r\n is tried first, so one such line end does not split twice and leave an
            // empty line.
            out << d.endEntrega.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        } else if (!copy(d.entregaEnd, 1, 40).isEmpty()) {
            out << heading << copy(d.entregaEnd, 1, 40) << copy(d.entregaEnd, 41, 80) << copy(d.entregaBairro, 1, 40)
                << copy(d.entregaCidade, 1, 40) << copy(d.entregaContato, 1, 40);
        }
        out << QString(40, QLatin1Char('-'));
    }
    // Always four lines, blank where the message is shorter; text past 160 characters is dropped.
    out << copy(d.mensagem, 1, 40) << copy(d.mensagem, 41, 40) << copy(d.mensagem, 81, 40) << copy(d.mensagem, 121, 40);
    out << QString(39, QLatin1Char('-'));
    return out;
}

// The block is built once and appended, so the copies are identical. Zero or fewer copies give an
// empty list.
QStringList rollText(const ReceiptData& data, int copies)
{
    QStringList all;
    const QStringList block = rollBlock(data);
    for (int i = 0; i < copies; ++i)
        all << block;
    return all;
}

} // namespace sales::receipt
