// The helpers of the main window: interest, rounding, the database folder,
// printer positions, the rights test, help, the
// calculator and the free receipt.

#include "shell_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "shell/calcula_juros.h"
#include "shell/help_window.h"
#include "shell/pasta_banco.h"
#include "shell/printer_positions.h"
#include "shell/recibo_panel.h"
#include "support/running_program.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Checks the small helpers behind the main window. Date arithmetic, rounding, the database folder
// and printer positions are called directly as pure functions; interest, rights, help and the
// receipt go through form1, because they lean on its fields, the test database or the temporary
// program folder. Dialogs never wait for a user: the responder records messages and can look into
// a modal window while it is open. The dates built here carry a time of day, so the interest tests
// also show that 15:30 does not disturb the day count.
QDateTime at(int d, int m, int y)
{
    return QDateTime(QDate(y, m, d), QTime(15, 30));
}

// The delay is split into whole months and leftover days, and the leftover part borrows a fixed
// length for the month it starts in. These pairs pin the month ends, where plain day subtraction
// gives another result.
TEST(CalculaJuros, MonthsAndDaysOfTheDelay)
{
    struct Case {
        QDate due, ref;
        int months, days;
    };
    // From 10 January two months reach 10 March, and 15 days remain. From 31 January the month is
    // complete on 29 February, as there is no 31st. From 20 January one month reaches 20 February;
    // 10 days to a 30th and 10 in March make 20, where the calendar has 18.
    const Case cases[] = {
        {QDate(2024, 1, 10), QDate(2024, 3, 25), 2, 15},  {QDate(2024, 1, 31), QDate(2024, 2, 29), 1, 0},
        {QDate(2023, 12, 20), QDate(2024, 1, 10), 0, 21}, // December counts 31
        {QDate(2023, 1, 20), QDate(2023, 3, 10), 1, 20}, // February counts 30
        {QDate(2023, 11, 30), QDate(2024, 2, 28), 3, 0},  {QDate(2022, 5, 5), QDate(2024, 5, 5), 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.due.toString(Qt::ISODate).toStdString() + " -> " + c.ref.toString(Qt::ISODate).toStdString());
        const shell::PrazoAtraso prazo = shell::prazoAtraso(c.due, c.ref);
        EXPECT_EQ(prazo.meses, c.months);
        EXPECT_EQ(prazo.dias, c.days);
    }
}

class HelpersTest : public ShellTest {};

// Both modes use the same delay of 2 months and 15 days, that is 2.5 months at 3 percent on 100.
TEST_F(HelpersTest, CalculaJurosSimpleAndCompoundThroughTheMainWindow)
{
    form1->tipo_jur = 1;
    // Simple interest: 100 x 0.03 x 2.5 = 7.5. The result is the interest alone, without the
    // principal.
    EXPECT_NEAR(form1->CalculaJuros(at(10, 1, 2024), at(25, 3, 2024), 3, 100), 7.5, 1e-9);
    form1->tipo_jur = 0;
    // Whole months compound and the remaining days are charged linearly on top: 1.03 x 1.03 =
    // 1.0609, times 1 + 0.03 x 15/30 = 1.015, gives 1.0768135. Raising 1.03 to the power 2.5 would
    // give about 7.67 and fail here.
    EXPECT_NEAR(form1->CalculaJuros(at(10, 1, 2024), at(25, 3, 2024), 3, 100), 7.68135, 1e-9);
    EXPECT_EQ(form1->CalculaJuros(at(25, 3, 2024), at(25, 3, 2024), 3, 100), 0);
    // A due date after the reference date yields zero, not negative interest, so paying early
    // earns no discount from this function.
    EXPECT_EQ(form1->CalculaJuros(at(26, 3, 2024), at(25, 3, 2024), 3, 100), 0);
}

// The first argument is the number of decimals. A double holds 1.005 as slightly less than that,
// so multiplying by 100 and rounding would give 1.00; the expected 1.01 needs the decimal value to
// be honoured. The 0.5 case rules out rounding half to even, which would give 0.
TEST(ArredondaPorDecimal, HalfAwayFromZero)
{
    EXPECT_DOUBLE_EQ(TForm1::ArredondaPorDecimal(2, 2.675), 2.68);
    EXPECT_DOUBLE_EQ(TForm1::ArredondaPorDecimal(2, -2.675), -2.68);
    EXPECT_DOUBLE_EQ(TForm1::ArredondaPorDecimal(2, 1.005), 1.01);
    EXPECT_DOUBLE_EQ(TForm1::ArredondaPorDecimal(0, 0.5), 1);
}

