/*
 * Holds the arithmetic and checks of the selling screens as functions that depend only on their
 * arguments. Money is calculated on raw integers in ten-thousandths, and divideHalfEven() does the
 * rounding to cents and to thousandths of a percent. The checks return a text to show, where an
 * empty text means the sale may go on.
 */
#include "sales/sale_rules.h"

#include "platform/base/format.h"

#include <cmath>
#include <cstdint>

namespace sales {

namespace {

// n / d rounded to the nearest integer, ties to even (d > 0).
std::int64_t divideHalfEven(__int128 n, __int128 d)
{
    // The sign is set aside so that negative amounts round like positive ones. Ties go to the even
    // neighbour: 5 / 2 gives 2, 7 / 2 gives 4, and -5 / 2 gives -2.
    const bool negative = n < 0;
    if (negative)
        n = -n;
    __int128 q = n / d;
    const __int128 r = n % d;
    if (r * 2 > d || (r * 2 == d && (q % 2) != 0))
        ++q;
    return static_cast<std::int64_t>(negative ? -q : q);
}

// Percent in thousandths of a point, from its double (3 decimals at most are typed).
std::int64_t permille(double percent)
{
    // Rounding to a whole number removes the binary noise of the double, so 12.345 is exactly
    // 12345 in later products and comparisons.
    return std::llround(percent * 1000.0);
}

} // namespace

PriceChoice choosePrice(const ProductPrices& p, bool wholesale, bool byBarcode, const QString& vdPesqAvAp)
{
    PriceChoice c;
    c.comissaoAv = wholesale ? p.comissaoAtAv : p.comissaoAv;
    c.comissaoAp = wholesale ? p.comissaoAtAp : p.comissaoAp;
    // A promotion wins over the cash or term setting, but only in its own mode: a wholesale sale
    // ignores a retail promotion and takes the normal wholesale price.
    if (wholesale && p.promocaoAt > Currency()) {
        c.price = p.promocaoAt;
        c.red = true;
        c.label = byBarcode ? QStringLiteral("PROMOÇÃO") : QStringLiteral("Promoção");
    } else if (!wholesale && p.promocao > Currency()) {
        c.price = p.promocao;
        c.red = true;
        c.label = QStringLiteral("Promoção");
    } else if (vdPesqAvAp == QLatin1String("AV")) {
        c.price = wholesale ? p.vistaAt : p.vista;
        c.label = QStringLiteral("à vista");
    } else {
        c.price = wholesale ? p.prazoAt : p.prazo;
        c.label = QStringLiteral("a prazo");
    }
    return c;
}

QString reais(Currency value)
{
    return base::formatFloat(QStringLiteral("R$ #,##0.00"), value);
}

const QString& zeroAmountText()
{
    static const QString zero = Currency().format();
    return zero;
}

bool asProductCode(const QString& text, qint64& code)
{
    bool ok = false;
    code = text.toLongLong(&ok);
    // Nine characters keep the value below the integer limit, and leading zeros count towards
    // them. The output argument is overwritten even when the answer is false.
    return ok && text.size() <= 9 && code > 0 && code <= 2147483647;
}

Currency roundCents(Currency value)
{
    // One cent is 100 raw units: 1.2350 is 12350, which gives 123.5 and rounds to 124 cents, while
    // 1.2250 rounds to 122.
    return Currency::fromRaw(divideHalfEven(value.raw(), 100) * 100);
}

Currency lineTotal(double quantity, Currency price)
{
    // Quantity in millionths keeps typed decimals exact; the product is in
    // 10^-10 units and goes to cents (10^-2) in one rounding.
    const __int128 q = std::llround(quantity * 1e6);
    // 1.5 x 2.35 is 1500000 x 23500, or 352.5 cents, and becomes 3.52. The 128-bit product leaves
    // room for large quantities at high prices.
    const std::int64_t cents = divideHalfEven(q * price.raw(), 100000000);
    return Currency::fromRaw(cents * 100);
}

double kgQuantity(Currency amount, Currency pricePerKg)
{
    if (pricePerKg.raw() <= 0)
        return 0;
    // 10.00 at 3.00 per kilogram gives 3.33.
    return base::arredondaPorDecimal(amount.toDouble() / pricePerKg.toDouble(), 2);
}

// 2.5% of 10.20 is 102000 x 2500 / 10000000 = 25.5 cents, which rounds to the even 26, or 0.26.
Currency discountFromPercent(Currency subtotal, double percent)
{
    // subtotal (10^-4) x percent (10^-3) / 100 -> 10^-9; cents are 10^-2.
    const std::int64_t cents = divideHalfEven(static_cast<__int128>(subtotal.raw()) * permille(percent), 10000000);
    return Currency::fromRaw(cents * 100);
}

double percentFromDiscount(Currency subtotal, Currency discount)
{
    if (subtotal.raw() == 0)
        return 0;
    // discount x 100 / subtotal in thousandths of a point.
    const __int128 n = static_cast<__int128>(discount.raw()) * 100 * 1000;
    __int128 d = subtotal.raw();
    __int128 nn = n;
    // divideHalfEven() needs a positive divisor, so a negative subtotal passes its sign to the
    // numerator.
    if (d < 0) {
        d = -d;
        nn = -nn;
    }
    // A discount of 10 on 30 gives 33333 thousandths, returned as 33.333.
    return divideHalfEven(nn, d) / 1000.0;
}

QString percentText(double percent)
{
    return base::floatToStr(std::llround(percent * 1000.0) / 1000.0);
}

bool discountRefused(double percent, double operatorLimit, double authorizedLimit)
{
    const std::int64_t p = permille(percent);
    // In effect the higher limit decides. With limits of 10 and 0, 10% passes and 10.001% is
    // refused.
    return p > permille(operatorLimit) && p > permille(authorizedLimit);
}

QString discountRefusal(const QString& percentText)
{
    return QStringLiteral("Usuário Operador do Sistema não tem permissão para fornecer essse desconto:") + percentText
        + QStringLiteral("% Contate o Administrador do Programa Realizar a Venda");
}

QString inactiveProductText()
{
    return QStringLiteral(
        "Produto não ATIVO no Cadastro!\n\nPara usá-lo novamente, vá ao CADASTRO DE PRODUTO e ative-o.");
}

QString noStockText(bool sellBeyondStock)
{
    const QString aviso = QStringLiteral("AVISO:\n\nEsse produto NÃO TEM DISPONÍVEL NO ESTOQUE..");
    if (!sellBeyondStock)
        return aviso;
    return aviso
        + QStringLiteral("\n\nMas como seu Quiranova foi Configurado para Aceitar Vendas sem Estoque,portanto, pode "
                         "continuar!");
}

QString stockRefusal(double quantity, double stock, bool sellBeyondStock, const QString& tipoVenda)
{
    // Selling exactly the stock passes, and any non-empty tipoVenda skips the check.
    if (quantity > stock && tipoVenda.isEmpty() && !sellBeyondStock)
        return QStringLiteral("Só existe [ ") + base::floatToStr(stock)
            + QStringLiteral(" ] no estoque, não será possível vender a quantidade informada,pois seu Quiranova "
                             "está configurado para Não Permitir Vender com Estoque Zero!");
    return {};
}

QString minimumStockWarning(double shownStock, double quantity, double minimum, const QString& tipoVenda)
{
    // Reaching the minimum already warns: 10 in stock less 5 sold with a minimum of 5 leaves 5,
    // which is not above it. A minimum of 0 turns the warning off.
    if (minimum > 0 && tipoVenda.isEmpty() && !(shownStock - quantity > minimum))
        return QStringLiteral("Este produto já atingiu o Nível Mínimo em estoque que é de [ ")
            + base::floatToStr(minimum) + QStringLiteral(" ]. Providencie a Reposição!");
    return {};
}

QString repeatedProductRefusal(double alreadyInSale, double quantity, double shownStock, bool sellBeyondStock)
{
    // Counts what the sale already holds: 3 included plus 2 more is refused with 4 in stock and
    // passes with 5.
    if (alreadyInSale + quantity > shownStock && !sellBeyondStock)
        return QStringLiteral("A inclusão da quantidade desse produto ultrapassa o Saldo Disponível, pois neste mesmo "
                              "pedido já foram inclusos[ ")
            + base::floatToStr(alreadyInSale) + QStringLiteral(" ] desse mesmo produto!");
    return {};
}

} // namespace sales
