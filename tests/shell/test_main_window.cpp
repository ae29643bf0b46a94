// The main window: exits, operator switch, menu checks, function keys, the
// toolbar highlight, the daily promotion job and the settings of the first show.

#include "shell_fixture.h"

#include "platform/base/ini_file.h"
#include "platform/base/safe_write.h"
#include "platform/base/user_settings.h"
#include "platform/db/sql_query.h"
#include "platform/ui/mask_edit.h"
#include "shell/background_panel.h"
#include "shell/toolbar.h"
#include "shell/unt_acesso.h"
#include "shell/window_openers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString kLevel = QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!");

// Adds two recorders to the shell fixture: `opened` lists the items whose window was asked for, in
// call order, and `terminated` counts requests to end the program. Both are filled through hooks
// that outlive a single test, so SetUp and TearDown have to stay a matched pair.
class MainWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The hook is assigned through the returned reference, so it is shared by every login
        // form. Counting instead of quitting keeps the test process alive when a test exhausts the
        // login attempts.
        TForm_acesso::terminateApplication() = [this] { ++terminated; };
    }
    void TearDown() override
    {
        // The recording openers capture `this`, so they must go while the fixture still exists. A
        // leftover one would write into a destroyed `opened` and would also enable menu items that
        // the next test expects to find disabled.
        shell::clearOpeners();
        // Replaces the counting lambda, which holds `this`, with one that holds nothing, so a
        // later call cannot reach a dead fixture.
        TForm_acesso::terminateApplication() = [] {};
        ShellTest::TearDown();
    }

    // Every named item opens by appending its name to `opened`.
    void registerRecordingOpeners(const QStringList& handlers)
    {
        // `handler` is captured by value because the opener runs long after the loop reference is
        // gone.
        for (const QString& handler : handlers)
            shell::registerOpener(handler, [this, handler] { opened << handler; });
    }

    // Tests write this file before the window reads it and read it back after a save, so both
    // sides must name the same config.ini in the fixture's folder.
    QString config() const { return QDir(folder.path()).filePath(QStringLiteral("config.ini")); }

    QStringList opened;
    // Stays 0 while a login is merely cancelled; the third wrong password raises it to 1.
    int terminated = 0;
};

// --- exits ----------------------------------------------------------------------

struct MonitRow {
    // One row gathers several log lines, each closed by \r\n, which is why the tests count
    // occurrences or look at the end of the text instead of comparing it whole.
    QString text;
    QDate closedOn;
};

// Reads the log rows of one operator in key order, so rows[0] is the session's first row and
// rows[1] the one created after it. An operator without rows gives an empty vector. The connection
// must be open, so tests that have closed the main window reopen it first.
std::vector<MonitRow> monitRows(db::Connection& conn, int codigo)
{
    db::SqlQuery q(
        conn, QStringLiteral("SELECT RASTREIO_MON, DATAOFF_MON FROM MONIT WHERE CODUSU_MON = :C ORDER BY AUTOCOD_MON"));
    q.setInt(QStringLiteral("C"), codigo);
    q.open();
    std::vector<MonitRow> rows;
    // The stored bytes are read as Latin-1, one byte to one character, so accented log text
    // compares correctly with the QString literals.
    for (; !q.eof(); q.next())
        rows.push_back({QString::fromLatin1(q.field(0).asBytes()), q.field(1).asDate()});
    return rows;
}

// The login line written by GravarMonit opens the row; closing the window has to add its own line
// to that same row and then date it. One row at the end proves that no second one was started.
TEST_F(MainWindowTest, TitleBarCloseLogsOneLineClosesTheRowAndReleasesTheConnection)
{
    const int op = addOperator(QStringLiteral("ANA"), QStringLiteral("a"), 1);
    setActivityLog(true);
    workAs(op, QStringLiteral("ANA"), 1);
    dm->GravarMonit(QStringLiteral("ENTROU NO PROGRAMA"), op);

    form1->show();
    form1->close();

    EXPECT_EQ(dm->Tag, 1);
    EXPECT_FALSE(dm->CONEX.isOpen());
    // Closing the window released the connection, so the check opens it again with the fixture's
    // parameters before it can query anything.
    dm->CONEX.open(database->params());
    const auto rows = monitRows(dm->CONEX, op);
    ASSERT_EQ(rows.size(), 1u);
    // Counting instead of merely searching catches a close that logs its line twice.
    EXPECT_EQ(rows[0].text.count(QStringLiteral("Saiu do Programa")), 1);
    EXPECT_EQ(rows[0].closedOn, QDate::currentDate());
}

