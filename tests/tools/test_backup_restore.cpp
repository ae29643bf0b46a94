/*
 * Drives the backup and restore window against a real database file and real folders, then checks
 * the messages, the archives and the state of the database afterwards. The usual path is to add
 * folder rows to BKP, run a backup, change the rows and restore, so that the row count tells which
 * database is in use. The inode of the database file tells in the same way whether the file was
 * replaced or left alone. The refused archives and the failed swaps must leave both as they were,
 * with the connection open.
 */
#include "tool_fixture.h"

#include "platform/archive/zip_archive.h"
#include "platform/base/paths.h"
#include "platform/db/client_dataset.h"
#include "tools/file_swap.h"
#include "tools/unt_backrest.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTreeView>

namespace {

using qn::test::ToolTest;

const QString kCompleto = QStringLiteral(
    "Backup Completo. Muito Bem, é muito importante freqüentemente está efetuando esse procedimento.!\n\n"
    "Por favor, lembre-se também de sempre fazer Compactação e Organização de dados(Em OPÇÕES/MANUTENÇÃO E "
    "Organizar/Compactar)");
const QString kRestaurado = QStringLiteral("Arquivos do Backup foram Restaurados com sucesso!");

// Shared steps for the tests below. Each window comes from openPanel already switched to the
// backup or the restore panel, and the dialogs are answered by the responder instead of an
// operator.
class BackupRestore : public ToolTest {
protected:
    std::unique_ptr<TForm_bacrest> openPanel(TForm_bacrest::Painel painel)
    {
        auto form = openWindow<TForm_bacrest>();
        form->mostrar(painel);
        return form;
    }

    // Runs one restore from start to end. Only the Yes/No question gets the chosen answer; every
    // other message gets Ok, so one handler covers both the confirmation and the final report.
    void restore(const QString& zipPath, ui::Answer replace = ui::Answer::Yes)
    {
        auto form = openPanel(TForm_bacrest::Painel::Restauracao);
        form->EDIT_CAMINHO->setText(zipPath);
        responder->onMessage([replace](const ui::test::Message& m) {
            return m.buttons == ui::Buttons::YesNo ? replace : ui::Answer::Ok;
        });
        form->BitBtn3Click();
        // Drops the handler, so that messages after this restore are not answered by it.
        responder->onMessage(nullptr);
    }

    // A backup into "destino", then a row the backup does not hold ("/depois").
    void backupThenALaterRow()
    {
        // Leaves two rows in BKP while the archive holds one, which lets a row count tell the
        // working database from a restored one. The ASSERT below returns from this helper only, so
        // a caller has to check HasFatalFailure() before it goes on.
        addPathRow(makeFolder(QStringLiteral("destino")));
        auto form = openPanel(TForm_bacrest::Painel::Backup);
        form->BitBtn1Click();
        ASSERT_EQ(responder->lastMessage().text, kCompleto);
        form.reset();
        addPathRow(QStringLiteral("/depois"));
    }

