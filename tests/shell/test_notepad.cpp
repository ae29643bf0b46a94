// The operators' notepad through its window: notes kept as RTF, shared,
// marked read by others, searched, deleted by rights and printed.
#include "support/window/window_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/rtf/rtf.h"
#include "shell/note_text.h"
#include "shell/unt_form_anot.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// Works on the ANOTAR table from both ends: notes are inserted by SQL or typed in the window, and
// results are read back from the table, not only from what the window shows. The three operators
// exist before each test, so any note can belong to someone other than the one at work.
class Notepad : public qn::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The levels differ on purpose: 1 and 2 may delete notes shared by others, 3 may not.
        ana = addOperator(QStringLiteral("ANA"), QStringLiteral("x"), 1);
        beto = addOperator(QStringLiteral("BETO"), QStringLiteral("x"), 3);
        caio = addOperator(QStringLiteral("CAIO"), QStringLiteral("x"), 2);
    }

    // Inserts a note without going through the window, with its text stored as RTF like the
    // window's own notes. The owner is also entered as the sharer, even for a private note.
    // Returns the new key, which RETURNING makes readable after execute().
    int addNote(int owner, const QString& title, bool shared, bool unread,
                const QString& text = QStringLiteral("texto"))
    {
        QTextDocument document;
        document.setPlainText(text);
        db::SqlQuery q(
            dm->CONEX,
            QStringLiteral("INSERT INTO ANOTAR (COD_ANOT, USU_ANOT, COMPART_ANOT, USUCOMPART_ANOT, TITULO_ANOT, "
                           "CONTEUDO_ANOT, LIDO_ANOT) "
                           "VALUES (NEXT VALUE FOR GEN_ANOTAR_ID, :U, :C, :UC, :T, :N, :L) RETURNING COD_ANOT"));
        q.setInt(QStringLiteral("U"), owner);
        q.setInt(QStringLiteral("C"), shared ? 1 : 0);
        q.setInt(QStringLiteral("UC"), owner);
        q.setString(QStringLiteral("T"), title);
        q.setString(QStringLiteral("N"), notes::store(document));
        // LIDO_ANOT is 1 while a shared note still waits to be read and 0 once someone has read
        // it, the reverse of what the column name suggests.
        q.setInt(QStringLiteral("L"), unread ? 1 : 0);
        q.execute();
        return q.field(QStringLiteral("COD_ANOT")).asInt();
    }

    // The column name is joined into the SQL text because a parameter cannot stand for a name, so
    // pass only fixed names. A null result means that the row is gone or the column is NULL.
    QVariant column(int cod, const char* name)
    {
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("SELECT ") + QString::fromLatin1(name)
                           + QStringLiteral(" AS V FROM ANOTAR WHERE COD_ANOT = :C"));
        q.setInt(QStringLiteral("C"), cod);
        q.open();
        return q.eof() ? QVariant() : q.field(QStringLiteral("V")).toVariant();
    }

    // Decodes the stored RTF before comparing, so the tests depend on the text and not on how the
    // RTF happens to be written.
    QString storedText(int cod)
    {
        QTextDocument document;
        notes::load(column(cod, "CONTEUDO_ANOT").toString(), document);
        return document.toPlainText();
    }

    // Reads the rows by index and leaves the current row where it is. Moving through the dataset
    // would mark shared notes as read and change what the test is about to check.
    static QStringList titles(TForm_anot& form)
    {
        QStringList out;
        db::ClientDataSet& cds = *form.CDS_ANOT;
        for (int row = 0; row < cds.rowCount(); ++row)
            out << cds.valueAt(row, cds.fieldNames().indexOf(QStringLiteral("TITULO_ANOT"))).toString();
        return out;
    }

    int ana = 0, beto = 0, caio = 0;
};

TEST_F(Notepad, NoNotesGiveAnEmptyListAndNoBlinking)
{
    workAs(ana, QStringLiteral("ANA"), 1);
    auto form = openWindow<TForm_anot>();
    EXPECT_EQ(form->CDS_ANOT->recordCount(), 0);
    EXPECT_FALSE(form->BTN_LERCOMPARTI->isVisible());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->img_salvar_anot->isEnabled());
}

