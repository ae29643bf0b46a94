/*
 * Pins down how instalments get their dates: stepping by days or by months, shortening a day to
 * the month's end, and numbering from 1. Whole plans are checked first, then the functions that
 * date a single instalment.
 */
#include "ledger/instalment_plan.h"

#include <gtest/gtest.h>

TEST(InstalmentPlan, DueDates)
{
    struct Case {
        QDate first;
        QString interval;
        std::vector<QDate> due;
    };
    // Monthly plans return to the first date's day after a short month: 31 January, 29 February,
    // 31 March. "30 DIAS" counts days instead, so 31 January 2024 leads to 1 March and skips
    // February.
    const Case cases[] = {
        {QDate(2024, 11, 30),
         QStringLiteral("01 MÊS"),
         {QDate(2024, 11, 30), QDate(2024, 12, 30), QDate(2025, 1, 30), QDate(2025, 2, 28)}},
        {QDate(2024, 1, 31),
         QStringLiteral("01 MÊS"),
         {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31), QDate(2024, 4, 30)}},
        {QDate(2024, 1, 31), QStringLiteral("30 DIAS"), {QDate(2024, 1, 31), QDate(2024, 3, 1), QDate(2024, 3, 31)}},
        {QDate(2024, 1, 1), QStringLiteral("07 DIAS"), {QDate(2024, 1, 1), QDate(2024, 1, 8), QDate(2024, 1, 15)}},
    };
    for (const Case& k : cases) {
        const auto plan = ledger::plan(10, 10, int(k.due.size()), k.first, k.interval);
        // Sizes must agree before k.due is indexed by the plan's positions.
        ASSERT_EQ(plan.size(), k.due.size());
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].due, k.due[i]) << k.interval.toStdString() << " " << i;
            EXPECT_EQ(plan[i].number, QString::number(int(i) + 1));
        }
    }
    // 24 monthly instalments cross two year ends
    const auto long24 = ledger::plan(10, 10, 24, QDate(2024, 12, 31), QStringLiteral("01 MÊS"));
    // The last instalment lies 23 months after December 2024, in November 2026, where 31 becomes
    // 30.
    EXPECT_EQ(long24.back().due, QDate(2026, 11, 30));
    EXPECT_EQ(long24[2].due, QDate(2025, 2, 28));
}

TEST(InstalmentPlan, IntervalsAndTheKeptDay)
{
    EXPECT_EQ(ledger::intervals(),
              (QStringList{QStringLiteral("07 DIAS"), QStringLiteral("14 DIAS"), QStringLiteral("15 DIAS"),
                           QStringLiteral("28 DIAS"), QStringLiteral("30 DIAS"), QStringLiteral("01 MÊS")}));
    EXPECT_TRUE(ledger::isMonthly(ledger::kMonthly));
    EXPECT_FALSE(ledger::isMonthly(QStringLiteral("30 DIAS")));
    EXPECT_EQ(ledger::intervalDays(QStringLiteral("15 DIAS")), 15);
    EXPECT_EQ(ledger::intervalDays(QString()), 0);
    // No interval: every instalment on the first date.
    EXPECT_EQ(ledger::dueDate(QDate(2025, 3, 10), 3, QString()), QDate(2025, 3, 10));
    // Instalment 3 is two intervals after the first: 10 March plus 30 days is 9 April.
    EXPECT_EQ(ledger::dueDate(QDate(2025, 3, 10), 3, QStringLiteral("15 DIAS")), QDate(2025, 4, 9));
    // A monthly plan may keep another day than the first date's.
    EXPECT_EQ(ledger::dueDate(QDate(2025, 1, 28), 2, ledger::kMonthly, 30), QDate(2025, 2, 28));
    EXPECT_EQ(ledger::dueDate(QDate(2025, 1, 28), 3, ledger::kMonthly, 30), QDate(2025, 3, 30));
    EXPECT_EQ(ledger::dueDate(QDate(2025, 1, 28), 1, ledger::kMonthly, 30), QDate(2025, 1, 28));
    EXPECT_EQ(ledger::clampedDate(2024, 2, 31), QDate(2024, 2, 29));
}