TEST_F(MainWindowTest, ToolbarExitClosesTheRowThenTheCloseLineGoesToANewClosedRow)
{
    const int op = addOperator(QStringLiteral("ANA"), QStringLiteral("a"), 1);
    setActivityLog(true);
    workAs(op, QStringLiteral("ANA"), 1);
    dm->GravarMonit(QStringLiteral("ENTROU NO PROGRAMA"), op);
    form1->show();

    // The click goes to the picture's twin, the widget laid over the plain picture when it is
    // highlighted, since that is what a user's mouse is over at that moment.
    QTest::mouseClick(form1->toolbar->picture(QStringLiteral("IMG_SAIR2"))->twin, Qt::LeftButton);

    EXPECT_FALSE(form1->isVisible());
    dm->CONEX.open(database->params());
    const auto rows = monitRows(dm->CONEX, op);
    // Two writers are at work. The toolbar exit logs in capitals and dates the first row; the
    // window close that follows finds no open row and starts another, which it dates too. The
    // case-sensitive searches below tell the two lines apart. ASSERT guards the indexing of
    // rows[0] and rows[1].
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].text.endsWith(QStringLiteral("  SAIU DO PROGRAMA\r\n")));
    EXPECT_EQ(rows[0].closedOn, QDate::currentDate());
    EXPECT_TRUE(rows[1].text.endsWith(QStringLiteral("  Saiu do Programa\r\n")));
    EXPECT_FALSE(rows[1].text.contains(QStringLiteral("SAIU DO PROGRAMA")));
    EXPECT_EQ(rows[1].closedOn, QDate::currentDate());
}

TEST_F(MainWindowTest, ExitWithTheLogOffWritesNothing)
{
    const int op = addOperator(QStringLiteral("ANA"), QStringLiteral("a"), 1);
    setActivityLog(false);
    workAs(op, QStringLiteral("ANA"), 1);
    form1->show();
    // Calls the exit handler directly, without the toolbar. With the log off the connection must
    // still be released, and the empty result after reopening shows that neither the exit nor the
    // close created a row.
    form1->IMG_SAIR2Click();
    EXPECT_FALSE(dm->CONEX.isOpen());
    dm->CONEX.open(database->params());
    EXPECT_TRUE(monitRows(dm->CONEX, op).empty());
}

// --- operator switch --------------------------------------------------------------

TEST_F(MainWindowTest, OperatorSwitchCancelledKeepsTheOperatorAndThreeFailuresEndTheProgram)
{
    addOperator(QStringLiteral("ANA"), QStringLiteral("a"), 2);
    // The current operator has level 4 and the one picked in the dialog has level 2, so a switch
    // that took effect by mistake would show in both the code and the level.
    const int bia = addOperator(QStringLiteral("BIA"), QStringLiteral("b"), 4);
    workAs(bia, QStringLiteral("BIA"), 4);
    // Set after workAs, so the later check shows that a cancelled switch leaves the rights in
    // memory alone as well as the operator's code.
    form1->ac_caixa = 1;

    // The handler has to be in place before the click, because it is what closes the modal dialog
    // that the click opens.
    responder->onModal([](QDialog* d) { d->reject(); });
    form1->img_operador2Click();
    EXPECT_EQ(dm->acao, QStringLiteral("Abertura"));
    EXPECT_EQ(form1->cod_oper, bia);
    EXPECT_EQ(form1->nivel_oper, 4);
    EXPECT_EQ(form1->ac_caixa, 1);
    EXPECT_EQ(terminated, 0);

    responder->onModal([](QDialog* d) {
        auto* login = qobject_cast<TForm_acesso*>(d);
        // Each round selects the name and types the password again, so it does not rely on what
        // the form keeps after a refusal. Even if the earlier text stayed in the field, the longer
        // text would still be wrong.
        for (int i = 0; i < 3; ++i) {
            login->ComboBox1->setCurrentIndex(login->ComboBox1->findText(QStringLiteral("ANA")));
            QTest::keyClicks(login->MaskEdit2, QStringLiteral("errada"));
            QTest::mouseClick(login->btn_acesssar, Qt::LeftButton);
        }
    });
    form1->img_operador2Click();
    // Exactly one request to end the program after three failures. The hook only counts, so
    // control comes back here and the old operator can still be checked.
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(form1->cod_oper, bia);
}

// --- menus ------------------------------------------------------------------------

