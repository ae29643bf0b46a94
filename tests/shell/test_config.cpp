// The configuration window: first start, database location, connection test,
// receipts, printers, extras and the end-of-program rule on closing.

#include "shell_fixture.h"

#include "data/config_ini.h"
#include "platform/base/ini_file.h"
#include "platform/base/safe_write.h"
#include "platform/base/secrets.h"
#include "platform/base/user_settings.h"
#include "platform/db/connection.h"
#include "platform/report/printing.h"
#include "shell/config_openers.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/unt_configsis.h"
#include "shell/window_openers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// Compared letter by letter: the extras save ends in a small "sucesso", so this constant cannot
// serve for it.
const QString kSaved = QStringLiteral("Configuração Salva com Sucesso!");
// The message shown on closing when there is no database to go on with. The tests expect it
// together with a rise in the ended count.
const QString kNoDatabase =
    QStringLiteral("Não houve identificação do Banco de dados no Caminho Especificado. O sistema será encerrado!");

// Replaces the window's static hooks, so that ending the program adds to a counter and the printer
// list comes from the test instead of from the machine.
class ConfigTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        // The flag is static and outlives each window, so a failed connection in one test would
        // otherwise decide how the next one closes.
        TForm_configsis::falha_conexao = false;
        // This hook and the next capture the fixture. TearDown must replace both before the
        // fixture is destroyed.
        TForm_configsis::encerraPrograma = [this] { ++ended; };
        TForm_configsis::systemPrinters = [this] { return printers; };
    }
    void TearDown() override
    {
        // Outside this fixture an end of program is unexpected, so the hook left behind fails
        // whichever test reaches it.
        TForm_configsis::encerraPrograma = [] { FAIL() << "program ended"; };
        TForm_configsis::systemPrinters = [] { return report::availablePrinters(); };
        ShellWindowTest::TearDown();
    }

    // Makes a new object on each call, so a check made after a save does not rely on an object
    // created before it.
    base::IniFile ini() const { return base::IniFile(QDir(folder.path()).filePath(QStringLiteral("config.ini"))); }
    void writeFirstStart()
    {
        base::IniFile file = ini();
        // A failure here leaves just this helper; the test that called it carries on.
        ASSERT_TRUE(data::writeFirstStartConfig(file));
    }
    // An empty database named as the window expects.
    QString makeControleFdb()
    {
        // The folder has to exist before a database file can be created in it.
        QDir(folder.path()).mkpath(QStringLiteral("DADOS"));
        const QString path = QDir(folder.path()).filePath(QStringLiteral("DADOS/CONTROLE.FDB"));
        db::Connection::createDatabase(path);
        return path;
    }
    // The window as the menu shows it.
    std::unique_ptr<TForm_configsis> openWindow()
    {
        auto form = std::make_unique<TForm_configsis>();
        // The controls reflect config.ini once the window is shown, so a test writes the file and
        // the shared settings before calling this.
        form->show();
        return form;
    }
    // Comparing the result with QString() does not tell a null string from an empty one, because
    // Qt treats the two as equal.
    QString value(const char* section, const char* key) const
    {
        return ini().readString(QString::fromLatin1(section), QString::fromLatin1(key));
    }

    // How many times the window asked to end the program. Closing normally leaves it at 0.
    int ended = 0;
    // Empty unless a test fills it; the hook reads it at the time of the call, so it can be set
    // after SetUp.
    QStringList printers;
};

// A database user and password in this terminal's secrets file while it lives.
class DatabaseUser {
public:
    // Has to exist before a button that connects is pressed; without it the window stops at the
    // missing user and does not reach the connection.
    DatabaseUser()
    {
        base::Secrets secrets;
        secrets.setValue(QString::fromLatin1(base::Secrets::DatabaseUser), QStringLiteral("QUIRANOVA"));
        secrets.setValue(QString::fromLatin1(base::Secrets::DatabasePassword), QStringLiteral("segredo"));
    }
    // Runs even when an ASSERT leaves the test early, so the keys do not leak into the test that
    // needs them absent. It removes them and does not put back earlier values.
    ~DatabaseUser()
    {
        base::Secrets secrets;
        secrets.remove(QString::fromLatin1(base::Secrets::DatabaseUser));
        secrets.remove(QString::fromLatin1(base::Secrets::DatabasePassword));
    }
};