TEST_F(Notepad, NewNoteStoredAsRtfWithTheProposedTitleWhenTheInputIsCancelled)
{
    workAs(ana, QStringLiteral("ANA"), 1);
    auto form = openWindow<TForm_anot>();
    // The button is a switch: the first click starts a note and turns it into CANCELAR, a second
    // click drops the note again.
    form->BTN_NOVOClick();
    EXPECT_EQ(form->BTN_NOVO->text(), QStringLiteral("CANCELAR"));
    EXPECT_EQ(form->LBL_CRIADOPOR->text(), QStringLiteral("ANA"));
    qn::test::typeText(form->DBR_NOTAS, QStringLiteral("Ligar para o fornecedor"));
    form->img_negrito_acendeClick();
    EXPECT_TRUE(form->img_salvar_anot->isEnabled());
    // nullopt stands for a cancelled title box. It does not cancel the save: the proposed title is
    // used, put in capitals like any other, so "Sem Título" is stored as "SEM TÍTULO".
    responder->inputs({std::nullopt});
    form->img_salvar_anotClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Anotação Gravada com Sucesso!"));
    ASSERT_EQ(responder->inputRequests().size(), 1u);
    EXPECT_EQ(responder->inputRequests()[0].title, QStringLiteral("BLOCO DE ANOTAÇÕES"));
    EXPECT_EQ(responder->inputRequests()[0].prompt, QStringLiteral("Informe o Título dessa Nota:"));
    EXPECT_EQ(responder->inputRequests()[0].defaultValue, QStringLiteral("Sem Título"));
    EXPECT_EQ(form->BTN_NOVO->text(), QStringLiteral("CRIAR NOTA"));
    EXPECT_FALSE(form->img_salvar_anot->isEnabled());

    db::SqlQuery q(dm->CONEX, QStringLiteral("SELECT COD_ANOT FROM ANOTAR"));
    q.open();
    ASSERT_FALSE(q.eof());
    const int cod = q.field(QStringLiteral("COD_ANOT")).asInt();
    EXPECT_EQ(column(cod, "TITULO_ANOT").toString(), QStringLiteral("SEM TÍTULO"));
    EXPECT_EQ(column(cod, "USU_ANOT").toInt(), ana);
    EXPECT_EQ(column(cod, "COMPART_ANOT").toInt(), 0);
    // Checks the raw column, since storedText alone would not show in which form the note was
    // kept.
    EXPECT_TRUE(rtf::looksLikeRtf(column(cod, "CONTEUDO_ANOT").toString().toLatin1()));
    EXPECT_EQ(storedText(cod), QStringLiteral("Ligar para o fornecedor"));
}

TEST_F(Notepad, CancellingANewNoteKeepsNothing)
{
    workAs(ana, QStringLiteral("ANA"), 1);
    addNote(ana, QStringLiteral("A"), false, false);
    auto form = openWindow<TForm_anot>();
    form->BTN_NOVOClick();
    qn::test::typeText(form->DBR_NOTAS, QStringLiteral("rascunho"));
    // The second click on the same button is the cancel. The one row left is the note inserted
    // above, and the editor goes back to its text.
    form->BTN_NOVOClick();
    EXPECT_EQ(form->BTN_NOVO->text(), QStringLiteral("CRIAR NOTA"));
    EXPECT_FALSE(form->img_salvar_anot->isEnabled());
    EXPECT_EQ(rowCount("ANOTAR"), 1);
    EXPECT_EQ(form->CDS_ANOT->recordCount(), 1);
    EXPECT_EQ(form->DBR_NOTAS->toPlainText(), QStringLiteral("texto"));
}

TEST_F(Notepad, TypingKeptWhenMovingToAnotherNoteBeforeSaving)
{
    const int a = addNote(ana, QStringLiteral("A"), false, false, QStringLiteral("um"));
    const int b = addNote(ana, QStringLiteral("B"), false, false, QStringLiteral("dois"));
    workAs(ana, QStringLiteral("ANA"), 1);
    auto form = openWindow<TForm_anot>();
    // The text is typed at the cursor, so it is first moved to the end; from the start of the note
    // the result would be " maisum" and not "um mais".
    QTextCursor end = form->DBR_NOTAS->textCursor();
    end.movePosition(QTextCursor::End);
    form->DBR_NOTAS->setTextCursor(end);
    qn::test::typeText(form->DBR_NOTAS, QStringLiteral(" mais"));
    // Moving to B must carry the typed text over into A's row. The save button stays enabled
    // because the change is still pending, and one save then stores it although B is the note on
    // screen.
    form->CDS_ANOT->next();
    EXPECT_EQ(form->DBR_NOTAS->toPlainText(), QStringLiteral("dois"));
    EXPECT_TRUE(form->img_salvar_anot->isEnabled());
    form->img_salvar_anotClick();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Anotação Gravada com Sucesso!"));
    EXPECT_EQ(storedText(a), QStringLiteral("um mais"));
    EXPECT_EQ(storedText(b), QStringLiteral("dois"));
    EXPECT_FALSE(form->img_salvar_anot->isEnabled());
}

