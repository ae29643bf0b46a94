/*
 * Works out the money and dates of a sale's closing: instalments, cheques, due dates and the share
 * that reaches the cash book. The instalment functions split an amount into a first and equal
 * others, instalmentPlan turns such values into dated rows, and planRefusal checks rows against
 * the sale to the cent. Comparisons and sums use fixed-point Currency, so binary fractions cannot
 * upset them. The refusal functions return an empty text when they have no objection. Nothing here
 * keeps state.
 */
#include "sales/closing_math.h"

#include "ledger/instalment_plan.h"
#include "platform/base/format.h"
#include "platform/base/money.h"

#include <cmath>

namespace closing {

using ledger::clampedDate;
using ledger::kMonthly;

namespace {
using Money = base::Currency;
// Derived from Scale, so it stays one cent whatever the raw unit is: with a scale of 10000 it
// would be 100 raw units.
const Money kCent = Money::fromRaw(Money::Scale / 100);

// An amount as the plan keeps it: to the cent.
Money cents(double value)
{
    return Money::fromDouble(base::roundTo(value, -2));
}

double sum(std::initializer_list<double> values)
{
    // Added as Currency because doubles drift: 0.1 + 0.2 comes back as 0.3.
    base::Currency total;
    for (double v : values)
        total += base::Currency::fromDouble(v);
    return total.toDouble();
}
} // namespace

bool typedNumber(const QString& text, double* value)
{
    // Blank counts as a valid zero. Unreadable text returns false, but value is written in that
    // case too, so callers must test the result.
    bool ok = text.trimmed().isEmpty();
    *value = ok ? 0.0 : base::parseAmount(text, &ok);
    return ok;
}

InstalmentValues instalmentValues(double total, double entry, int n)
{
    InstalmentValues v;
    if (n <= 0)
        return v;
    v.others = base::roundTo((total - entry) / n, -2);
    // The first instalment absorbs the rounding. 100.00 in 3 without entry: others are 33.33,
    // three of them make 99.99, so the first becomes 33.34.
    v.first = base::roundTo(v.others - (n * v.others + entry - total), -2);
    return v;
}

InstalmentValues typedFirstInstalment(double total, double entry, double first, int n)
{
    // A single instalment takes everything after the entry, whatever first amount was typed.
    if (n <= 1)
        return {sum({total, -entry}), 0};
    // Left unrounded: 100.00 with a first of 50.00 in 4 gives 16.666... for the others.
    // instalmentPlan settles the odd cent in the last row.
    return {first, (total - first - entry) / (n - 1)};
}

FirstDue firstDueDate(const QDate& sale, const QString& interval)
{
    if (interval != kMonthly)
        return {sale.addDays(ledger::intervalDays(interval)), false};
    const int y = sale.year(), m = sale.month(), d = sale.day();
    // January has 31 days, so any December day exists there.
    if (m == 12)
        return {QDate(y + 1, 1, d), false};
    // February is the short month. In a leap year the 29th to 31st give 29 February; otherwise
    // days from the 28th on give the 28th. The flag is true in all these cases, even when the day
    // itself is unchanged, as for 28 January.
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
    // The entry is due on the sale date and carries that date in the last field too; the
    // instalments leave that field empty. planRefusal recognises this row by "ENT".
    if (in.entry > 0)
        rows.push_back({QStringLiteral("ENT"), in.entry, saleDate, QStringLiteral("VENDA DE PRODUTOS"), saleDate});
    rows.push_back({QStringLiteral("1"), in.first, in.firstDue, QStringLiteral("COMPRA DE PRODUTOS"), {}});
    // From the second on: a monthly plan keeps the adjusted day in the months
    // after the first due date; other intervals count from the adjusted day.
    const QDate field = in.adjustedDay.isValid() ? in.adjustedDay : in.firstDue;
    const bool monthly = ledger::isMonthly(in.interval);
    // Number 1 is already in the list with its own date, so counting starts at 2.
    for (int k = 2; k <= in.count; ++k) {
        const QDate due = monthly ? ledger::dueDate(in.firstDue, k, in.interval, field.day())
                                  : ledger::dueDate(field, k, in.interval);
        rows.push_back({QString::number(k), in.others, due, QStringLiteral("COMPRA DE PRODUTOS"), {}});
    }
    // A typed first instalment leaves the others rounded to the cent: the
    // last one takes the remainder, so the plan adds up to what is financed.
    if (in.financed > 0 && in.count > 1) {
        const Money others = cents(in.others);
        // For 100.00 with a first of 50.00 in 4: 100.00 - 50.00 - 3 × 16.67 = -0.01, so the last
        // row becomes 16.66.
        const Money rest = cents(in.financed) - cents(in.first) - others * std::int64_t(in.count - 1);
        // Rounding explains only a few cents, so a gap of count cents or more is left alone;
        // planRefusal then reports the mismatch.
        if (!rest.isZero() && rest < kCent * std::int64_t(in.count) && -rest < kCent * std::int64_t(in.count))
            rows.back().value = (others + rest).toDouble();
    }
    return rows;
}

QString firstInstalmentRefusal(double financed, double first, int count)
{
    if (count <= 0)
        return {};
    // Each of the other instalments needs at least one cent: 10.00 in 3 allows a first of at most
    // 9.98.
    const Money highest = cents(financed) - kCent * std::int64_t(count - 1);
    if (cents(first) >= kCent && cents(first) <= highest)
        return {};
    // No first amount can work here, as with 0.02 in 3, so the message speaks of the number of
    // instalments instead.
    if (highest < kCent)
        return QStringLiteral("O valor a parcelar (%1) não dá %2 parcelas de pelo menos R$ 0,01.")
            .arg(base::reais(financed))
            .arg(count);
    return QStringLiteral("A 1ª parcela deve ficar entre R$ 0,01 e %1 (o valor a parcelar é %2).")
        .arg(base::reais(highest.toDouble()), base::reais(financed));
}

QString planRefusal(double total, double entry, const std::vector<Instalment>& plan)
{
    Money entered, instalments;
    int count = 0;
    for (const Instalment& row : plan) {
        // The entry is summed apart: it is neither counted as an instalment nor held to the rule
        // against zero values.
        if (row.number == QLatin1String("ENT")) {
            entered += cents(row.value);
            continue;
        }
        // Tested after rounding, so 0.004 is refused as zero.
        if (cents(row.value) <= Money())
            return QStringLiteral("A parcela %1 está com valor %2: nenhuma parcela pode ser zero ou negativa. Corrija "
                                  "a 1ª parcela e clique em Incluir Parcelas.")
                .arg(row.number, base::reais(row.value));
        instalments += cents(row.value);
        ++count;
    }
    if (count == 0)
        return QStringLiteral("Não há parcelas geradas...");
    const Money financed = cents(total) - cents(entry);
    // Both sides are whole cents, so the match must be exact: 100.00 with an entry of 20.00 needs
    // instalments of exactly 80.00.
    if (entered != cents(entry) || instalments != financed)
        return QStringLiteral("As parcelas geradas somam %1 e o valor a parcelar é %2. Clique em Incluir Parcelas "
                              "para gerá-las de novo.")
            .arg(base::reais(instalments.toDouble()), base::reais(financed.toDouble()));
    return {};
}

std::vector<Cheque> chequePlan(const QDate& first, int count, const QString& interval, double amount,
                               qint64 firstNumber, int digits)
{
    std::vector<Cheque> rows;
    if (!first.isValid() || count <= 0)
        return rows;
    qint64 q = firstNumber;
    for (int k = 1; k <= count; ++k) {
        // The number is padded with zeros on the left: 45 with 6 digits becomes "000045". A longer
        // number is not cut.
        rows.push_back(
            {ledger::dueDate(first, k, interval), amount / count, QString::number(q).rightJustified(digits, u'0')});
        // Numbers count up from a positive first one; with zero every cheque keeps that same
        // number.
        if (q > 0 && count > 1)
            ++q;
    }
    return rows;
}

QDate rotatingDueDate(const QDate& sale, int dueDay)
{
    // A sale on the due day itself already falls to the next month: with due day 10, a sale on the
    // 9th is due this month, one on the 10th next month.
    if (sale.day() < dueDay)
        return clampedDate(sale.year(), sale.month(), dueDay);
    const QDate next = sale.addMonths(1);
    return clampedDate(next.year(), next.month(), dueDay);
}

// Returns the cash amount, its wording and the cheque's part. With part one on card, an entry of
// 50, p1 30 and p2 20, the result is 100 as "Din/Cart" when cards count as cash, otherwise 50 as
// "Din".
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
    // Without a card or cheque in part one, only the entry can count; p1 to p3 are ignored.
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
            // When cards do not count as cash, the entry and the cheque p1 are still added below.
            if (part2Card && cardInCash)
                return {sum({entry, p1, p2, p3, p4}), QStringLiteral("Din/chq/cart"), p1};
            return {sum({entry, p1}), QStringLiteral("Din/chq"), p1};
        }
        if (part2Card)
            return {sum({p1, p2, p3, p4}), QStringLiteral("Chq/cart"), p1};
        return {0, QString(), p1};
    }
    // Without a cheque, part2Card plays no role: cardInCash alone decides whether p1 to p4 join
    // the entry.
    if (withEntry)
        return cardInCash ? CashShare{sum({entry, p1, p2, p3, p4}), QStringLiteral("Din/cart"), 0}
                          : CashShare{entry, QStringLiteral("Din"), 0};
    return cardInCash ? CashShare{sum({p1, p2, p3, p4}), QStringLiteral("Cartão"), 0} : CashShare{};
}

} // namespace closing