TEST_F(MainWindowTest, MenuLevelsOpenOrRefuse)
{
    // Levels 1..4: 'o' opens, 'L' level refusal box, 'p' plain notice.
    struct Case {
        const char* handler;
        // One character per level, read at index level - 1. For "ooLL", level 2 reads index 1 and
        // opens, while level 3 reads index 2 and expects the refusal box.
        const char* byLevel;
    };
    // Level 1 is the most powerful: in each row, once a level is refused, the higher numbers are
    // refused too. A new item belongs here with its four letters; its opener is registered from
    // the same table.
    const Case cases[] = {
        {"FORNECEDOR1Click", "oooL"},      {"LOJA1Click", "ooLL"},       {"OPERADORES1Click", "oLLL"},
        {"ORAMENTOS1Click", "oooo"},       {"VENDARPIDA1Click", "oooo"}, {"PosiodoEstoque1Click", "oooo"},
        {"Backup1Click", "oooL"},          {"Restaurao1Click", "ooLL"},  {"OperadorAes1Click", "oopp"},
        {"Resumodecompras1Click", "ooLL"}, {"Eliminar1Click", "oppp"},
    };
    QStringList handlers;
    for (const Case& c : cases)
        handlers << QString::fromLatin1(c.handler);
    // Must come before any trigger(): an item with no opener is disabled, and QAction ignores a
    // trigger while disabled, so each case would fail without reaching its level check.
    registerRecordingOpeners(handlers);

    for (const Case& c : cases) {
        for (int level = 1; level <= 4; ++level) {
            SCOPED_TRACE(std::string(c.handler) + " level " + std::to_string(level));
            // Openings and messages pile up across calls, so both are emptied for each pair of
            // item and level. Otherwise the checks for exactly one entry would count earlier
            // rounds.
            opened.clear();
            responder->clearMessages();
            // Only the level in memory changes; the check reads it at the moment of the trigger,
            // so no new login is needed between rounds.
            form1->nivel_oper = level;
            form1->menuAction(QString::fromLatin1(c.handler))->trigger();
            switch (c.byLevel[level - 1]) {
            case 'o':
                EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.handler)});
                EXPECT_TRUE(responder->messages().empty());
                break;
            case 'L':
                EXPECT_TRUE(opened.isEmpty());
                // ASSERT stops the test here, because lastMessage() below has nothing to return
                // when no box was shown.
                ASSERT_EQ(responder->messages().size(), 1u);
                EXPECT_EQ(responder->lastMessage().text, kLevel);
                EXPECT_EQ(responder->lastMessage().title, QStringLiteral("QUIRANOVA"));
                EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Warning);
                break;
            case 'p':
                EXPECT_TRUE(opened.isEmpty());
                ASSERT_EQ(responder->messages().size(), 1u);
                // The plain notice differs from item to item, so its wording is not fixed here,
                // only that it is not the level text and carries no icon.
                EXPECT_NE(responder->lastMessage().text, kLevel);
                EXPECT_EQ(responder->lastMessage().icon, ui::Icon::None);
                break;
            }
        }
    }
}

