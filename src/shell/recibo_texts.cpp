/*
 * Builds each printed line from the receipt values alone, without touching any window or shared
 * state. The full receipt and its stub share referenciaCanhoto, so both name the same reason for
 * payment.
 */
#include "shell/recibo_texts.h"

#include "platform/base/money.h"
#include "shell/vrk_extenso.h"

#include <QLocale>
#include <QStringList>

namespace shell {

namespace {

QString juntos(const QStringList& parts)
{
    // Parts are trimmed but empty ones stay, each keeping its separator: {"a ", "b", ""} gives "a
    // b ".
    QStringList trimmed;
    for (const QString& part : parts)
        trimmed << part.trimmed();
    return trimmed.join(u' ');
}

} // namespace

QString linhaPagador(const ReciboValores& v)
{
    return juntos({v.abertura, v.pagador});
}

QString fraseDoValor(const ReciboValores& v)
{
    return QLatin1Char(' ') + v.frase;
}

QString referencia(const ReciboValores& v)
{
    return QStringLiteral("Correspondente ") + referenciaCanhoto(v);
}

QString referenciaCanhoto(const ReciboValores& v)
{
    return juntos({v.correspondente, v.complemento, v.complemento2});
}

QString localEData(const ReciboValores& v)
{
    // The fixed locale keeps the month name Portuguese on any system; the quotes make 'de' literal
    // text instead of format letters.
    return v.local + QLatin1Char(' ')
        + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.data, QStringLiteral("dd 'de' MMMM 'de' yyyy"));
}

QString linhaEndereco(const ReciboValores& v)
{
    return QStringList{v.endereco, v.bairro, v.cidadeUf, v.fone}.join(u' ');
}

QString valorEmNumeros(const ReciboValores& v)
{
    return base::reais(v.valor);
}

QString dataCanhoto(const ReciboValores& v)
{
    return QStringLiteral("Em ") + v.data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString fraseParaValor(double valor)
{
    // Only the words are lowered, currency name included; the opening "O" keeps its capital.
    return QStringLiteral("O valor de ")
        + valorPorExtenso(valor, QStringLiteral("Real"), QStringLiteral("Reais")).toLower();
}

} // namespace shell