    QStringList statuses()
    {
        QStringList list;
        // The order by key lets a test pick the status of one folder by its position in the list.
        db::SqlQuery q(dm->CONEX, QStringLiteral("SELECT STATUS FROM BKP ORDER BY COD_BKP"));
        for (q.open(); !q.eof(); q.next())
            list << q.field(QStringLiteral("STATUS")).asString();
        return list;
    }
};

TEST_F(BackupRestore, BacksUpToTwoFoldersAndRestoresTheDatabaseAndThePictures)
{
    const QString images = makeFolder(QStringLiteral("DADOS/IMAGEM"));
    writeFile(images + QStringLiteral("/1.jpg"), QByteArrayLiteral("first picture"));
    writeFile(images + QStringLiteral("/2.png"), QByteArrayLiteral("second picture"));
    const QString first = makeFolder(QStringLiteral("pendrive"));
    const QString second = makeFolder(QStringLiteral("rede"));

    auto form = openPanel(TForm_bacrest::Painel::Backup);
    for (const QString& folder : {first, second}) {
        form->Button2Click();
        // Button2 opens the entry of a new path and stays disabled until Button3 has stored it, so
        // a second entry cannot start on top of the first.
        EXPECT_FALSE(form->Button2->isEnabled());
        form->Edit1->setText(folder);
        form->Button3Click();
    }
    EXPECT_TRUE(form->Button2->isEnabled());
    ASSERT_EQ(rowCount("BKP"), 2);

    // With this box checked the run also writes an archive of the pictures, here one with two
    // entries.
    form->CheckBox1->setChecked(true);
    form->BitBtn1Click();
    EXPECT_EQ(responder->lastMessage().text, kCompleto);
    // A folder that worked gets a time stamp as its status, for example "05/03/24 ÀS 14:07:09".
    // The anchors reject anything before or after it, "Falhou" included.
    const QRegularExpression stamp(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d ÀS \\d\\d:\\d\\d:\\d\\d$"));
    for (const QString& status : statuses())
        EXPECT_TRUE(stamp.match(status).hasMatch()) << status.toStdString();
    for (const QString& folder : {first, second}) {
        const auto entries = archive::listEntries(folder + QStringLiteral("/BackupQnova.zip"));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].name, QStringLiteral("CONTROLE.FDB"));
        EXPECT_EQ(archive::listEntries(folder + QStringLiteral("/BackupQnova_img.zip")).size(), 2u);
    }
    // The program folder gets copies too. The pictures archive ends in _IMG here but in _img in
    // the chosen folders, a difference that counts on a case-sensitive file system.
    EXPECT_TRUE(QFile::exists(programFile(QStringLiteral("BackupQnova.zip"))));
    EXPECT_TRUE(QFile::exists(programFile(QStringLiteral("BackupQnova_IMG.zip"))));
    // Cursor past the last row: the operator must click a row first.
    form->Button1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor, click no caminho a Excluir!"));
    form.reset();

    // Changes after the backup: the restore brings the database of the archive back.
    addPathRow(QStringLiteral("/depois/do/backup"));
    // With the picture gone from disk, finding it at the end proves that the second restore wrote
    // it.
    QFile::remove(images + QStringLiteral("/1.jpg"));
    restore(second + QStringLiteral("/BackupQnova.zip"));
    EXPECT_EQ(responder->lastMessage().text, kRestaurado);
    ASSERT_TRUE(dm->CONEX.isOpen());
    // Two rows were backed up and a third was added later, so a count of two means that the
    // database of the archive is in use.
    EXPECT_EQ(rowCount("BKP"), 2);
    // The database that was replaced stays beside the new one under this name.
    EXPECT_TRUE(QFile::exists(besideDatabase(QStringLiteral("CONTROLE_ANTIGO.FDB"))));

    // The pictures archive goes to the picture folder and leaves the database alone.
    addPathRow(QStringLiteral("/outra"));
    restore(first + QStringLiteral("/BackupQnova_img.zip"));
    EXPECT_EQ(responder->lastMessage().text, kRestaurado);
    EXPECT_EQ(readFile(images + QStringLiteral("/1.jpg")), QByteArrayLiteral("first picture"));
    // The two restored rows plus "/outra" make three. Had this restore replaced the database as
    // well, the count would be two.
    EXPECT_EQ(rowCount("BKP"), 3);
}

TEST_F(BackupRestore, AFolderThatIsGoneFailsAndTheOthersStillCount)
{
    const QString present = makeFolder(QStringLiteral("presente"));
    addPathRow(present);
    // This folder is never created. Its row is added second, which is why its status is read at
    // index 1 below.
    addPathRow(programFile(QStringLiteral("sumiu")));
    auto form = openPanel(TForm_bacrest::Painel::Backup);
    form->BitBtn1Click();
    EXPECT_EQ(responder->lastMessage().text, kCompleto);
    EXPECT_EQ(statuses().value(1), QStringLiteral("Falhou"));
    // The memo names only the folder that failed.
    EXPECT_EQ(form->Memo1->toPlainText(), programFile(QStringLiteral("sumiu")));

    // No folder reachable at all.
    QDir(present).removeRecursively();
    form->BitBtn1Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Não houve se quer um caminho disponível no momento para efetuar o Backup. A operação "
                             "de Backup Não foi Realizada"));
    // The status of the first folder changes from a time stamp to "Falhou", since each run writes
    // the result anew.
    EXPECT_EQ(statuses(), QStringList({QStringLiteral("Falhou"), QStringLiteral("Falhou")}));
}