TEST_F(MainWindowTest, RightsDecideProductsCashAndColumnItems)
{
    const int semDireitos = addOperator(QStringLiteral("BIA"), QStringLiteral("b"), 1); // level 1: all rights
    // Has no WHERE, so it sets the columns for every operator in the table. It runs before workAs,
    // so the values are in place when the operator starts working.
    db::SqlQuery(dm->CONEX, QStringLiteral("UPDATE OPERADOR SET PERM_ACS_CARTCQ = 0, PAGTO_FUNC = 1")).execute();
    registerRecordingOpeners({QStringLiteral("PRODUTO1Click"), QStringLiteral("C1Click"),
                              QStringLiteral("CONTROLEDECARTES1Click"), QStringLiteral("PAGTOFUNCIONAL1Click")});
    workAs(semDireitos, QStringLiteral("BIA"), 1);

    // The same item is tried with the right at 0 and then at 1. The first call shows the notice
    // and adds nothing to `opened`; the second opens. As the operator has level 1, the refusal can
    // only come from this field.
    form1->ac_cadprod = 0;
    form1->executarItem(QStringLiteral("PRODUTO1Click"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso a Área de Produtos não está sendo permitido em seu Cadastro de operador!"));
    form1->ac_cadprod = 1;
    form1->executarItem(QStringLiteral("PRODUTO1Click"));

    form1->ac_caixa = 0;
    // The cash item is reached by its key here, which shows that the shortcut passes through the
    // same right check as the menu.
    QTest::keyClick(form1.get(), Qt::Key_F3);
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Acesso ao Movimento de Caixa não está sendo permitido em seu Cadastro de operador!"));

    // PERM_ACS_CARTCQ is 0, and that alone refuses a level 1 operator, with the same text as a
    // level refusal. PAGTO_FUNC is 1, so the item after it opens.
    form1->executarItem(QStringLiteral("CONTROLEDECARTES1Click"));
    EXPECT_EQ(responder->lastMessage().text, kLevel);
    form1->executarItem(QStringLiteral("PAGTOFUNCIONAL1Click"));

    // Comparing the whole list also proves that the cash and card items, although registered, did
    // not open.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("PRODUTO1Click"), QStringLiteral("PAGTOFUNCIONAL1Click")}));
}

TEST_F(MainWindowTest, AnItemsCheckCanOpenItsWindowPreparedAnotherWay)
{
    // The spreadsheet import opens the receivables on their second tab after
    // the check of their menu item.
    registerRecordingOpeners({shell::kReceberMovimentoGeral});
    form1->nivel_oper = 4;
    // The first argument names the item whose check applies, the second the opener to run instead
    // of the item's own. Only the second is registered, so the recorded name shows which one was
    // used. Level 4 is refused and level 3 passes.
    form1->executarItem(QStringLiteral("CadastroConsultas1Click"), shell::kReceberMovimentoGeral);
    EXPECT_EQ(responder->lastMessage().text, kLevel);
    EXPECT_TRUE(opened.isEmpty());
    form1->nivel_oper = 3;
    // The result is true when the window was opened; an item with no window gives false.
    EXPECT_TRUE(form1->executarItem(QStringLiteral("CadastroConsultas1Click"), shell::kReceberMovimentoGeral));
    EXPECT_EQ(opened, QStringList{shell::kReceberMovimentoGeral});
}

TEST_F(MainWindowTest, ItemsWithoutAWindowStayDisabledUntilOneIsRegistered)
{
    // The pointer is kept for the whole test: the same action must become enabled when its opener
    // is registered later, without the window being built again.
    QAction* backup = form1->menuAction(QStringLiteral("Backup1Click"));
    ASSERT_NE(backup, nullptr);
    EXPECT_FALSE(backup->isEnabled());
    // The calculator needs no registered opener, so it is enabled from the start.
    EXPECT_TRUE(form1->menuAction(QStringLiteral("CalculadoraContamira1Click"))->isEnabled());
    EXPECT_FALSE(form1->toolbar->picture(QStringLiteral("IMG_RECEBER2"))->twin->isEnabled());
    form1->nivel_oper = 1;
    // Without a window the call returns false and shows no message, even at level 1, so a caller
    // learns of it only from the result.
    EXPECT_FALSE(form1->executarItem(QStringLiteral("Backup1Click")));
    EXPECT_TRUE(responder->messages().empty());

    // Every toolbar picture with no window yet looks off and does not light up.
    form1->show();
    QStringList off;
    // `plain` and `label` may be null, hence the guards. Where they exist they must share the
    // twin's enabled state, or a picture would look usable and do nothing.
    for (const shell::Toolbar::Picture& picture : form1->toolbar->pictures()) {
        const bool on = picture.twin->isEnabled();
        if (!on)
            off << picture.twin->objectName();
        if (picture.plain)
            EXPECT_EQ(picture.plain->isEnabled(), on) << picture.twin->objectName().toStdString();
        if (picture.label)
            EXPECT_EQ(picture.label->isEnabled(), on) << picture.twin->objectName().toStdString();
    }
    // The number of pictures without a window while no opener is registered. It changes when a
    // picture is added to or removed from the toolbar, or when one gets a window of its own; the
    // failure message lists the names found.
    EXPECT_EQ(off.size(), 13) << off.join(u',').toStdString();
    const shell::Toolbar::Picture* receber = form1->toolbar->picture(QStringLiteral("IMG_RECEBER2"));
    // Highlighting a disabled picture is a silent no-op. The same call further down shows the twin
    // once the opener exists.
    form1->toolbar->highlight(*receber);
    EXPECT_FALSE(receber->twin->isVisible());

    // Registering reaches a window that already exists. The receivables picture follows the opener
    // of the CadastroConsultas1Click item, so its twin, plain picture and label all switch on
    // together.
    registerRecordingOpeners({QStringLiteral("Backup1Click"), QStringLiteral("CadastroConsultas1Click")});
    EXPECT_TRUE(backup->isEnabled());
    EXPECT_TRUE(receber->twin->isEnabled());
    EXPECT_TRUE(receber->plain->isEnabled());
    EXPECT_TRUE(receber->label->isEnabled());
    form1->toolbar->highlight(*receber);
    EXPECT_TRUE(receber->twin->isVisible());
}

TEST_F(MainWindowTest, SpecialItemsShowTheirTextsAndLogTheirEntry)
{
    const int op = addOperator(QStringLiteral("ANA"), QStringLiteral("a"), 1);
    setActivityLog(true);
    workAs(op, QStringLiteral("ANA"), 1);
    registerRecordingOpeners({QStringLiteral("ProdutosForadaValidade1Click"), QStringLiteral("ExportarDados1Click")});

    // The opener is registered and the level is 1, so only this setting can hold the item back.
    // Set to 1, the same call opens the window.
    form1->usar_venc = 0;
    form1->executarItem(QStringLiteral("ProdutosForadaValidade1Click"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Essa função de CONTROLE DE VENCIMENTO DE PRODUTOS não está ativa no programa."));
    EXPECT_TRUE(opened.isEmpty());
    form1->usar_venc = 1;
    form1->executarItem(QStringLiteral("ProdutosForadaValidade1Click"));
    EXPECT_EQ(opened.size(), 1);

    form1->executarItem(QStringLiteral("ExportarDados1Click"));
    // The log text already holds whatever came before, so only its end is compared.
    EXPECT_TRUE(activityLog(op).endsWith(QStringLiteral("  ENTROU EM EXPORTAR DADOS\r\n")));

    form1->executarItem(QStringLiteral("Atualizao1Click"));
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Este banco de dados já está atualizado para a versão atual!"));

    // Written after the window was created, which shows that the item reads the stored value when
    // it is clicked and not at start.
    base::UserSettings(QStringLiteral("SOFTWARE\\Control Panel\\QNOVA_F"))
        .writeString(QStringLiteral("VERSÃO"), QStringLiteral("2.2.0.7"));
    form1->executarItem(QStringLiteral("Verltimaverso1Click"));
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Atualização/Correção em uso:2.2.0.7"));
}

TEST_F(MainWindowTest, AFailingWindowLeavesTheMainWindowUsable)
{
    // The exception leaves the opener and must stop inside executarItem, which shows its text as
    // the message. If it escaped, the test would fail at the next line.
    shell::registerOpener(QStringLiteral("ORAMENTOS1Click"), [] { throw std::runtime_error("falhou"); });
    form1->executarItem(QStringLiteral("ORAMENTOS1Click"));
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("falhou"));
    // A database failure reads as the error door words it.
    shell::registerOpener(QStringLiteral("ORAMENTOS1Click"),
                          [this] { db::SqlQuery(dm->CONEX, QStringLiteral("SELECT * FROM NAO_EXISTE")).open(); });
    // The opener registered under the same name has replaced the throwing one. Opening a query on
    // a table that does not exist raises a database error, shown as a general text followed by the
    // details.
    form1->executarItem(QStringLiteral("ORAMENTOS1Click"));
    EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Error);
    EXPECT_EQ(responder->lastMessage().title, QStringLiteral("QUIRANOVA"));
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("\n\nDetalhes: ")))
        << responder->lastMessage().text.toStdString();
    registerRecordingOpeners({QStringLiteral("ORAMENTOS1Click")});
    form1->executarItem(QStringLiteral("ORAMENTOS1Click"));
    // A normal opening after two failures: no state left behind by them blocks the item.
    EXPECT_EQ(opened.size(), 1);
}

