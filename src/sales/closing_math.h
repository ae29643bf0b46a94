#pragma once
// Arithmetic of the sale closing: instalment values,
// due dates of instalments (ledger/instalment_plan.h), cheques and the rotating account, and the cash-book
// share of each payment split. Plain functions so every rule is testable alone.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace closing {

// A number typed in the closing (base::parseAmount), where an empty text
// counts 0; false when it is no number.
bool typedNumber(const QString& text, double* value);

struct InstalmentValues {
    double first = 0;
    double others = 0;
};
// The financed amount (total - entry) in n instalments; the first takes the
// rounding remainder.
InstalmentValues instalmentValues(double total, double entry, int n);
// A typed first instalment: the others share the rest. With one instalment the
// first one is the whole financed amount.
InstalmentValues typedFirstInstalment(double total, double entry, double first, int n);

struct FirstDue {
    QDate date;
    bool adjusted = false; // moved to the end of February
};
FirstDue firstDueDate(const QDate& sale, const QString& interval);

struct Instalment {
    QString number; // "ENT", "1", "2" ...
    double value = 0;
    QDate due;
    QString description;
    QDate paid; // the entry row only
};
struct PlanInput {
    QDate saleDate;
    double entry = 0;
    double first = 0;
    double others = 0;
    int count = 0;
    QDate firstDue;
    QString interval;
    QDate adjustedDay; // "Vencer dia 29/30" from the second month on; null = none
    double financed = 0; // total less entry: the last instalment takes the cents the others were rounded by
};
std::vector<Instalment> instalmentPlan(const PlanInput& in);

// Why a typed first instalment cannot be: it lies between 0,01 and the
// financed amount less 0,01 for each further instalment. Empty when it can.
QString firstInstalmentRefusal(double financed, double first, int count);
// Why a generated plan (entry row included) cannot be concluded: missing, an
// instalment of zero or less, or not adding up to the entry and the financed
// amount. Empty when it can.
QString planRefusal(double total, double entry, const std::vector<Instalment>& plan);

struct Cheque {
    QDate due;
    double value = 0;
    QString number;
};
// n cheques for amount from the first date; interval empty = all on the first date.
// Numbers follow the first one with at least `digits` digits (the leading
// zeros the operator typed: "000123" goes on as "000124").
std::vector<Cheque> chequePlan(const QDate& first, int count, const QString& interval, double amount,
                               qint64 firstNumber, int digits = 0);

// Due date of a new rotating receivable for the customer's due day.
QDate rotatingDueDate(const QDate& sale, int dueDay);

// Cash-book share of a split payment.
struct CashShare {
    double caixa = 0;
    QString especie;
    double cheques = 0; // total_cheques
};
enum class PartOne { None, Card, Cheque };
CashShare crediarioCash(PartOne part1, bool part2Card, double entry, double p1, double p2, double p3, bool cardInCash);
CashShare multipleCash(bool withCheque, double entry, bool part2Card, double p1, double p2, double p3, double p4,
                       bool cardInCash);

} // namespace closing