TEST_F(BackupRestore, FolderListRulesAndAnEmptyList)
{
    auto form = openPanel(TForm_bacrest::Painel::Backup);
    form->BitBtn1Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("Não existe ainda caminhos/diretórios definidos para efetuar o Backup!"));
    form->Button1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor, click no caminho a Excluir!"));

    form->Button2Click();
    form->Edit1->setText(programFile(QStringLiteral("nao-existe")));
    form->Button3Click();
    EXPECT_EQ(responder->lastMessage().text,
              QStringLiteral("O caminho informado não existe ou não está disponível no momento!"));
    EXPECT_EQ(rowCount("BKP"), 0);
    form->Button4Click();
    EXPECT_TRUE(form->Edit1->text().isEmpty());

    addPathRow(makeFolder(QStringLiteral("a")));
    // The row was inserted behind the dataset's back, so it must be read again. first() then puts
    // the cursor on it; without a current row the button would only show the "click" message
    // checked above.
    form->CDS_CAMINHO->refresh();
    form->CDS_CAMINHO->first();
    responder->answers({ui::Answer::Yes});
    form->Button1Click();
    // This title belongs to the confirmation, so the last message shows that the deletion did ask
    // before it removed the row.
    EXPECT_EQ(responder->lastMessage().title, QStringLiteral("Exclusão de Caminho - Backup"));
    EXPECT_EQ(rowCount("BKP"), 0);
}