// --- function keys and toolbar ------------------------------------------------------

TEST_F(MainWindowTest, FunctionKeysRunTheirItems)
{
    // The order matters: the keys are pressed in this order and the recorded openings are compared
    // with the handlers taken from the same table.
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_F3, "C1Click"},
        {Qt::Key_F4, "CadastroConsultas1Click"},
        {Qt::Key_F5, "CadastroConsulta1Click"},
        {Qt::Key_F6, "CLIENTE1Click"},
        {Qt::Key_F7, "Disponibilidadepreos1Click"},
        {Qt::Key_F8, "DBaixa1Click"},
        {Qt::Key_F9, "DBaixa2Click"},
        {Qt::Key_F10, "VENDARPIDA1Click"},
        {Qt::Key_F11, "Resumodevendas1Click"},
        {Qt::Key_F12, "Resumodecompras1Click"},
    };
    QStringList handlers;
    for (const auto& [key, handler] : keys)
        handlers << QString::fromLatin1(handler);
    registerRecordingOpeners(handlers);
    // Level 1 and the cash right let every item pass its check, so a missing entry in `opened`
    // points to the key and not to a refusal.
    form1->nivel_oper = 1;
    form1->ac_caixa = 1;
    form1->show();
    for (const auto& [key, handler] : keys)
        QTest::keyClick(form1.get(), key);
    // Compares the whole list, so a key that runs nothing, runs twice or runs another key's item
    // fails.
    EXPECT_EQ(opened, handlers);

    // Ctrl+F8 is the calculator only (missing here, so its notice).
    opened.clear();
    // DBaixa1Click, the item of plain F8, is still registered, so an empty `opened` proves that
    // the modifier keeps it from running as well.
    QTest::keyClick(form1.get(), Qt::Key_F8, Qt::ControlModifier);
    EXPECT_TRUE(opened.isEmpty());
    // Messages are not cleared after the loop, so a count of one also shows that none of the ten
    // keys before raised a box.
    EXPECT_EQ(responder->messages().size(), 1u);
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Falha na localização do arquivo executável")));
}

