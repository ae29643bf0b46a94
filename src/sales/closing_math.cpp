#include "sales/closing_math.h"

#include "platform/base/format.h"

#include <QLocale>

#include <cmath>

namespace closing {

qint64 toFixed(double value)
{
    return std::llround(value * 10000.0);
}
double fromFixed(qint64 value)
{
    return static_cast<double>(value) / 10000.0;
}

double round2(double value)
{
    return std::nearbyint(value / 0.01) * 0.01;
}

namespace {
double sum(std::initializer_list<double> values)
{
    qint64 total = 0;
    for (double v : values)
        total += toFixed(v);
    return fromFixed(total);
}
} // namespace

bool parseAmount(const QString& text, double* value)
{
    QString t = text.trimmed();
    if (t.startsWith(QStringLiteral("R$")))
        t = t.mid(2).trimmed();
    if (t.isEmpty()) {
        *value = 0;
        return true;
    }
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool parseNumber(const QString& text, double* value)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *value = 0;
        return true;
    }
    return parseAmount(t, value);
}

QStringList intervals()
{
    return {QStringLiteral("07 DIAS"), QStringLiteral("14 DIAS"), QStringLiteral("15 DIAS"),
            QStringLiteral("28 DIAS"), QStringLiteral("30 DIAS"), kMonthly};
}

int intervalDays(const QString& interval)
{
    return interval.left(2).toInt();
}

QDate clampedDate(int year, int month, int day)
{
    const QDate firstOfMonth(year, month, 1);
    return QDate(year, month, std::min(day, firstOfMonth.daysInMonth()));
}

InstalmentValues instalmentValues(double total, double entry, int n)
{
    InstalmentValues v;
    if (n <= 0)
        return v;
    v.others = round2((total - entry) / n);
    v.first = round2(v.others - (n * v.others + entry - total));
    return v;
}

InstalmentValues typedFirstInstalment(double total, double entry, double first, int n)
{
    if (n <= 1)
        return {sum({total, -entry}), 0};
    return {first, (total - first - entry) / (n - 1)};
}

FirstDue firstDueDate(const QDate& sale, const QString& interval)
{
    if (interval != kMonthly)
        return {sale.addDays(intervalDays(interval)), false};
    const int y = sale.year(), m = sale.month(), d = sale.day();
    if (m == 12)
        return {QDate(y + 1, 1, d), false};
    if (m == 1) {
        if (QDate::isLeapYear(y) && d > 28)
            return {QDate(y, 2, 29), true};
        if (d < 28)
            return {QDate(y, 2, d), false};
        return {QDate(y, 2, 28), true};
    }
    return {clampedDate(y, m + 1, d), false};
}

std::vector<Instalment> instalmentPlan(const PlanInput& in)
{
    std::vector<Instalment> rows;
    if (!in.firstDue.isValid() || in.count <= 0)
        return rows;
    const QDate saleDate = in.saleDate.isValid() ? in.saleDate : QDate::currentDate();
    if (in.entry > 0)
        rows.push_back({QStringLiteral("ENT"), in.entry, saleDate, QStringLiteral("VENDA DE PRODUTOS"), saleDate});
    rows.push_back({QStringLiteral("1"), in.first, in.firstDue, QStringLiteral("COMPRA DE PRODUTOS"), {}});
    int m = in.firstDue.month() + 1, y = in.firstDue.year();
    if (m == 13) {
        m = 1;
        ++y;
    }
    const QDate field = in.adjustedDay.isValid() ? in.adjustedDay : in.firstDue;
    const int u = intervalDays(in.interval);
    const bool monthly = in.interval == kMonthly;
    QDate x = field.addDays(u);
    for (int k = 2; k <= in.count; ++k) {
        const QDate due = monthly ? clampedDate(y, m, field.day()) : x;
        x = x.addDays(u);
        rows.push_back({QString::number(k), in.others, due, QStringLiteral("COMPRA DE PRODUTOS"), {}});
        if (++m == 13) {
            m = 1;
            ++y;
        }
    }
    // A typed first instalment leaves the others rounded to the cent: the
    // last one takes the remainder, so the plan adds up to what is financed.
    if (in.financed > 0 && in.count > 1) {
        const qint64 rest = toFixed(in.financed) - toFixed(in.first) - (in.count - 1) * toFixed(in.others);
        if (rest != 0 && std::llabs(rest) < toFixed(0.01) * in.count)
            rows.back().value = fromFixed(toFixed(in.others) + rest);
    }
    return rows;
}

namespace {

QString reais(double value)
{
    return base::formatFloat(QStringLiteral("R$ #,##0.00"), value);
}

} // namespace