// Includes tabs that are present but hidden, since count() does too. A tab missing from this list
// has really been taken out.
QStringList tabTitles(const QTabWidget* tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

TEST_F(ConfigTest, FirstStartOffersOnlyTheDatabaseTabsInClientModeWithEmptyServerFields)
{
    writeFirstStart();
    // Has to come before ABRIR_FORMCONFIG, which reaches the window through what is registered
    // here.
    shell::registerConfigWindows(*dm);
    QStringList titles;
    bool clientMode = false;
    QString server, serverPath;
    // The values are copied while the window is open, because it is no longer available once
    // ABRIR_FORMCONFIG returns.
    responder->onModal([&](QDialog* d) {
        auto* form = qobject_cast<TForm_configsis*>(d);
        titles = tabTitles(form->PageControl1);
        // In this state the server path can be edited but the server field Edit1 cannot, although
        // client mode is selected; the local path is disabled too.
        clientMode = form->RadioButton2->isChecked() && !form->Edit1->isEnabled() && form->ED_CAMSERV->isEnabled()
            && !form->ED_CAMMAQ->isEnabled();
        server = form->Edit1->text();
        serverPath = form->ED_CAMSERV->text();
    });
    dm->ABRIR_FORMCONFIG();
    // The windows were registered with this test's data module, so these menu names are given a
    // null opener again before it goes away.
    for (const char* name : {"Sistema1Click", "LOJA1Click", "PosiodoEstoque1Click"})
        shell::registerOpener(QString::fromLatin1(name), nullptr);

    // Two tabs, against the four that the window has in ShowFillsTheControlsFromTheFile, where
    // TIPO_SYS is 1.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Banco de dados"), QStringLiteral("Estras II")}));
    EXPECT_TRUE(clientMode);
    EXPECT_EQ(server, QString());
    EXPECT_EQ(serverPath, QString());
    // Client mode never tested: the window closes normally.
    EXPECT_EQ(ended, 0);
}

TEST_F(ConfigTest, StandaloneSaveWritesTheDatabaseKeysInOrderAndClosesTheWindow)
{
    // The save looks for the file, so a real database must stand at the path typed below.
    const QString database = makeControleFdb();
    auto form = openWindow();
    // click() is used because it also emits clicked, which setChecked() would not.
    form->RadioButton1->click();
    form->ED_CAMMAQ->setText(database);
    form->btn_salvar1->click();

    EXPECT_EQ(responder->lastMessage().text, kSaved);
    // The list is compared in file order. This test writes no first-start file, so the order seen
    // is the one in which the save adds the keys.
    EXPECT_EQ(ini().readSection(QStringLiteral("BANCO")),
              (QStringList{QStringLiteral("TIPO_SYS"), QStringLiteral("CAMINHO_BD_MAQ"),
                           QStringLiteral("CAMINHO_BD_SERV"), QStringLiteral("SERVIDOR")}));
    EXPECT_EQ(value("BANCO", "TIPO_SYS"), QStringLiteral("1"));
    EXPECT_EQ(value("BANCO", "CAMINHO_BD_MAQ"), database);
    // SERVIDOR is written although standalone mode has no server: the key is in the list above and
    // its value is empty.
    EXPECT_EQ(value("BANCO", "SERVIDOR"), QString());
    // Besides config.ini, the save leaves SVDOR = SIM in the user settings.
    EXPECT_EQ(
        base::UserSettings(QStringLiteral("SOFTWARE\\Control Panel\\QNOVA_F")).readString(QStringLiteral("SVDOR")),
        QStringLiteral("SIM"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ended, 0);
}

// config.ini that cannot be written (full disk, read-only): every save button
// shows the failure, never its success, and the window stays open.
TEST_F(ConfigTest, SavesThatCannotWriteTheFileSayItWasNotSaved)
{
    writeFirstStart();
    const QString database = makeControleFdb();
    // The bytes are read before the window opens, so a change made by opening it, and not just by
    // a save, would show in the last comparison.
    const QByteArray before = [&] {
        QFile f(ini().path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    auto form = openWindow();
    form->RadioButton1->click();
    form->ED_CAMMAQ->setText(database);
    for (QPushButton* button : {form->btn_salvar1, form->btn_salvar2, form->Button5, form->Button7}) {
        // Names the button's parent in a failure message, since the four buttons go through the
        // same checks.
        SCOPED_TRACE(button->parentWidget()->objectName().toStdString());
        {
            // The write fault lasts for one click. It ends with this block, so the checks and the
            // next round start with writing allowed.
            const base::ScopedWriteFault full(folder.path());
            button->click();
        }
        EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Error);
        EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Não foi possível gravar")))
            << responder->lastMessage().text.toStdString();
        // This matters most for btn_salvar1, which closes the window when its save succeeds.
        EXPECT_TRUE(form->isVisible());
    }
    QFile f(ini().path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(ConfigTest, StandaloneSaveOfAMissingFileWritesNothingAndClosingEndsTheProgram)
{
    writeFirstStart();
    auto form = openWindow();
    form->RadioButton1->click();
    // The folder "nada" is not created, while the name still ends in CONTROLE.FDB, so it is the
    // missing file that stops the save and not the check of the name.
    form->ED_CAMMAQ->setText(QDir(folder.path()).filePath(QStringLiteral("nada/CONTROLE.FDB")));
    form->btn_salvar1->click();

    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O Sistema não conseguiu identificar o banco de dados no caminho especificado!\n\n "
                             "Salvamento das informações Cancelada!"));
    // The save stops before its first write, so not even the mode is stored.
    EXPECT_EQ(value("BANCO", "TIPO_SYS"), QString());
    EXPECT_TRUE(form->isVisible());

    // At a start with no database to fall back on.
    dm->CONEX.close();
    // With the connection closed there is nothing to go on with, so closing gives the message and
    // ends the program. The next test closes with the connection still open and expects neither.
    form->close();
    EXPECT_EQ(responder->lastMessage().text, kNoDatabase);
    EXPECT_EQ(ended, 1);
}

TEST_F(ConfigTest, ClosingAfterAFailedUnsavedTestKeepsTheDatabaseTheProgramRunsOn)
{
    writeFirstStart();
    // With a user defined, the server test gets as far as trying to connect and fails there.
    DatabaseUser user;
    for (bool standalone : {true, false}) {
        SCOPED_TRACE(standalone ? "standalone path missing" : "server test failed");
        auto form = openWindow();
        if (standalone) {
            form->RadioButton1->click();
            // The path is typed but neither tested nor saved, so this round does not look at
            // falha_conexao.
            form->ED_CAMMAQ->setText(QDir(folder.path()).filePath(QStringLiteral("nada/CONTROLE.FDB")));
        } else {
            form->RadioButton2->click();
            // In Firebird's host/port form this is port 1 on the same machine, so the failure
            // needs no network and no real server.
            form->Edit1->setText(QStringLiteral("127.0.0.1/1"));
            form->ED_CAMSERV->setText(QStringLiteral("C:\\DADOS\\CONTROLE.FDB"));
            form->Button2->click();
            // Makes sure the connection test did fail; otherwise the quiet close below would prove
            // nothing.
            ASSERT_TRUE(TForm_configsis::falha_conexao);
        }
        // Drops the message of the failed test, so that whatever is found afterwards came from
        // closing.
        responder->clearMessages();
        form->close();
        EXPECT_TRUE(responder->messages().empty()) << responder->lastMessage().text.toStdString();
        EXPECT_EQ(ended, 0);
    }
    // In Firebird RDB$DATABASE holds exactly one row, so a result of 1 shows that the program's
    // own connection still answers.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RDB$DATABASE"), 1);
}

TEST_F(ConfigTest, MissingDatabaseUserNamesTheSecretsFileInsteadOfBlamingThePath)
{
    writeFirstStart();
    auto form = openWindow();
    form->RadioButton2->click();
    form->Edit1->setText(QStringLiteral("127.0.0.1/1"));
    form->ED_CAMSERV->setText(QStringLiteral("C:\\DADOS\\CONTROLE.FDB"));
    // Tried from the test button and from the save button, as both have to connect. No
    // DatabaseUser exists here, so both must stop at the missing user.
    for (QPushButton* button : {form->Button2, form->btn_salvar1}) {
        responder->clearMessages();
        button->click();
        // Exactly one message, even for the save: the "Cancelada" text that follows a failed
        // connection must not be added here.
        ASSERT_EQ(responder->messages().size(), 1u) << button->text().toStdString();
        const QString shown = responder->lastMessage().text;
        EXPECT_TRUE(shown.startsWith(
            QStringLiteral("O usuário e a senha do banco de dados deste terminal não estão definidos.")));
        // Either spelling is accepted, the usual one under the home folder or the path really in
        // use, since the two can differ.
        EXPECT_TRUE(shown.contains(QStringLiteral("~/.config/quiranova/secrets.ini"))
                    || shown.contains(base::Secrets::storePath()))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("ISC_USER=")));
        EXPECT_TRUE(shown.contains(QStringLiteral("ISC_PASSWORD=")));
        EXPECT_FALSE(shown.contains(QStringLiteral("caminho especificado")));
    }
    EXPECT_EQ(value("BANCO", "TIPO_SYS"), QString());
    // A missing user counts as a failed connection, so the flag is set although no server was
    // tried.
    EXPECT_TRUE(TForm_configsis::falha_conexao);
}

TEST_F(ConfigTest, ConnectionTestByOptionAndPath)
{
    DatabaseUser user;
    const QString good = makeControleFdb();
    // Bears the right name, so it passes the name check, but holds plain text. It reaches the step
    // that opens the file and fails there.
    const QString notADatabase = QDir(folder.path()).filePath(QStringLiteral("CONTROLE.FDB"));
    QFile junk(notADatabase);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    junk.close();

    // One press of a test button: the option selected, what the fields hold, which button is used,
    // the start of the message and the value falha_conexao must end with.
    struct Case {
        const char* name;
        bool standalone;
        QString localPath;
        QString server;
        QString serverPath;
        bool serverButton;
        QString expectedStart;
        bool failed;
    };
    const QString okLocal = QStringLiteral("Banco de dados configurado com sucesso!");
    // Compared as a prefix, because details of the failure follow it and are not fixed by the
    // test.
    const QString failure = QStringLiteral("HOUVE FALHA NO TESTE DE CONEXÃO COM O BANCO DE DADOS\n\n");
    const QString badName = QStringLiteral("Você deve informar no final do CAMINHO DO BANCO DE DADOS o nome do banco "
                                           "que é CONTROLE.FDB.\n\nO caminho segue isso: "
                                           "UNIDADE:\\PASTA_DO_BANCO\\CONTROLE.FDB");
    // "CONTROLE.FDB" has 12 characters, so the second case cuts those off the good path and
    // appends the lower-case name. The file on disk keeps its capitals, and the test still expects
    // it to open.
    const Case cases[] = {
        {"good local file", true, good, {}, {}, false, okLocal, false},
        {"lower-case name passes the name check",
         true,
         good.left(good.size() - 12) + QStringLiteral("controle.fdb"),
         {},
         {},
         false,
         okLocal,
         false},
        {"file that is no database", true, notADatabase, {}, {}, false, failure, true},
        {"name without CONTROLE.FDB", true, QStringLiteral("/tmp/dados.fdb"), {}, {}, false, badName, false},
        {"server that does not answer", false, {}, QStringLiteral("127.0.0.1/1"), good, true, failure, true},
        // The local button checks the local name but opens what the selected option names.
        {"local button in client mode", false, good, QStringLiteral("127.0.0.1/1"), good, false, failure, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = openWindow();
        (c.standalone ? form->RadioButton1 : form->RadioButton2)->click();
        form->ED_CAMMAQ->setText(c.localPath);
        form->Edit1->setText(c.server);
        form->ED_CAMSERV->setText(c.serverPath);
        // Starts the flag at the opposite of the expected value, so a press that does not touch it
        // fails the check. The badly named file, for example, starts at true and must end at
        // false, although nothing was opened.
        TForm_configsis::falha_conexao = !c.failed; // every press starts clean
        responder->clearMessages();
        (c.serverButton ? form->Button2 : form->Button3)->click();
        ASSERT_EQ(responder->messages().size(), 1u);
        EXPECT_TRUE(responder->lastMessage().text.startsWith(c.expectedStart))
            << responder->lastMessage().text.toStdString();
        EXPECT_EQ(TForm_configsis::falha_conexao, c.failed);
        // Put back so that a failure from this case does not reach the next window.
        TForm_configsis::falha_conexao = false;
        // hide() sends no close event, so the end-of-program rule is not run between cases.
        form->hide();
    }
}

TEST_F(ConfigTest, ClientSaveFailingItsTestWritesNothingAndClosingEndsTheProgram)
{
    writeFirstStart();
    DatabaseUser user;
    auto form = openWindow();
    form->RadioButton2->click();
    form->Edit1->setText(QStringLiteral("127.0.0.1/1"));
    form->ED_CAMSERV->setText(QStringLiteral("C:\\DADOS\\CONTROLE.FDB"));
    form->btn_salvar1->click();

    // The failed connection is reported first and the cancelled save second, so one press gives
    // two messages.
    ASSERT_EQ(responder->messages().size(), 2u);
    EXPECT_TRUE(responder->messages()[0].text.startsWith(QStringLiteral("HOUVE FALHA")));
    // This text ends its first sentence with ".!", where the standalone save has just "!". The two
    // are separate strings and are compared exactly.
    EXPECT_EQ(responder->messages()[1].text,
              QStringLiteral("O Sistema não conseguiu identificar o banco de dados no caminho especificado.!\n\n "
                             "Salvamento das informações Cancelada!"));
    EXPECT_EQ(value("BANCO", "TIPO_SYS"), QString());
    // The server was typed but its test failed, so it must not be in the file either.
    EXPECT_EQ(value("BANCO", "SERVIDOR"), QString());

    // At a start with no database to fall back on.
    dm->CONEX.close();
    form->close();
    EXPECT_EQ(responder->lastMessage().text, kNoDatabase);
    EXPECT_EQ(ended, 1);
}

TEST_F(ConfigTest, ReceiptSaveUpdatesTheMainWindowAndStopsOnTheMissingKindOrABadNumber)
{
    writeFirstStart();
    auto form = openWindow();
    // These two values come from the first-start file; the test has not set them.
    EXPECT_EQ(form->CMB_COMPRO->currentText(), QStringLiteral("PAPEL A5"));
    EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("Obrigado pela preferência!"));

    form->CheckBox1->setChecked(true);
    form->CMB_COMPRO->setCurrentIndex(form->CMB_COMPRO->findText(QStringLiteral("BOBINA")));
    form->E_MARG_E_NOR->setText(QStringLiteral("12"));
    form->E_MARG_S_NOR->setText(QStringLiteral("7"));
    // The font size and the number of copies are editable lists that take free text, which is how
    // "grande" gets in further down.
    form->cmb_fontbob->setEditText(QStringLiteral("11"));
    form->CMB_VIAS->setEditText(QStringLiteral("2"));
    form->CheckBox4->setChecked(true);
    form->btn_salvar2->click();
    EXPECT_EQ(responder->lastMessage().text, kSaved);
    // The shared settings change with the save itself, so the running program uses them without a
    // restart.
    EXPECT_EQ(shell::settings().usar_impri, 1);
    EXPECT_EQ(shell::settings().limite_esq, 12);
    EXPECT_EQ(shell::settings().limite_sup, 7);
    EXPECT_EQ(shell::settings().tam_fonte, 11);
    EXPECT_EQ(shell::settings().impri_vias, 2);
    EXPECT_EQ(shell::settings().impri_end, 1);
    EXPECT_EQ(shell::settings().tipo_papel, QStringLiteral("BOBINA"));

    // Receipts on without a kind: USAR_IMPRI alone is written.
    form->CMB_COMPRO->setCurrentIndex(form->CMB_COMPRO->findText(QStringLiteral("NENHUM")));
    // This 40 must not be stored by the refused save, so the file still has 12 below. The next
    // save is the one that writes it.
    form->E_MARG_E_NOR->setText(QStringLiteral("40"));
    form->btn_salvar2->click();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Você ativou a Emissão")));
    EXPECT_EQ(value("IMPRESSAO", "USAR_IMPRI"), QStringLiteral("1"));
    EXPECT_EQ(value("IMPRESSAO", "LIMITE_ESQ"), QStringLiteral("12"));
    EXPECT_EQ(value("IMPRESSAO", "TIPO_PAPEL"), QStringLiteral("BOBINA"));

    // A font size that is no whole number is written, then refused: the
    // margins read back before it are taken, the fields after it are not.
    form->CMB_COMPRO->setCurrentIndex(form->CMB_COMPRO->findText(QStringLiteral("PAPEL A4")));
    form->cmb_fontbob->setEditText(QStringLiteral("grande"));
    responder->clearMessages();
    form->btn_salvar2->click();
    // File and running settings differ from here on: the file has "grande", while tam_fonte keeps
    // 11 from the first save.
    EXPECT_EQ(value("IMPRESSAO", "TAM_FONTE"), QStringLiteral("grande"));
    EXPECT_FALSE(responder->shown(kSaved));
    EXPECT_EQ(shell::settings().limite_esq, 40);
    EXPECT_EQ(shell::settings().tam_fonte, 11);
    EXPECT_EQ(shell::settings().tipo_papel, QStringLiteral("BOBINA"));
}

TEST_F(ConfigTest, PrinterSaveKeepsThePositionOfARemovedPrinter)
{
    writeFirstStart();
    // The file stores printer names, the shared settings their zero-based positions as text:
    // Balcao is 0, Escritorio 1 and Laser 2.
    printers = {QStringLiteral("Balcao"), QStringLiteral("Escritorio"), QStringLiteral("Laser")};
    ini().writeString(QStringLiteral("IMPRESSORA"), QStringLiteral("CARNE"), QStringLiteral("Antiga"));
    // Three different starting points: a default of 2, an earlier position for CARNE, and none for
    // the receipts, which therefore have to fall back on the default.
    shell::settings().impr_padrao = QStringLiteral("2");
    shell::settings().impr_carne = QStringLiteral("1");
    shell::settings().impr_comprovante.clear();

    auto form = openWindow();
    // The name from the file is shown although it is not among the printers; the list of choices
    // keeps its 3 entries.
    EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("Antiga"));
    EXPECT_EQ(form->ComboBox1->count(), 3);
    form->ComboBox1->setEditText(QStringLiteral("balcao")); // names compare case-sensitively
    form->ComboBox3->setEditText(QStringLiteral("Escritorio"));
    form->Button5->click();

    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Salvo!"));
    EXPECT_EQ(value("IMPRESSORA", "RELATORIO"), QStringLiteral("Escritorio"));
    EXPECT_EQ(value("IMPRESSORA", "CARNE"), QStringLiteral("Antiga"));
    // Escritorio was found at index 1. The "1" for CARNE just below has another cause: it is the
    // old position, kept because Antiga matches no printer.
    EXPECT_EQ(shell::settings().impr_relatorio, QStringLiteral("1"));
    EXPECT_EQ(shell::settings().impr_carne, QStringLiteral("1")); // removed printer: previous position
    EXPECT_EQ(shell::settings().impr_comprovante, QStringLiteral("2")); // not found and empty: the default
}