TEST_F(MainWindowTest, MovingAcrossThePanelHidesTheFirstHighlightBeforeTheNext)
{
    // A picture without an opener is disabled and does not light up, so the pictures moved over
    // need theirs registered first.
    registerRecordingOpeners(
        {QStringLiteral("VENDARPIDA1Click"), QStringLiteral("COMPRAS1Click"), QStringLiteral("C1Click")});
    form1->show();
    shell::Toolbar& bar = *form1->toolbar;
    // Sends the move straight to the given widget. sendEvent returns only after delivery, so the
    // highlight can be checked on the next line, and the real mouse is not involved.
    const auto move = [](QWidget* w) {
        QMouseEvent event(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    };
    const auto* vendas = bar.picture(QStringLiteral("IMG_VENDASR"));
    const auto* compras = bar.picture(QStringLiteral("IMG_COMPRAS"));
    const auto* caixa = bar.picture(QStringLiteral("img_caixa"));

    move(vendas->plain);
    EXPECT_TRUE(vendas->twin->isVisible());
    // The twin lies exactly over the plain picture, so once shown it is the twin that receives the
    // next moves. That is why a move over the twin must not end the highlight.
    EXPECT_EQ(vendas->twin->pos(), vendas->plain->pos());
    EXPECT_EQ(vendas->label->palette().color(QPalette::WindowText), QColor(Qt::white));
    move(vendas->twin);
    EXPECT_TRUE(vendas->twin->isVisible()) << "over the twin the highlight stays";

    // Reaching the panel itself, between two pictures, ends the highlight and turns the label from
    // white back to light gray.
    move(bar.Panel4);
    EXPECT_FALSE(vendas->twin->isVisible());
    EXPECT_EQ(vendas->label->palette().color(QPalette::WindowText), QColor(Qt::lightGray));
    move(compras->plain);
    EXPECT_TRUE(compras->twin->isVisible());

    move(caixa->plain);
    EXPECT_TRUE(caixa->twin->isVisible());
    // The background ends the cash highlight but not the one on the purchases picture, which stays
    // lit until the mouse moves over its own panel.
    move(form1->IMG_FUNDO);
    EXPECT_FALSE(caixa->twin->isVisible()) << "outside the panels Panel1's highlights go";
    EXPECT_TRUE(compras->twin->isVisible());
}

TEST_F(MainWindowTest, AClickOnTheToolbarPanelShowsTheHourglassUntilTheMouseIsOverTheBackground)
{
    form1->show();
    QTest::mouseClick(form1->toolbar->Panel4, Qt::LeftButton, Qt::NoModifier, QPoint(2, 70));
    // ASSERT because the next line uses the pointer, which is null while no override cursor is
    // set.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt keeps override cursors on a stack and each one needs its own restore. If this click
    // pushed another, the single move below would take off one and leave the hourglass showing.
    QTest::mouseClick(form1->toolbar->Panel4, Qt::LeftButton, Qt::NoModifier, QPoint(2, 70));

    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), form1->IMG_FUNDO->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form1->IMG_FUNDO, &move);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a second click must not stack a second hourglass";
}

// --- creation and first show --------------------------------------------------------

