// The cash book over 1,000,000 entries of five years (about 550 a day, four
// operators): opening one day (its list of one operator, or of all) and the
// day's totals per operator, against the same two statements run bare
// through the Firebird client API, kept prepared as ours are. Medians of
// interleaved pairs. Goal: within 1.2x.

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "ledger/cash_book.h"
#include "platform/base/time_zone.h"
#include "platform/db/client_dataset.h"
#include "platform/db/script.h"
#include "support/bare_client.h"
#include "support/project_database.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

using namespace Firebird;
using bench::Bare;
using bench::BareInput;

// Years of 365 days: 1,825 days from 1 January 2021 end on 30 December 2025, as 2024 has one day
// more.
constexpr int kDays = 5 * 365;
constexpr int kPerDay = 548; // 1,000,100 entries
constexpr int kOperators = 4;
const QDate kFirstDay(2021, 1, 1);

// The members are destroyed in reverse order, so the data module and its connection go before the
// database they use; keep database declared first. The global DM points into this object, so code
// that uses DM needs it alive.
struct World {
    std::unique_ptr<qn::test::TempDatabase> database = qn::test::projectDatabase();
    TDM dm;
    World()
    {
        DM = &dm;
        // The day's entries follow from K. K = 0 is the carried balance, under operator 1. MOD(K,
        // 5) = 3 makes 109 of the 548 debits, and MOD(K, 50) = 7 makes 11 barters. MOD(K, 4) deals
        // the entries out evenly, 137 to each operator. S runs on over all days, so SEQ does not
        // repeat.
        dm.CONEX.open(database->params());
        // Credits and debits of every operator, a few barters, the day's carried balance.
        db::executeScript(dm.CONEX,
                          QStringLiteral(R"(
            SET TERM ^ ;
            EXECUTE BLOCK AS DECLARE D INTEGER = 0; DECLARE K INTEGER; DECLARE S INTEGER = 1; DECLARE DIA DATE;
            BEGIN WHILE (D < %1) DO BEGIN
              DIA = DATEADD(D DAY TO DATE '%3');
              K = 0;
              WHILE (K < %2) DO BEGIN
                INSERT INTO CAIXA (SEQ, DT_CAIXA, DT_MOV, DESCRICAO, DOC_ORIG, VALOR, TOTAL_PG, ESPECIE, CATEGORIA,
                  TIPO, COD_OPER)
                VALUES (:S, :DIA, :DIA, 'VENDA PEDIDO ' || :S, IIF(:K = 0, 'SLD_ANT', ''), 10 + MOD(:S, 90),
                  10 + MOD(:S, 90), IIF(MOD(:K, 50) = 7, 'Permuta', 'Dinheiro'), IIF(:K = 0, 18, 17),
                  IIF(MOD(:K, 5) = 3, 'D', 'C'), 1 + MOD(:K, %4));
                S = S + 1;
                K = K + 1;
              END
              D = D + 1;
            END END^
            SET TERM ; ^
        )")
                              .arg(kDays)
                              .arg(kPerDay)
                              .arg(kFirstDay.toString(Qt::ISODate))
                              .arg(kOperators));
    }
};

World& world()
{
    static World w;
    return w;
}

Bare& bare()
{
    // A second attachment to the same database. Asking world() for the parameters makes sure the
    // table is filled first, and that this attachment is closed before World is destroyed.
    static Bare b(world().database->params());
    return b;
}

// The statement text with its named parameters as '?', and their names in order.
std::pair<QByteArray, QStringList> positional(const QString& sql)
{
    QString text;
    QStringList names;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        // Every colon is taken as the start of a parameter, so the text must have none inside a
        // literal or a comment.
        if (sql[i] != u':') {
            text += sql[i];
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == u'_'))
            ++end;
        // A name used twice is listed twice, since each '?' needs its own value. In "X = :DIA" the
        // colon is at 4 and end stops at 8, so the name is the 3 characters from 5. i is then set
        // to 7 and the loop's own step moves it to 8.
        names << sql.mid(i + 1, end - i - 1);
        text += u'?';
        i = end - 1;
    }
    return {text.toUtf8(), names};
}

void dayCase(bool allOperators, const char* name)
{
    std::unique_ptr<db::ClientDataSet> list = finance::makeList(5000);
    ledger::CashDayReader reader(DM->CONEX);
    // 0 stands for all operators. The list then uses a statement without OPER, while the totals
    // are still given the number.
    const qint64 operador = allOperators ? 0 : 2;
    int day = 0;
    auto ours = [&] {
        // 37 shares no factor with 1,825, so the walk meets every day before one comes back, and
        // the 301 rounds do not repeat a day. The jumps also keep one round from reading rows next
        // to those of the round before.
        const QDate dia = kFirstDay.addDays(day = (day + 37) % kDays);
        list->close();
        list->setCommandText(ledger::cashDayListStatement(allOperators));
        list->setParam(QStringLiteral("DIA"), dia);
        if (!allOperators)
            list->setParam(QStringLiteral("OPER"), operador);
        list->open();
        bench::readEveryValue(*list);
        reader.totals(dia, operador);
    };

    const auto [listText, listNames] = positional(ledger::cashDayListStatement(allOperators));
    // The reader's statement, as CashDayReader prepares it.
    const auto [totalsText, totalsNames] = positional(ledger::cashDayTotalsStatement());
    IStatement* listStmt = bare().prepare(listText.constData());
    BareInput listIn(bare(), listStmt);
    IStatement* totalsStmt = bare().prepare(totalsText.constData());
    BareInput totalsIn(bare(), totalsStmt);
    // Binds by the names positional() collected, in the order of the placeholders. Whatever is
    // neither DIA nor OPER gets the barter kind, so a further parameter in either statement needs
    // its own branch here.
    const auto fill = [&](BareInput& in, const QStringList& names, const QDate& dia) {
        for (unsigned i = 0; i < unsigned(names.size()); ++i) {
            if (names[i] == QLatin1String("DIA"))
                in.set(i, dia);
            else if (names[i] == QLatin1String("OPER"))
                in.set(i, operador);
            else
                in.set(i, ledger::kBarterKind);
        }
    };
    // Starts half the range away (day 912) and takes the same steps, so in any one round the two
    // sides read different days and neither finds its pages just loaded by the other.
    int bareDay = kDays / 2;
    auto bareSide = [&] {
        const QDate dia = kFirstDay.addDays(bareDay = (bareDay + 37) % kDays);
        fill(listIn, listNames, dia);
        // Stops at 5,000 rows, the number given to makeList, so both sides have the same limit.
        bare().fetch(listStmt, listIn.data(), listIn.meta(), 5000);
        fill(totalsIn, totalsNames, dia);
        bare().fetch(totalsStmt, totalsIn.data(), totalsIn.meta());
    };
    const bench::PairMedians p = bench::interleavedMedians(301, ours, bareSide);
    listStmt->free(bare().st());
    totalsStmt->free(bare().st());
    bench::reportRatio(name, p, 1.2);
}

} // namespace

int main(int argc, char** argv)
{
    base::pinSystemTimeZone();
    // Has to come before QApplication, which picks its platform plugin while being constructed;
    // with this one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    world(); // filling the table is not measured
    bare();
    std::printf("%d cash entries over %d days\n", kDays * kPerDay, kDays);
    dayCase(false, "cash book: one operator's day and the day's totals");
    dayCase(true, "cash book: every operator's day and the day's totals");
    return 0;
}