TEST_F(ConfigTest, ExtrasSaveWritesBothTabsAndTheLogSwitchRecordsOnlyWhenOn)
{
    // Start from a file without the extras keys: they are appended in save order.
    const int operador = addOperator(QStringLiteral("ADMIN"), QStringLiteral("x"), 1);
    // The log entry is made for the operator in the session, so the code must be set before saving
    // for activityLog to find it.
    shell::session().cod_oper = operador;
    auto form = openWindow();
    EXPECT_EQ(form->ComboBox4->currentText(), QStringLiteral("A Prazo"));

    form->Check_pcvendavista->setChecked(true);
    form->cheq_vendedor->setChecked(true);
    form->Check_monitora->setChecked(true);
    form->Check_cartao_em_caixa->setChecked(true);
    form->CMB_TIPOVCHEQ->setCurrentIndex(form->CMB_TIPOVCHEQ->findText(QStringLiteral("A VISTA")));
    form->Button7->click();

    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Configuração Salva com sucesso!"));
    // One press of Button7 writes both sections, EXTRA here and EXTRAII below, each in the order
    // listed.
    EXPECT_EQ(ini().readSection(QStringLiteral("EXTRA")),
              (QStringList{QStringLiteral("AVISO_APAGAR"), QStringLiteral("VD"), QStringLiteral("EST_ZERO"),
                           QStringLiteral("VD_PESQAVAP"), QStringLiteral("USAR_VENC"), QStringLiteral("TIPOVCARTAO"),
                           QStringLiteral("TIPOVCHEQUE")}));
    EXPECT_EQ(ini().readSection(QStringLiteral("EXTRAII")),
              (QStringList{QStringLiteral("ID_CLIENTE"), QStringLiteral("CARTAO_EM_CX"),
                           QStringLiteral("end_entrega_sempre"), QStringLiteral("MON")}));
    // The ticked box and the choice in ComboBox4 share this key: "A Prazo" gives AP, "A Vista"
    // stands for AV, and an unticked box leaves it empty, as the second save shows.
    EXPECT_EQ(value("EXTRA", "VD_PESQAVAP"), QStringLiteral("AP"));
    EXPECT_EQ(shell::settings().vd_pesqavap, QStringLiteral("AP"));
    EXPECT_EQ(shell::settings().vd, 1);
    EXPECT_EQ(shell::settings().cartao_em_cx, 1);
    EXPECT_EQ(shell::settings().monitora, 1);
    EXPECT_EQ(shell::settings().tipovcheque, QStringLiteral("A VISTA"));
    EXPECT_TRUE(activityLog(operador).contains(QStringLiteral("ALTERARAM A CONFIGURAÇÃO DE CAMPOS EXTRAS")));

    // Switching the log off records nothing.
    const QString before = activityLog(operador);
    form->Check_monitora->setChecked(false);
    form->Check_pcvendavista->setChecked(false);
    // Saved through Button1 this time, which must store the extras just as Button7 does.
    form->Button1->click();
    // The switch counts as off within the very save that turns it off, so even that change leaves
    // no entry.
    EXPECT_EQ(activityLog(operador), before);
    EXPECT_EQ(value("EXTRA", "VD_PESQAVAP"), QString());
    EXPECT_EQ(shell::settings().vd_pesqavap, QString());
}