TEST_F(MainWindowTest, PromotionJobRunsOncePerDay)
{
    // Both promotions ran out yesterday, so the job would clear them whenever it runs. The :ONTEM
    // parameter appears twice in the statement and is set once.
    db::SqlQuery insert(
        dm->CONEX,
        QStringLiteral(
            "INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, PROMOCAO, VALIDADE_PROMO, PROMOCAOAT, VALIDADEAT_PROMO)"
            " VALUES (1, 'A', 9.5, :ONTEM, 8.5, :ONTEM)"));
    insert.setDate(QStringLiteral("ONTEM"), QDate::currentDate().addDays(-1));
    insert.execute();
    // Gives whether each price is null: (false, false) means both promotions still stand, (true,
    // true) that the job cleared them.
    const auto promotions = [this] {
        db::SqlQuery q(dm->CONEX, QStringLiteral("SELECT PROMOCAO, PROMOCAOAT FROM PRODUTOS WHERE COD_PROD = 1"));
        q.open();
        return std::pair(q.field(0).isNull(), q.field(1).isNull());
    };
    base::UserSettings settings(QStringLiteral("SOFTWARE\\Control Panel\\QNOVA_F"));
    // The fixture's window was the first start: it only noted the date.
    EXPECT_EQ(settings.readString(QStringLiteral("CHQ_PROMO")),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(promotions(), std::pair(false, false));

    // Creating the window is enough to start the job; it is not shown. CHQ_PROMO already holds
    // today's date, so the expired prices are left alone.
    TForm1 sameDay;
    EXPECT_EQ(promotions(), std::pair(false, false));

    // Puts the noted date back one day, in the dd/MM/yyyy form the window itself writes, so that
    // the next window takes this as a new day.
    settings.writeString(QStringLiteral("CHQ_PROMO"),
                         QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    TForm1 nextDay;
    EXPECT_EQ(promotions(), std::pair(true, true));
    EXPECT_EQ(settings.readString(QStringLiteral("CHQ_PROMO")),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(MainWindowTest, FirstShowReadsSettingsCompanyAndTheFirst25Cards)
{
    // All settings are written before show(), because the window reads them during its first show.
    base::IniFile ini(config());
    ini.writeString(QStringLiteral("IMPRESSAO"), QStringLiteral("LIMITE_SUP"), QStringLiteral("7"));
    // Not a number, so it must be read as 0 without stopping the settings after it.
    ini.writeString(QStringLiteral("IMPRESSAO"), QStringLiteral("TAM_FONTE"), QStringLiteral("x"));
    ini.writeString(QStringLiteral("EXTRA"), QStringLiteral("TIPOVCHEQUE"), QStringLiteral("A VISTA"));
    ini.writeString(QStringLiteral("EXTRAII"), QStringLiteral("MON"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("BANCO"), QStringLiteral("SERVIDOR"), QStringLiteral("SRV"));
    // A printer name that is not expected to be installed: the stored default is then dropped and
    // impr_padrao becomes "0".
    ini.writeString(QStringLiteral("IMPRESSORA"), QStringLiteral("PADRAO"), QStringLiteral("Removida"));
    db::SqlQuery(
        dm->CONEX,
        QStringLiteral(
            "UPDATE EMPRESA SET NOME_FANT_EMP = 'LOJA BOA', NOME_RAZAO_EMP = 'LOJA BOA LTDA', CIDADE_EMP = 'CAMPINAS',"
            " UF_EMP = 'SP', TIPO_JUR = 1, TX_JUROS = 2.5"))
        .execute();
    db::SqlQuery card(dm->CONEX, QStringLiteral("INSERT INTO CARTOES (AUTCOD_CART, NOME_CART) VALUES (:C, :N)"));
    // Five cards more than the window's table takes. Reading must stop at 25, since a 26th would
    // be written past the last place, cartoes[24].
    for (int i = 1; i <= 30; ++i) {
        card.setInt(QStringLiteral("C"), i);
        card.setString(QStringLiteral("N"), QStringLiteral("CARTAO %1").arg(i));
        card.execute();
    }
    form1->nome_oper = QStringLiteral("ANA");
    form1->usar_venc = 9; // after the card table in the field list: must be read, not clobbered
    form1->show();

    EXPECT_EQ(form1->limite_sup, 7);
    EXPECT_EQ(form1->tam_fonte, 0);
    EXPECT_EQ(form1->tipovcheque, QStringLiteral("A VISTA"));
    // Nothing above writes a card setting, so this is the value used when the key is missing,
    // unlike the cheque setting, which was stored as A VISTA.
    EXPECT_EQ(form1->tipovcartao, QStringLiteral("A PRAZO"));
    EXPECT_EQ(form1->monitora, 1);
    EXPECT_EQ(form1->venda_completa, 1);
    EXPECT_EQ(form1->usar_venc, 0);
    // The server name is wrapped as a network path: SRV becomes two backslashes, SRV and one
    // closing backslash.
    EXPECT_EQ(form1->caminho_servidor, QStringLiteral("\\\\SRV\\"));
    EXPECT_EQ(form1->impr_padrao, QStringLiteral("0"));
    EXPECT_EQ(form1->cidade_uf_emp, QStringLiteral("CAMPINAS/SP"));
    EXPECT_EQ(form1->tipo_jur, 1);
    EXPECT_DOUBLE_EQ(form1->tx_juros, 2.5);
    EXPECT_EQ(form1->LBL_EMPRESA->text(), QStringLiteral("LOJA BOA"));
    EXPECT_EQ(form1->LBL_NOMERAZAO->text(), QStringLiteral("LOJA BOA LTDA"));
    EXPECT_EQ(form1->statusPanelText(0), QStringLiteral("SISTEMA Comercial"));
    EXPECT_EQ(form1->statusPanelText(3), QStringLiteral("Usuário: ANA"));
    EXPECT_TRUE(form1->statusPanelText(1).startsWith(QStringLiteral("Data: ")));
    EXPECT_EQ(form1->cartoes[0].codigo, QStringLiteral("1"));
    EXPECT_EQ(form1->cartoes[24].nome, QStringLiteral("CARTAO 25"));
}

TEST_F(MainWindowTest, BackgroundPanelSavesThePictureAndItsStretching)
{
    base::IniFile ini(config());
    ini.writeString(QStringLiteral("IMAGEM"), QStringLiteral("PLANO_F"), QStringLiteral("antiga.jpg"));
    // Opens the background window and runs `act` on its panel while it is open. `act` can be
    // captured by reference because the handler runs before rocarImagemdeFundo1Click returns. The
    // visibility check comes after `act`, so each `act` must end with a button that closes the
    // window.
    const auto runPanel = [this](const std::function<void(shell::BackgroundPanel&)>& act) {
        responder->onModal([&act](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("QUIRANOVA - Troca de Plano de Fundo"));
            act(*d->findChild<shell::BackgroundPanel*>());
            EXPECT_FALSE(d->isVisible()) << "Salvar and Cancelar close the window";
        });
        form1->rocarImagemdeFundo1Click();
    };

    // Without a chosen file only the stretching changes.
    runPanel([](shell::BackgroundPanel& p) {
        p.CheckBox1->setChecked(true);
        p.BitBtn2->click();
    });
    // The old path must survive a save that chose no file; an empty path written here would lose
    // the user's picture.
    EXPECT_EQ(ini.readString(QStringLiteral("IMAGEM"), QStringLiteral("PLANO_F")), QStringLiteral("antiga.jpg"));
    EXPECT_EQ(ini.readString(QStringLiteral("IMAGEM"), QStringLiteral("PLANO_IMG.EXT")), QStringLiteral("1"));
    EXPECT_TRUE(form1->IMG_FUNDO->hasScaledContents());
    // antiga.jpg does not exist in the folder, so there is no picture to show, yet the stretching
    // is applied to the label all the same.
    EXPECT_TRUE(form1->IMG_FUNDO->pixmap().isNull());

    const QString picture = QDir(folder.path()).filePath(QStringLiteral("fundo.png"));
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    // Queues the answer for the file dialog that BitBtn1 opens, so it has to be set before the
    // panel runs.
    responder->files({picture});
    runPanel([](shell::BackgroundPanel& p) {
        EXPECT_FALSE(p.CheckBox1->isChecked()) << "no saved picture: nothing loaded";
        p.BitBtn1->click();
        // There are two previews and the box chooses between them: unticked, the picture goes to
        // IMG_FUNDO2 and IMG_FUNDO stays empty.
        EXPECT_FALSE(p.IMG_FUNDO2->pixmap().isNull());
        EXPECT_TRUE(p.IMG_FUNDO->pixmap().isNull());
        p.BitBtn2->click();
    });
    EXPECT_EQ(ini.readString(QStringLiteral("IMAGEM"), QStringLiteral("PLANO_F")), picture);
    EXPECT_EQ(ini.readString(QStringLiteral("IMAGEM"), QStringLiteral("PLANO_IMG.EXT")), QStringLiteral("0"));
    // The main window takes the new picture at once, in its own 8 by 6 size, because stretching
    // was saved as 0.
    EXPECT_EQ(form1->IMG_FUNDO->pixmap().size(), QSize(8, 6));
    EXPECT_FALSE(form1->IMG_FUNDO->hasScaledContents());

    // Cancel writes nothing; the saved picture shows in the plain preview.
    runPanel([](shell::BackgroundPanel& p) {
        EXPECT_FALSE(p.IMG_FUNDO2->pixmap().isNull());
        // Ticked and then cancelled: the file must still say 0, so a change in the panel reaches
        // config.ini only through the save button.
        p.CheckBox1->setChecked(true);
        p.BitBtn3->click();
    });
    EXPECT_EQ(ini.readString(QStringLiteral("IMAGEM"), QStringLiteral("PLANO_IMG.EXT")), QStringLiteral("0"));

    // A config.ini that cannot be written is reported.
    {
        // Writes to the folder fail for as long as this object lives. The inner block ends the
        // fault before the file is read back below.
        const base::ScopedWriteFault full(folder.path());
        runPanel([](shell::BackgroundPanel& p) {
            p.CheckBox1->setChecked(true);
            p.BitBtn2->click();
        });
    }
    EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Error);
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Não foi possível gravar o plano de fundo")));
    // The failed save tried to store 1; the old 0 is still there, so a write error does not damage
    // the existing settings.
    EXPECT_EQ(ini.readString(QStringLiteral("IMAGEM"), QStringLiteral("PLANO_IMG.EXT")), QStringLiteral("0"));
}

} // namespace