TEST(PastaBanco, FolderOfTheDatabaseFile)
{
    struct Case {
        const char* database;
        const char* server;
        const char* folder;
    };
    // With an empty server the folder keeps its final separator; with a server it comes back
    // without one, so callers must handle both forms. The server argument is written with
    // backslashes even where the database path uses the "SERVIDOR:" form.
    const Case cases[] = {
        {"C:\\LOJA\\DADOS\\CONTROLE.FDB", "", "C:\\LOJA\\DADOS\\"},
        {"C:\\CONTAS\\DADOS\\CONTROLE.FDB", "", "C:\\CONTAS\\DADOS\\"}, // not cut at the first \CONT
        {"/srv/loja/DADOS/CONTROLE.FDB", "", "/srv/loja/DADOS/"},
        {"\\\\SRV\\C:\\LOJA\\DADOS\\CONTROLE.FDB", "\\\\SRV\\", "C:\\LOJA\\DADOS"},
        {"\\\\SERVIDOR\\C:\\LOJA\\DADOS\\CONTROLE.FDB", "\\\\SERVIDOR\\", "C:\\LOJA\\DADOS"},
        {"SERVIDOR:/srv/loja/DADOS/CONTROLE.FDB", "\\\\SERVIDOR\\", "/srv/loja/DADOS"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::pastaBanco(QString::fromLatin1(c.database), QString::fromLatin1(c.server)),
                  QString::fromLatin1(c.folder))
            << c.database;
}

TEST(PrinterPositions, ByNameWithTheDefaultAsFallback)
{
    // Positions are zero-based indexes into this list, returned as text. The names passed next
    // stand in the order default, COMPROVANTE, CARNE, report.
    const QStringList printers = {QStringLiteral("Laser"), QStringLiteral("Termica"), QStringLiteral("Matricial")};
    // PADRAO names a removed printer: "0"; COMPROVANTE still found; CARNE missing takes the default.
    shell::PrinterPositions p = shell::resolvePrinterPositions(
        printers, {QStringLiteral("Removida"), QStringLiteral("Termica"), QStringLiteral("Outra"), QString()});
    EXPECT_EQ(p.padrao, QStringLiteral("0"));
    EXPECT_EQ(p.comprovante, QStringLiteral("1"));
    EXPECT_EQ(p.carne, QStringLiteral("0"));
    // Here the default sits at position 2, so an empty CARNE giving "2" proves the fallback; in
    // the case before, "0" could also have meant plain failure. "Laser" giving "0" is a real
    // match.
    p = shell::resolvePrinterPositions(printers,
                                       {QStringLiteral("Matricial"), QString(), QString(), QStringLiteral("Laser")});
    EXPECT_EQ(p.padrao, QStringLiteral("2"));
    EXPECT_EQ(p.carne, QStringLiteral("2"));
    EXPECT_EQ(p.relatorio, QStringLiteral("0"));
    // With no printers installed every lookup misses, the default included, and "0" is the last
    // resort.
    p = shell::resolvePrinterPositions({}, {QStringLiteral("Laser"), QStringLiteral("Laser"), {}, {}});
    EXPECT_EQ(p.comprovante, QStringLiteral("0"));
}

TEST_F(HelpersTest, TemPermissaoReadsOnlyRightColumns)
{
    const int op = addOperator(QStringLiteral("ANA"), QStringLiteral("a"), 1); // every right 1
    // No WHERE clause is needed, as the check is for one denied column beside a granted one in the
    // same row.
    db::SqlQuery(dm->CONEX, QStringLiteral("UPDATE OPERADOR SET PAGTO_FUNC = 0")).execute();
    const QString code = QString::number(op);
    EXPECT_TRUE(form1->TemPermissao(QStringLiteral("PERM_ACS_CARTCQ"), code));
    EXPECT_FALSE(form1->TemPermissao(QStringLiteral("PAGTO_FUNC"), code));
    // An operator code with no row grants nothing, even for a column that is a right.
    EXPECT_FALSE(form1->TemPermissao(QStringLiteral("PERM_ACS_CARTCQ"), QStringLiteral("999")));
    // NIVEL is 1 but is no right; nor is anything that would change the statement.
    EXPECT_FALSE(form1->TemPermissao(QStringLiteral("NIVEL"), code));
    // Placed in a SELECT as it stands, this text would yield 1 and comment out the rest, so a true
    // result would mean the name was not matched against the known rights.
    EXPECT_FALSE(form1->TemPermissao(QStringLiteral("1 AS X FROM RDB$DATABASE --"), code));
}

TEST_F(HelpersTest, HelpFileAndCalculatorReportWhatIsMissing)
{
    // The program shows its manual itself: without it, the missing file is named.
    QStringList opened;
    // Modal windows close before AbrirAjuda returns, so the page shown has to be noted while the
    // window is up.
    responder->onEveryModal([&opened](QDialog* shown) {
        if (auto* help = qobject_cast<shell::HelpWindow*>(shown))
            opened << help->currentPage();
    });
    form1->AbrirAjuda();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("O manual de ajuda não foi encontrado: falta o arquivo ")));
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("index.html")));
    EXPECT_TRUE(opened.isEmpty());

    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ajuda")));
    QFile help(QDir(folder.path()).filePath(QStringLiteral("ajuda/index.html")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("<html><head><title>Manual</title></head><body>Manual</body></html>");
    help.close();
    // The message from the first attempt would otherwise make the empty check below fail.
    responder->clearMessages();
    form1->AbrirAjuda();
    EXPECT_TRUE(responder->messages().empty());
    EXPECT_EQ(opened, QStringList{QStringLiteral("index.html")});
    // The handler holds a reference to the local list, so it is removed before the test ends.
    responder->onEveryModal(nullptr);

    // The calculator starts from the program folder, once per Ctrl+F8.
    const QString marker = QDir(folder.path()).filePath(QStringLiteral("started"));
    QFile script(QDir(folder.path()).filePath(QStringLiteral("Numerilo")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$#\" >> '%1'\n").arg(marker).toUtf8());
    script.close();
    // Without the execute permission the file could not be started as a program.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    form1->show();
    QTest::keyClick(form1.get(), Qt::Key_F8, Qt::ControlModifier);
    // Every start happens during the key press: once no copy of the script
    // runs any more, each one has written its line.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(marker) && !qn::test::runningProgram(script.fileName()); }, 10000));
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), QByteArray("0\n")) << "started once, without arguments";
}

TEST_F(HelpersTest, AbrirReciboFillsThePanel)
{
    QWidget panel;
    QLabel loja;
    QComboBox correspondentes;
    QLineEdit local;
    ui::DateEdit data;
    // The panel struct only points at widgets, which live on this test's stack and must outlast
    // both calls.
    shell::ReciboPanel recibo{&panel, &loja, &correspondentes, &local, &data};
    form1->LBL_EMPRESA->setText(QStringLiteral("LOJA BOA"));
    form1->cidade_uf_emp = QStringLiteral("CAMPINAS/SP");

    // The first call has no correspondent file: it reports that, yet still fills shop, place and
    // date.
    form1->AbrirRecibo(recibo);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Não foi possível encontrar o arquivo \"Rec.ini\" na sub-pasta \\dados na Pasta de "
                             "Instalação do QUIRANOVANão será possível carregar os dados de Correspendente do campo"));
    EXPECT_EQ(loja.text(), QStringLiteral("LOJA BOA"));
    EXPECT_EQ(local.text(), QStringLiteral("CAMPINAS/SP"));
    EXPECT_EQ(data.date(), QDate::currentDate());

    QDir(folder.path()).mkpath(QStringLiteral("DADOS"));
    QFile rec(QDir(folder.path()).filePath(QStringLiteral("DADOS/REC.INI")));
    ASSERT_TRUE(rec.open(QIODevice::WriteOnly));
    // The byte C9 is É in Latin-1 and invalid as UTF-8 here, so the file must be read as
    // single-byte text. The final line break must not add an empty third entry.
    rec.write("JOS\xC9 DA SILVA\r\nMARIA\r\n");
    rec.close();
    responder->clearMessages();
    form1->AbrirRecibo(recibo);
    EXPECT_TRUE(responder->messages().empty());
    ASSERT_EQ(correspondentes.count(), 2);
    EXPECT_EQ(correspondentes.itemText(0), QStringLiteral("JOSÉ DA SILVA"));
}

} // namespace