// Archives the restore must refuse before anything is touched.
TEST_F(BackupRestore, BadArchivesAreRefusedWithTheDatabaseUntouched)
{
    addPathRow(QStringLiteral("/marca"));
    // An inode identifies the file itself. A copy with the same content moved into its place would
    // pass the row count but not this comparison.
    const quint64 before = databaseInode();
    QByteArray cut = readFile(database->path());
    // Keeps the first nine tenths: 2,000,000 bytes become 1,800,000. The start of the file stays
    // intact, and only the end is lost.
    cut.truncate(cut.size() * 9 / 10);
    // A sound database, but not one of ours: no operator could log in to it.
    const QString foreignFile = programFile(QStringLiteral("alheio.fdb"));
    db::Connection::createDatabase(foreignFile);
    const QByteArray foreign = readFile(foreignFile);
    // Each case gives the file name, the entries to pack and the start of the expected message. An
    // empty entry list stands for a zip with nothing in it.
    const struct {
        const char* file;
        std::vector<std::pair<const char*, QByteArray>> entries;
        const char* message;
    } cases[] = {
        {"escape.zip", {{"CONTROLE.FDB", "x"}, {"../CONTROLE.FDB", "y"}}, "Problemas no arquivo de backup compactado!"},
        {"folder.zip", {{"DADOS/CONTROLE.FDB", "x"}}, "Problemas no arquivo de backup compactado!"},
        {"sem.zip", {{"leiame.txt", "x"}}, "O arquivo de backup não contém o banco de dados"},
        {"vazio.zip", {}, "Não há arquivos no zip no meio informado!"},
        // Holds the name but is no database: the engine cannot open it.
        {"falso.zip", {{"controle.fdb", "not a database"}}, "Problemas no arquivo de backup compactado!"},
        // A real database cut short: the engine opens it, only reading it whole finds the loss.
        {"cortado.zip", {{"CONTROLE.FDB", cut}}, "Problemas no arquivo de backup compactado!"},
        {"alheio.zip", {{"CONTROLE.FDB", foreign}}, "Problemas no arquivo de backup compactado!"},
    };
    for (const auto& c : cases) {
        const QString zipPath = programFile(QString::fromLatin1(c.file));
        // A zip without entries is just its end record: the four signature bytes and 18 zero
        // bytes, 22 in all. It is written by hand here, while the other cases go through rawZip.
        if (c.entries.empty())
            writeFile(zipPath, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        else
            rawZip(zipPath, c.entries);
        restore(zipPath);
        // Only the start is compared, because the message may go on with details of the failure.
        EXPECT_TRUE(responder->lastMessage().text.startsWith(QString::fromUtf8(c.message)))
            << c.file << ": " << responder->lastMessage().text.toStdString();
        EXPECT_TRUE(dm->CONEX.isOpen()) << c.file;
        EXPECT_EQ(rowCount("BKP"), 1) << c.file;
        EXPECT_FALSE(QFile::exists(besideDatabase(QStringLiteral("CONTROLE_ANTIGO.FDB")))) << c.file;
    }
    EXPECT_EQ(databaseInode(), before);
}

TEST_F(BackupRestore, AFailedSwapLeavesTheWorkingDatabaseInPlace)
{
    backupThenALaterRow();
    if (HasFatalFailure())
        return;
    const quint64 before = databaseInode();
    // Each pass makes a different rename of the swap fail, the first and then the second. The
    // fault object ends with its pass, and the next one starts from the database that the failed
    // swap left in place.
    for (const int failing : {1, 2}) {
        tools::ScopedRenameFault fault(failing);
        restore(programFile(QStringLiteral("destino/BackupQnova.zip")));
        EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Problemas no arquivo de backup")))
            << failing;
        ASSERT_TRUE(dm->CONEX.isOpen());
        // Two rows mean the working database; the one in the archive holds a single row.
        EXPECT_EQ(rowCount("BKP"), 2) << "rename " << failing;
        EXPECT_EQ(databaseInode(), before);
        const QStringList left = QFileInfo(database->path()).dir().entryList(QDir::Files);
        // A failed swap must also clear away its temporary files, whose names contain "qntmp".
        EXPECT_FALSE(left.join(u' ').contains(QStringLiteral("qntmp"))) << left.join(u' ').toStdString();
    }
}

TEST_F(BackupRestore, TheRestoreAsksFirstAndKeepsTheDatabaseFilesPermissions)
{
    backupThenALaterRow();
    if (HasFatalFailure())
        return;
    const quint64 before = databaseInode();
    const QString zipPath = programFile(QStringLiteral("destino/BackupQnova.zip"));

    // Não: nothing is replaced.
    restore(zipPath, ui::Answer::No);
    ASSERT_FALSE(responder->messages().empty());
    EXPECT_TRUE(
        responder->messages().back().text.startsWith(QStringLiteral("O banco de dados atual será substituído")));
    // Pressing Enter on the question must not replace the database, so its default answer has to
    // be No.
    EXPECT_EQ(responder->messages().back().defaultAnswer, ui::Answer::No);
    EXPECT_EQ(databaseInode(), before);
    EXPECT_EQ(rowCount("BKP"), 2);

    // Sim: the restored file keeps the working file's mode.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::WriteGroup | QFileDevice::ReadUser | QFileDevice::WriteUser;
    // Group write is not in the mode a new file usually gets under a umask of 022, so finding it
    // later shows that the mode was carried over. The User flags are part of the value because Qt
    // reports them along with the Owner flags for the current user, and the comparison is exact.
    ASSERT_TRUE(QFile::setPermissions(database->path(), mode));
    restore(zipPath);
    EXPECT_EQ(responder->lastMessage().text, kRestaurado);
    EXPECT_NE(databaseInode(), before);
    EXPECT_EQ(rowCount("BKP"), 1);
    EXPECT_EQ(QFile::permissions(database->path()), mode);
}

TEST_F(BackupRestore, TheFolderTreeStartsInTheProgramFolder)
{
    auto form = openPanel(TForm_bacrest::Painel::Restauracao);
    auto* model = qobject_cast<QFileSystemModel*>(form->DirectoryListBox1->model());
    ASSERT_NE(model, nullptr);
    // Links are resolved first, so that a program folder reached through one still compares equal
    // to the path in the model.
    const QString start = QDir(base::programFolder()).canonicalPath();
    // The tree loads in the background; it opens up to the program folder.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The index is fetched again on each poll, because an index kept from an earlier one may
        // no longer hold once the model has loaded more rows.
        const QModelIndex current = form->DirectoryListBox1->currentIndex();
        return current.isValid() && model->filePath(current) == start
            && form->DirectoryListBox1->isExpanded(current.parent());
    })) << model->filePath(form->DirectoryListBox1->currentIndex()).toStdString();
}

TEST_F(BackupRestore, AClientMachineIsRefused)
{
    // A folder that exists, so the refusal can only come from where the database is.
    addPathRow(makeFolder(QStringLiteral("destino")));
    auto form = openPanel(TForm_bacrest::Painel::Backup);
    // The main connection of a client names the server's file.
    dm->CONEX.close();
    // The host name before the colon marks a database on another machine, whose file this program
    // cannot copy from here.
    dm->conexDatabase = QStringLiteral("servidor:/dados/CONTROLE.FDB");
    form->BitBtn1Click();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Essa operação só pode ser feita")))
        << responder->lastMessage().text.toStdString();
    EXPECT_FALSE(QFile::exists(programFile(QStringLiteral("destino/BackupQnova.zip"))));
}

} // namespace