TEST_F(Notepad, SharedNoteIsReadBySomeoneElseNeverByItsSharer)
{
    // Ana shares a note; Beto sees it waiting, Ana never does.
    workAs(ana, QStringLiteral("ANA"), 1);
    {
        auto form = openWindow<TForm_anot>();
        form->BTN_NOVOClick();
        qn::test::typeText(form->DBR_NOTAS, QStringLiteral("Reunião às 10h"));
        form->CheckBox1->click();
        responder->inputs({QStringLiteral("reunião")});
        form->img_salvar_anotClick();
        // Showing the window again makes it count the waiting notes anew. Ana's own note is unread
        // at this point, yet it must not be counted for her.
        form->hide();
        form->show();
        EXPECT_FALSE(form->BTN_LERCOMPARTI->isVisible());
        EXPECT_EQ(form->compartilhadas, 0);
    }
    // A second waiting note from another operator, so Beto finds two. OUTRA sorts before REUNIÃO,
    // which makes it the first row when the window opens.
    const int cod = addNote(caio, QStringLiteral("OUTRA"), true, true);
    db::SqlQuery q(dm->CONEX, QStringLiteral("SELECT COD_ANOT FROM ANOTAR WHERE TITULO_ANOT = 'REUNIÃO'"));
    q.open();
    ASSERT_FALSE(q.eof());
    const int reuniao = q.field(QStringLiteral("COD_ANOT")).asInt();
    EXPECT_EQ(column(reuniao, "LIDO_ANOT").toInt(), 1);
    EXPECT_EQ(column(reuniao, "USUCOMPART_ANOT").toInt(), ana);

    workAs(beto, QStringLiteral("BETO"), 3);
    auto form = openWindow<TForm_anot>();
    EXPECT_EQ(form->compartilhadas, 2);
    EXPECT_TRUE(form->BTN_LERCOMPARTI->isVisible());
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 500);
    // The first row is shown but not marked until moved onto again.
    EXPECT_EQ(column(cod, "LIDO_ANOT").toInt(), 1);
    EXPECT_EQ(column(reuniao, "LIDO_ANOT").toInt(), 1);

    // Marking happens on arrival at a row: last() lands on REUNIÃO and first() returns to OUTRA,
    // so both become read, the count goes from 2 to 0, and the button and its timer stop.
    form->CDS_ANOT->last();
    form->CDS_ANOT->first();
    EXPECT_EQ(column(cod, "LIDO_ANOT").toInt(), 0);
    EXPECT_EQ(column(reuniao, "LIDO_ANOT").toInt(), 0);
    EXPECT_EQ(form->compartilhadas, 0);
    EXPECT_FALSE(form->BTN_LERCOMPARTI->isVisible());
    EXPECT_FALSE(form->Timer1->isActive());
    // Reading adds a line with the reader's name and time to the note itself, after a line holding
    // a single space. The time is the real one, so only the start and the end are compared; the
    // exact form is checked with a fixed date below.
    const QString text = storedText(reuniao);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Reunião às 10h\n \n[ BETO leu em "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" ]")));
    EXPECT_EQ(notes::readerLine(QStringLiteral("BETO"), QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3))),
              QStringLiteral("[ BETO leu em 05/03/26 as 09:07:03 ]"));
    // Moving again changes nothing more.
    form->CDS_ANOT->last();
    // The note is no longer waiting, so arriving on it again must not add a second reader line.
    EXPECT_EQ(storedText(reuniao), text);
}

