// The product search over 100,000 products: what the window does to show its
// first screen (the list's first rows and the count for "Total de Itens:")
// against the same two statements on the bare Firebird client, kept prepared
// as the window keeps them, reading as many rows and decoding every column
// into Qt types. Medians of interleaved pairs. Goal: within 1.2x.

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/script.h"
#include "registers/products/product_search_sql.h"
#include "registers/products/unt_consprod.h"
#include "shell/search_rows.h"
#include "support/bare_search.h"
#include "support/project_database.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kProducts = 100000;

struct World {
    std::unique_ptr<qn::test::TempDatabase> database = qn::test::projectDatabase();
    TDM dm;
    World()
    {
        DM = &dm;
        dm.CONEX.open(database->params());
        db::executeScript(dm.CONEX,
                          QStringLiteral(R"(
            INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR, NOME_FAN) VALUES (1, 'DISTRIBUIDORA CENTRAL', 'CENTRAL');
            SET TERM ^ ;
            EXECUTE BLOCK AS DECLARE I INTEGER = 0;
            BEGIN WHILE (I < %1) DO BEGIN
              INSERT INTO PRODUTOS (NOME_PROD, CODFOR_PROD, REF_PROD, ESTOQ_PROD, PV_PRAZO_PROD, PV_VISTA_PROD,
                CUST_PROD)
              VALUES ('PRODUTO ' || LPAD(:I, 6, '0') || ' AÇÚCAR D''ÁGUA', 1, 'R' || :I, MOD(:I, 50),
                10 + MOD(:I, 7), 9 + MOD(:I, 7), 5);
              I = I + 1;
            END END^
            SET TERM ; ^
        )")
                              .arg(kProducts));
    }
};

World& world()
{
    static World w;
    return w;
}

bench::Bare& bare()
{
    static bench::Bare b(world().database->params());
    return b;
}

// `search` runs the window's search; the bare side asks for a screen of rows
// as the window does (fewer matches: it reads to the end, as the window must
// to know there are no more) and counts with the same statement.
// The cases whose name holds this text (the first argument); every case without one.
QString only;

void searchCase(const char* name, TForm_consprod& form, const std::function<void()>& search,
                const product_search::Statement& statement, const QString& pattern, int runs)
{
    if (!QString::fromUtf8(name).contains(only))
        return;
    search();
    const int rows = shell::search::kScreenRows;
    bench::BareSearch bareSearch(bare(), statement.select, statement.count);
    if (bareSearch.run(pattern, rows) != form.LBL_TOTAL->text().toLongLong())
        std::fprintf(stderr, "%s: the counts differ\n", name);
    const bench::PairMedians p = bareSearch.medians(
        runs, search, [&] { form.CDS_PESQPROD->close(); }, pattern, rows);
    bench::reportRatio(name, p, 1.2);
    search(); // what the last run read
    std::printf("  %d rows read of %s\n", form.CDS_PESQPROD->rowCount(), qPrintable(form.LBL_TOTAL->text()));
}

void typedCase(const char* name, TForm_consprod& form, const QString& typed, int runs)
{
    form.Edit1->blockSignals(true);
    form.Edit1->setText(typed);
    form.Edit1->blockSignals(false);
    searchCase(
        name, form, [&] { form.Edit1Change(); }, product_search::typedSearch(product_search::Mode::Name),
        typed.toUpper(), runs);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        only = QString::fromLocal8Bit(argv[1]);
    world(); // filling the table is not measured
    bare();
    std::printf("%d products; first screen of the product search (list and count)\n", kProducts);
    TForm_consprod form;
    typedCase("name: every product matches", form, QStringLiteral("produto"), 41);
    typedCase("name: a tenth matches", form, QStringLiteral("produto 01"), 101);
    typedCase("name: ten match", form, QStringLiteral("produto 01234"), 301);
    searchCase(
        "\"Mostrar Todos\" (F10): every product", form, [&] { form.PesquisarClick(); }, product_search::showAll(), {},
        21);
    return 0;
}