TEST_F(ConfigTest, DeliveryAddressNeedsTheReceiptSwitchOnScreen)
{
    writeFirstStart();
    auto form = openWindow();
    // The click ticks the box and the window takes the tick back, as the receipt switch is off.
    form->Check_end_entrega->click();
    EXPECT_FALSE(form->Check_end_entrega->isChecked());
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Para ativar essa condição, é preciso ativar também a opção: EMITIR COMPROVANTE DE "
                             "IMPRESSÃO NAS VENDAS!"));

    form->CheckBox1->setChecked(true); // not saved: the screen counts
    responder->clearMessages();
    form->Check_end_entrega->click();
    EXPECT_TRUE(form->Check_end_entrega->isChecked());
    EXPECT_TRUE(responder->messages().empty());
}

TEST_F(ConfigTest, ShowFillsTheControlsFromTheFile)
{
    writeFirstStart();
    base::IniFile file = ini();
    file.writeString(QStringLiteral("BANCO"), QStringLiteral("TIPO_SYS"), QStringLiteral("1"));
    file.writeString(QStringLiteral("BANCO"), QStringLiteral("CAMINHO_BD_MAQ"), QStringLiteral("/x/CONTROLE.FDB"));
    // A single key that sets two controls: AV must tick Check_pcvendavista and select "A Vista" in
    // ComboBox4.
    file.writeString(QStringLiteral("EXTRA"), QStringLiteral("VD_PESQAVAP"), QStringLiteral("AV"));
    file.writeString(QStringLiteral("EXTRA"), QStringLiteral("EST_ZERO"), QStringLiteral("1"));
    // Not one of the paper kinds on offer, so the list must fall back to NENHUM.
    file.writeString(QStringLiteral("IMPRESSAO"), QStringLiteral("TIPO_PAPEL"), QStringLiteral("OUTRO"));

    auto form = openWindow();
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_EQ(form->ED_CAMMAQ->text(), QStringLiteral("/x/CONTROLE.FDB"));
    EXPECT_TRUE(form->ED_CAMMAQ->isEnabled());
    EXPECT_FALSE(form->ED_CAMSERV->isEnabled());
    EXPECT_TRUE(form->Check_pcvendavista->isChecked());
    EXPECT_EQ(form->ComboBox4->currentText(), QStringLiteral("A Vista"));
    EXPECT_EQ(shell::settings().vd_pesqavap, QStringLiteral("AV"));
    EXPECT_TRUE(form->check_estoqzero->isChecked());
    // No line above writes a value for this box, so its tick does not come from the keys set in
    // this test.
    EXPECT_TRUE(form->check_contaspag->isChecked());
    EXPECT_EQ(form->CMB_COMPRO->currentText(), QStringLiteral("NENHUM"));
    EXPECT_EQ(tabTitles(form->PageControl1).size(), 4);
    // Hidden and not closed, because closing would run the end-of-program rule.
    form->hide();
}

// "...": the database file is offered in any letter case.
TEST_F(ConfigTest, DatabaseFileDialogMatchesControleFdbInAnyCase)
{
    auto form = openWindow();
    // An empty answer stands for cancelling the dialog. The request is recorded all the same, and
    // the filter is read from it.
    responder->files({QString()});
    form->BitBtn2Click();
    ASSERT_EQ(responder->fileRequests().size(), 1u);
    const QString filter = ui::toQtFilter(responder->fileRequests()[0].filter);
    // Takes what follows the first "(" and drops the closing ")": "Dados (*.abc)" would give
    // "*.abc". It holds for a filter with a single entry.
    const QString pattern = filter.section(u'(', 1).chopped(1);
    // The expression is case-sensitive by default, so the pattern itself has to accept both cases
    // of each letter, as bracket sets do.
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern));
    for (const char* name : {"CONTROLE.FDB", "controle.fdb", "Controle.Fdb"})
        EXPECT_TRUE(match.match(QString::fromLatin1(name)).hasMatch()) << name;
    // Guards against a pattern so wide that it would offer any file.
    EXPECT_FALSE(match.match(QStringLiteral("OUTRO.FDB")).hasMatch());
}

} // namespace
