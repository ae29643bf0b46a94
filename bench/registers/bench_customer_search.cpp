// The general search over 100,000 customers: what the window does to show its
// first screen (the list's first rows and the count for "Total..:") against
// the same two statements on the bare Firebird client, kept prepared as the
// window keeps them, reading as many rows and decoding every column into Qt
// types. Medians of interleaved pairs. Goal: within 1.2x.

#include "customer_world.h"
#include "platform/db/client_dataset.h"
#include "shell/pick_protocol.h"
#include "shell/search_engine.h"
#include "shell/search_rows.h"
#include "shell/session.h"
#include "shell/unt_pesquisa.h"
#include "support/bare_search.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdio>
#include <functional>

namespace {

using shell::search::Match;
using shell::search::Subject;

bench::Bare& bare()
{
    return bench::customerWorld().bare();
}

// `search` runs the window's search; the bare side asks for a screen of rows
// as the window does (fewer matches: it reads to the end, as the window must
// to know there are no more) and counts with the same statement.
// The cases whose name holds this text (the first argument); every case without one.
QString only;

void searchCase(const char* name, TForm_pesquisa& form, const std::function<void()>& search,
                const shell::search::Statement& statement, int runs)
{
    if (!QString::fromUtf8(name).contains(only))
        return;
    search();
    const int rows = shell::search::kScreenRows;
    bench::BareSearch bareSearch(bare(), statement.select, statement.count);
    if (bareSearch.run(statement.pattern, rows) != form.LBL_TOTAL->text().toLongLong())
        std::fprintf(stderr, "%s: the counts differ\n", name);
    const bench::PairMedians p = bareSearch.medians(
        runs, search, [] { DM->CDS_PESQG->close(); }, statement.pattern, rows);
    bench::reportRatio(name, p, 1.2);
    search(); // what the last run read
    std::printf("  %d rows read of %s\n", DM->CDS_PESQG->rowCount(), qPrintable(form.LBL_TOTAL->text()));
}

void typedCase(const char* name, TForm_pesquisa& form, int entry, Match match, const QString& typed, int runs)
{
    form.ComboBox2->setCurrentIndex(entry);
    form.ComboBox2Select();
    (match == Match::Anywhere ? form.RadioButton2 : form.RadioButton1)->setChecked(true);
    form.Edit1->blockSignals(true);
    form.Edit1->setText(typed);
    form.Edit1->blockSignals(false);
    searchCase(
        name, form, [&] { form.Edit1Change(); },
        shell::search::incrementalSearch(Subject::Customers, form.campoPesquisa(), match, typed), runs);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        only = QString::fromLocal8Bit(argv[1]);
    bench::customerWorld(); // filling the table is not measured
    bare();
    shell::session().pesq_tabela = shell::pick::kind::CLIENTES;
    std::printf("%d customers; first screen of the general search (list and count)\n", bench::kCustomers);
    TForm_pesquisa form;
    typedCase("name begins: every customer matches", form, 0, Match::Beginning, QStringLiteral("cliente"), 41);
    typedCase("name begins: a ninth matches", form, 0, Match::Beginning, QStringLiteral("cliente 1"), 101);
    typedCase("name begins: eleven match", form, 0, Match::Beginning, QStringLiteral("cliente 9999"), 301);
    typedCase("name contains: a ninth matches", form, 0, Match::Anywhere, QStringLiteral("E 5"), 41);
    typedCase("city begins: a seventh matches", form, 4, Match::Beginning, QStringLiteral("sao"), 41);
    searchCase(
        "\"Mostrar Todos\": every customer", form, [&] { form.PesquisarClick(); },
        shell::search::showAll(Subject::Customers), 21);
    return 0;
}