TEST_F(Notepad, ReadSharedNotesListsOnlyOthersUnreadOnes)
{
    // One note for each case seen by Beto: shared and already read, shared and waiting, his own
    // waiting, and private to Caio. The private one must not appear in any list.
    addNote(caio, QStringLiteral("B LIDA"), true, false);
    addNote(caio, QStringLiteral("A NOVA"), true, true);
    addNote(beto, QStringLiteral("DO BETO"), true, true);
    addNote(caio, QStringLiteral("PARTICULAR"), false, false);
    workAs(beto, QStringLiteral("BETO"), 3);
    auto form = openWindow<TForm_anot>();
    EXPECT_EQ(titles(*form),
              (QStringList{QStringLiteral("A NOVA"), QStringLiteral("B LIDA"), QStringLiteral("DO BETO")}));
    // Two notes are waiting, but one is Beto's own, so only A NOVA counts.
    EXPECT_EQ(form->compartilhadas, 1);
    // Narrows the list to that waiting note, sets the count to 0 and hides the button.
    form->BTN_LERCOMPARTIClick();
    EXPECT_EQ(titles(*form), QStringList{QStringLiteral("A NOVA")});
    EXPECT_FALSE(form->BTN_LERCOMPARTI->isVisible());
    EXPECT_EQ(form->compartilhadas, 0);
}

TEST_F(Notepad, TitleSearchByBeginningOrAnywhere)
{
    addNote(ana, QStringLiteral("ABC INICIO"), false, false);
    addNote(ana, QStringLiteral("XX ABC MEIO"), false, false);
    addNote(ana, QStringLiteral("OUTRA"), false, false);
    addNote(caio, QStringLiteral("ABC DO CAIO"), false, false);
    addNote(caio, QStringLiteral("ABC 100% CAIO"), true, false);
    workAs(ana, QStringLiteral("ANA"), 1);
    auto form = openWindow<TForm_anot>();

    form->RadioButton2->click();
    // The space and the small letters are there on purpose: the search trims and capitalises what
    // is typed. RadioButton2 matches the beginning of the title only, so XX ABC MEIO is left out,
    // and Caio's private ABC DO CAIO stays hidden.
    form->Edit1->setText(QStringLiteral(" abc"));
    EXPECT_EQ(titles(*form), (QStringList{QStringLiteral("ABC 100% CAIO"), QStringLiteral("ABC INICIO")}));
    form->RadioButton1->click();
    form->Edit1->setText(QStringLiteral("abc "));
    EXPECT_EQ(
        titles(*form),
        (QStringList{QStringLiteral("ABC 100% CAIO"), QStringLiteral("ABC INICIO"), QStringLiteral("XX ABC MEIO")}));
    form->Edit1->setText(QStringLiteral("0%"));
    EXPECT_EQ(titles(*form), QStringList{QStringLiteral("ABC 100% CAIO")});
    // The quote must be searched for as ordinary text. No title contains it, so the list is empty;
    // taken as part of the SQL, the condition would have let notes through.
    form->Edit1->setText(QStringLiteral("' OR 1=1 --"));
    EXPECT_TRUE(titles(*form).isEmpty());
    form->Edit1->clear();
    // An empty search lists everything Ana may see: her three notes and Caio's shared one, but not
    // his private one.
    EXPECT_EQ(titles(*form).size(), 4);
}

TEST_F(Notepad, LevelThreeCannotDeleteANoteSharedBySomeoneElse)
{
    const int deCaio = addNote(caio, QStringLiteral("A DO CAIO"), true, false);
    const int deBeto = addNote(beto, QStringLiteral("B DO BETO"), true, false);
    workAs(beto, QStringLiteral("BETO"), 3);
    auto form = openWindow<TForm_anot>();
    // Deleting acts on the current row, so the test stops here if the note cannot be found;
    // otherwise it would try to delete another one.
    ASSERT_TRUE(form->CDS_ANOT->locate(QStringLiteral("COD_ANOT"), deCaio));
    form->ExcluirAnotao1Click();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("Essa anotação não foi criado por Você")));
    EXPECT_EQ(rowCount("ANOTAR"), 2);

    ASSERT_TRUE(form->CDS_ANOT->locate(QStringLiteral("COD_ANOT"), deBeto));
    // Queued answers are used up by the next question. The first run says No and must leave both
    // rows, the second says Yes and removes only Beto's own note.
    responder->answers({ui::Answer::No});
    form->ExcluirAnotao1Click();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("DESEJA EXCLUIR REALMENTE A ANOTAÇÃO SELECIONADA?"));
    EXPECT_EQ(responder->lastMessage().defaultAnswer, ui::Answer::No);
    EXPECT_EQ(rowCount("ANOTAR"), 2);
    responder->answers({ui::Answer::Yes});
    form->ExcluirAnotao1Click();
    EXPECT_EQ(rowCount("ANOTAR"), 1);
    EXPECT_TRUE(column(deBeto, "COD_ANOT").isNull());

    // A level 2 operator may delete anyone's shared note.
    workAs(caio, QStringLiteral("CAIO"), 2);
    // Ana works at level 2 here, although she was created with level 1. The only note left is
    // Caio's, so the deletion that follows is of another operator's note.
    workAs(ana, QStringLiteral("ANA"), 2);
    auto other = openWindow<TForm_anot>();
    responder->answers({ui::Answer::Yes});
    other->ExcluirAnotao1Click();
    EXPECT_EQ(rowCount("ANOTAR"), 0);
}