QString firstInstalmentRefusal(double financed, double first, int count)
{
    if (count <= 0)
        return {};
    const qint64 highest = toFixed(financed) - (count - 1) * toFixed(0.01);
    if (toFixed(first) >= toFixed(0.01) && toFixed(first) <= highest)
        return {};
    if (highest < toFixed(0.01))
        return QStringLiteral("O valor a parcelar (%1) não dá %2 parcelas de pelo menos R$ 0,01.")
            .arg(reais(financed))
            .arg(count);
    return QStringLiteral("A 1ª parcela deve ficar entre R$ 0,01 e %1 (o valor a parcelar é %2).")
        .arg(reais(fromFixed(highest)), reais(financed));
}

QString planRefusal(double total, double entry, const std::vector<Instalment>& plan)
{
    qint64 entered = 0, instalments = 0;
    int count = 0;
    for (const Instalment& row : plan) {
        if (row.number == QLatin1String("ENT")) {
            entered += toFixed(row.value);
            continue;
        }
        if (toFixed(row.value) <= 0)
            return QStringLiteral("A parcela %1 está com valor %2: nenhuma parcela pode ser zero ou negativa. Corrija "
                                  "a 1ª parcela e clique em Incluir Parcelas.")
                .arg(row.number, reais(row.value));
        instalments += toFixed(row.value);
        ++count;
    }
    if (count == 0)
        return QStringLiteral("Não há parcelas geradas...");
    const qint64 financed = toFixed(total) - toFixed(entry);
    if (entered != toFixed(entry) || instalments != financed)
        return QStringLiteral("As parcelas geradas somam %1 e o valor a parcelar é %2. Clique em Incluir Parcelas "
                              "para gerá-las de novo.")
            .arg(reais(fromFixed(instalments)), reais(fromFixed(financed)));
    return {};
}

std::vector<Cheque> chequePlan(const QDate& first, int count, const QString& interval, double amount,
                               qint64 firstNumber, int digits)
{
    std::vector<Cheque> rows;
    if (!first.isValid() || count <= 0)
        return rows;
    qint64 q = firstNumber;
    int y = first.year(), m = first.month(), d = first.day();
    QDate x = first;
    const bool monthly = interval == kMonthly;
    for (int k = 1; k <= count; ++k) {
        rows.push_back(
            {monthly ? clampedDate(y, m, d) : x, amount / count, QString::number(q).rightJustified(digits, u'0')});
        if (q > 0 && count > 1)
            ++q;
        if (!interval.isEmpty())
            x = x.addDays(intervalDays(interval));
        if (monthly) {
            d = first.day();
            if (++m == 13) {
                m = 1;
                ++y;
            }
        }
    }
    return rows;
}

QDate rotatingDueDate(const QDate& sale, int dueDay)
{
    if (sale.day() < dueDay)
        return clampedDate(sale.year(), sale.month(), dueDay);
    const QDate next = sale.addMonths(1);
    return clampedDate(next.year(), next.month(), dueDay);
}

CashShare crediarioCash(PartOne part1, bool part2Card, double entry, double p1, double p2, double p3, bool cardInCash)
{
    const bool withEntry = entry > 0;
    switch (part1) {
    case PartOne::Card:
        if (withEntry)
            return cardInCash ? CashShare{sum({entry, p1, p2, p3}), QStringLiteral("Din/Cart"), 0}
                              : CashShare{entry, QStringLiteral("Din"), 0};
        return cardInCash ? CashShare{sum({p1, p2, p3}), QStringLiteral("Cart/cred"), 0} : CashShare{};
    case PartOne::Cheque:
        if (part2Card) {
            if (withEntry)
                return cardInCash ? CashShare{sum({entry, p1, p2, p3}), QStringLiteral("Din/chq/Cart"), p1}
                                  : CashShare{sum({entry, p1}), QStringLiteral("Din/chq"), p1};
            return {p1, QStringLiteral("Chq/Cred"), p1};
        }
        if (withEntry)
            return {sum({entry, p1}), QStringLiteral("Din/chq"), p1};
        return {p1, QStringLiteral("Cheq/cred"), p1};
    case PartOne::None:
        break;
    }
    return withEntry ? CashShare{entry, QStringLiteral("Din"), 0} : CashShare{};
}

CashShare multipleCash(bool withCheque, double entry, bool part2Card, double p1, double p2, double p3, double p4,
                       bool cardInCash)
{
    const bool withEntry = entry > 0;
    if (withCheque) {
        if (withEntry) {
            if (part2Card && cardInCash)
                return {sum({entry, p1, p2, p3, p4}), QStringLiteral("Din/chq/cart"), p1};
            return {sum({entry, p1}), QStringLiteral("Din/chq"), p1};
        }
        if (part2Card)
            return {sum({p1, p2, p3, p4}), QStringLiteral("Chq/cart"), p1};
        return {0, QString(), p1};
    }
    if (withEntry)
        return cardInCash ? CashShare{sum({entry, p1, p2, p3, p4}), QStringLiteral("Din/cart"), 0}
                          : CashShare{entry, QStringLiteral("Din"), 0};
    return cardInCash ? CashShare{sum({p1, p2, p3, p4}), QStringLiteral("Cartão"), 0} : CashShare{};
}

} // namespace closing