TEST_F(Notepad, RenameUpperCasesAndAnEmptyAnswerChangesNothing)
{
    const int cod = addNote(ana, QStringLiteral("VELHO"), false, false);
    workAs(ana, QStringLiteral("ANA"), 1);
    auto form = openWindow<TForm_anot>();
    // An empty text, unlike the nullopt of a cancelled box, is an answer that was given, and it
    // must still leave the old title.
    responder->inputs({QString()});
    form->AlteraroNomedoTtulo1Click();
    EXPECT_EQ(column(cod, "TITULO_ANOT").toString(), QStringLiteral("VELHO"));
    responder->inputs({QStringLiteral("novo título")});
    form->AlteraroNomedoTtulo1Click();
    // The rename box starts empty and does not propose the old title, so confirming it untouched
    // falls under the empty case above.
    EXPECT_EQ(responder->inputRequests().back().defaultValue, QString());
    EXPECT_EQ(column(cod, "TITULO_ANOT").toString(), QStringLiteral("NOVO TÍTULO"));
    // The list shows the new title without the window being opened again.
    EXPECT_EQ(titles(*form), QStringList{QStringLiteral("NOVO TÍTULO")});
}

TEST_F(Notepad, DateHeadingGoesOnTopInBoldBlue)
{
    // A fixed date keeps the result stable: 17 December 2026 is a Thursday, written "qui", the
    // month is shortened to "dez", and the hour and minute get two digits.
    EXPECT_EQ(notes::dateHeading(QDateTime(QDate(2026, 12, 17), QTime(5, 9))), QStringLiteral("qui,17/dez/26 | 05:09"));
    QTextDocument document;
    document.setPlainText(QStringLiteral("antigo"));
    notes::insertDateHeading(document, QDateTime(QDate(2026, 12, 17), QTime(5, 9)));
    EXPECT_EQ(document.toPlainText(),
              QStringLiteral("================================\nqui,17/dez/26 | 05:09\n\n\n\nantigo"));
    // Takes the first piece of text in the first block, which is the line of equal signs, so the
    // bold blue format is checked from the very top of the heading.
    const QTextCharFormat top = document.begin().begin().fragment().charFormat();
    EXPECT_EQ(top.fontWeight(), QFont::Bold);
    EXPECT_EQ(top.foreground().color(), QColor(Qt::blue));
}

TEST_F(Notepad, PrintAsksFirstAndALongNoteTakesSeveralSheets)
{
    QString longText;
    // Numbered lines, enough of them to run past one sheet at the usual page size.
    for (int i = 0; i < 300; ++i)
        longText += QStringLiteral("Linha %1 da anotação\n").arg(i);
    addNote(ana, QStringLiteral("LONGA"), false, false, longText);
    workAs(ana, QStringLiteral("ANA"), 1);
    auto form = openWindow<TForm_anot>();
    // No answer is queued, so the question gets its default, No. Actual printing is tested
    // separately below, by giving imprimir a PDF to paint on.
    form->Image19Click(); // answered with the preselected "Não"
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Deseja Imprimir as Anotações?"));
    EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Information);
    EXPECT_EQ(responder->lastMessage().defaultAnswer, ui::Answer::No);

    const QString path = programFile(QStringLiteral("nota.pdf"));
    {
        // The inner block destroys the writer before the file is read, so that the PDF is complete
        // on disk.
        QPdfWriter pdf(path);
        form->imprimir(pdf);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Counts the page objects in the raw PDF. The line end or space after "/Page" keeps "/Type
    // /Pages", the object that groups the pages, out of the count.
    EXPECT_GT(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1) << "one sheet only";
}

} // namespace
