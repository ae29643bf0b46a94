// Business letters: customer searches, templates kept as RTF, the failed
// save, the import, and letters printed for the chosen customers.

#include "registers/staff_fixture.h"

#include "platform/base/process.h"
#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/ui/date_edit.h"
#include "registers/printing/letters.h"
#include "registers/printing/unt_cartas.h"
#include "shell/print_door.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Two customer names contain COMERCIO, one of them with a quote, and the third is MERCADO, so a
// name search has both hits and a miss. Their birthdays are 1 March, 15 March and 29 February,
// which serve the date searches. As letters go to a replaced print dialog, the tests can read the
// finished pages.
class LettersTest : public StaffWindowTest {
protected:
    void SetUp() override
    {
        StaffWindowTest::SetUp();
        // Keeps the report for the test and ignores the subtitle. Ownership moves to the fixture,
        // so a second print replaces the first report.
        shell::printDialog() = [this](std::unique_ptr<report::Report> r, const QString&) { printed = std::move(r); };
        exec(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI, CPFCNPJ_CLI, DATANASC_CLI, END_CLI) "
                            "VALUES (1, 'COMERCIO DO ZE', '12345678901', '1980-03-01', 'RUA A')"));
        // The doubled quote is SQL's way of writing one, so the stored name is O'COMERCIO.
        exec(QStringLiteral(
            "INSERT INTO CLIENTES (COD_CLI, NOME_CLI, DATANASC_CLI) VALUES (2, 'O''COMERCIO', '1990-03-15')"));
        exec(QStringLiteral(
            "INSERT INTO CLIENTES (COD_CLI, NOME_CLI, DATANASC_CLI) VALUES (3, 'MERCADO', '1992-02-29')"));
    }
    void TearDown() override
    {
        // The hook captured this fixture and must be gone before the fixture is destroyed.
        shell::printDialog() = nullptr;
        StaffWindowTest::TearDown();
    }
    // Performs the whole search as a user would: choose the filter, mark the comparison, type and
    // press the button. The enum value is the list index, so their order must agree. The result
    // stays in the returned window's dataset, and a refused search returns the window too.
    std::unique_ptr<TForm_cartas> search(letters::Filter filter, const QString& text, bool equal = false)
    {
        auto form = openWindow<TForm_cartas>();
        form->RG_FILTRO->setCurrentIndex(static_cast<int>(filter));
        form->RG_FILTROSelect();
        (equal ? form->RB_IGUAL : form->RB_CONTENHA)->setChecked(true);
        form->ED_PESQ->setText(text);
        form->Button1Click();
        return form;
    }
    std::unique_ptr<report::Report> printed;
};

TEST(LettersAtraso, DaysLate)
{
    const QDate today(2024, 6, 10);
    // The empty second argument means that no payment was made. Being past due counts only while
    // the instalment is open, and the due day itself is not yet late.
    EXPECT_EQ(letters::atraso(today.addDays(-1), {}, today), 1);
    EXPECT_FALSE(letters::atraso(today.addDays(-1), today, today)) << "paid";
    EXPECT_FALSE(letters::atraso(today, {}, today)) << "due today";
}

TEST_F(LettersTest, Searches)
{
    auto form = search(letters::Filter::Nome, QStringLiteral("comercio"));
    // Finds the group by its object name and checks that both comparison buttons lie inside it, so
    // renaming or rearranging the form shows up here.
    const QGroupBox* forma = form->findChild<QGroupBox*>(QStringLiteral("RadioGroup2"));
    ASSERT_NE(forma, nullptr);
    EXPECT_EQ(forma->title(), QStringLiteral("Marque a forma da pesquisa"));
    EXPECT_TRUE(forma->isAncestorOf(form->RB_CONTENHA) && forma->isAncestorOf(form->RB_IGUAL));
    // The text typed in lower case is turned into capitals in the box itself.
    EXPECT_EQ(form->ED_PESQ->text(), QStringLiteral("COMERCIO"));
    EXPECT_EQ(form->CDS_FILTRACLI->recordCount(), 2);
    // "%" and "_" are searched as themselves.
    for (const char* wildcard : {"%", "_", "COMERCI_"}) {
        // In a LIKE pattern, an unescaped "%" would match all three customers and "COMERCI_" would
        // match two. Zero rows shows that these signs lost their special meaning.
        form = search(letters::Filter::Nome, QString::fromLatin1(wildcard));
        EXPECT_EQ(form->CDS_FILTRACLI->recordCount(), 0) << wildcard;
    }
    form = search(letters::Filter::CpfCnpj, QStringLiteral("12345678901"), true);
    EXPECT_EQ(form->CDS_FILTRACLI->recordCount(), 1);
    EXPECT_EQ(form->CDS_FILTRACLI->fieldCount(), 10);
    form = search(letters::Filter::Codigo, QStringLiteral("abc"), true);
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Para pesquisar por Código, informe somente números."));
    // The dataset was never opened, so the refusal comes before any query.
    EXPECT_FALSE(form->CDS_FILTRACLI->isActive());

    form = search(letters::Filter::Aniversario, {});
    // Both ends are included and the year is ignored: customers born on 1 March 1980 and 15 March
    // 1990 are found.
    form->ED_DIA1->setText(QStringLiteral("01/03"));
    form->ED_DIA2->setText(QStringLiteral("15/03"));
    form->pesquisarAniversario();
    EXPECT_EQ(form->CDS_FILTRACLI->recordCount(), 2);
    // A range may not cross from one month into the next, even when it is only a few days long.
    form->ED_DIA1->setText(QStringLiteral("28/02"));
    form->ED_DIA2->setText(QStringLiteral("05/03"));
    form->pesquisarAniversario();
    EXPECT_TRUE(responder->lastMessage().text.startsWith(QStringLiteral("MESES DIFERENTES...")));
    // This day exists only in leap years, so checking it against an ordinary year would refuse it.
    form->ED_DIA1->setText(QStringLiteral("29/02"));
    form->ED_DIA2->setText(QStringLiteral("29/02"));
    form->pesquisarAniversario();
    EXPECT_EQ(form->CDS_FILTRACLI->recordCount(), 1) << "29/02 can be searched";
    // April has no 31st. The other box still holds 29/02, so the months differ as well; the
    // message expected shows that validity is checked first.
    form->ED_DIA1->setText(QStringLiteral("31/04"));
    form->pesquisarAniversario();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Informe dia e mês válidos (dd/mm)!"));
}

TEST_F(LettersTest, TemplatesAreKeptAsRtf)
{
    auto form = openWindow<TForm_cartas>();
    // Queues the name that `novaCarta` will ask for, so it has to come before that call.
    responder->inputs({QStringLiteral("COBRANÇA")});
    form->novaCarta();
    QTextCursor cursor(form->CORPO->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Prezado cliente, "), bold);
    // The empty format is given on purpose: without it, the inserted text would take over the bold
    // of the text before the cursor.
    cursor.insertText(QStringLiteral("sua parcela está vencida."), QTextCharFormat());
    form->FINAL->setPlainText(QStringLiteral("Gerência"));
    form->salvar();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados gravados com sucesso!"));
    EXPECT_TRUE(form->CORPO->isReadOnly());
    // The column holds the formatted document, not its plain text.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT CORPO FROM CARTAS")).startsWith(QStringLiteral("{\\rtf1")));
    // A formatting tool on the stored template puts it into edit mode.
    form->FINAL->selectAll();
    form->negrito();
    EXPECT_FALSE(form->FINAL->isReadOnly());
    EXPECT_TRUE(form->BTN_SALVAR->isEnabled());
    // Reads the first run of equally formatted text in the first paragraph.
    EXPECT_EQ(form->FINAL->document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    form->salvar();

    // A second window has only the database to read from, so what it shows was really stored.
    auto again = openWindow<TForm_cartas>();
    // The template was saved twice and is listed once: the second save changed the existing row.
    ASSERT_EQ(again->CB_CARTA->count(), 1);
    again->CB_CARTA->setCurrentIndex(0);
    again->CB_CARTASelect();
    EXPECT_EQ(again->CORPO->toPlainText(), QStringLiteral("Prezado cliente, sua parcela está vencida."));
    const QTextFragment first = again->CORPO->document()->begin().begin().fragment();
    EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(again->FINAL->toPlainText(), QStringLiteral("Gerência"));

    // a refused save is reported and the template stays in edit mode
    exec(QStringLiteral("CREATE EXCEPTION E_NO_LETTER 'no'"));
    // The trigger makes the database itself refuse each update of a template, which is the
    // simplest way to get a real failed save.
    exec(QStringLiteral("CREATE TRIGGER T_NO_LETTER FOR CARTAS BEFORE UPDATE AS BEGIN EXCEPTION E_NO_LETTER; END"));
    again->alterar();
    again->FINAL->setPlainText(QStringLiteral("Outra"));
    again->salvar();
    EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Error);
    // The editor stays open after the failure, so the text typed is not lost and can be saved
    // again.
    EXPECT_FALSE(again->CORPO->isReadOnly());
    EXPECT_TRUE(again->BTN_SALVAR->isEnabled());
}

TEST_F(LettersTest, TheToolsActOnTheEditorLastEntered)
{
    auto form = openWindow<TForm_cartas>();
    responder->inputs({QStringLiteral("AVISO")});
    form->novaCarta();
    form->CORPO->setPlainText(QStringLiteral("corpo"));
    form->FINAL->setPlainText(QStringLiteral("final"));
    // With no focus received yet, the closing is the editor the tools work on.
    EXPECT_EQ(form->editorAtual(), form->FINAL) << "the closing before either was entered";
    form->FINAL->selectAll();
    form->negrito();
    form->alinhar(Qt::AlignRight);
    EXPECT_EQ(form->FINAL->document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(form->FINAL->document()->begin().blockFormat().alignment() & Qt::AlignRight);
    EXPECT_NE(form->CORPO->document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    form->CORPO->setFocus();
    // Focus is not delivered to a window that is not active, so the event is sent to the editor
    // directly. That event is what makes the body the current editor.
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(form->CORPO, &focus);
    EXPECT_EQ(form->editorAtual(), form->CORPO);
    form->CORPO->selectAll();
    form->tamanho(20);
    form->salvar();
    auto again = openWindow<TForm_cartas>();
    again->CB_CARTA->setCurrentIndex(0);
    again->CB_CARTASelect();
    // Checked in a new window, so the size and the alignment have been through the database and
    // back.
    EXPECT_EQ(again->CORPO->document()->begin().begin().fragment().charFormat().fontPointSize(), 20);
    EXPECT_TRUE(again->FINAL->document()->begin().blockFormat().alignment() & Qt::AlignRight);
}

TEST_F(LettersTest, ColourAndClipboardTools)
{
    auto form = openWindow<TForm_cartas>();
    responder->inputs({QStringLiteral("AVISO")});
    form->novaCarta();
    form->FINAL->setPlainText(QStringLiteral("atenciosamente"));
    form->FINAL->selectAll();
    const int red = form->CB_COR->findText(QStringLiteral("Vermelho"));
    // `findText` gives -1 when the entry is missing, and selecting that would clear the box
    // instead.
    ASSERT_GE(red, 0);
    form->CB_COR->setCurrentIndex(red);
    // Changing the index from code does not emit `activated`, so the signal is sent by hand to
    // reach whatever the window connected to it.
    emit form->CB_COR->activated(red);
    EXPECT_EQ(form->FINAL->document()->begin().begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));

    // cut from the closing, paste at the end of the closing: the text comes back whole, red kept
    form->FINAL->selectAll();
    form->BTN_RECORTAR->click();
    EXPECT_TRUE(form->FINAL->toPlainText().isEmpty());
    // The clipboard keeps its content after a paste, so the second one adds the text again behind
    // the first.
    form->BTN_COLAR->click();
    form->BTN_COLAR->click();
    EXPECT_EQ(form->FINAL->toPlainText(), QStringLiteral("atenciosamenteatenciosamente"));
    EXPECT_EQ(form->FINAL->document()->begin().begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));

    // a read-only template can be copied from, never cut or pasted into
    form->FINAL->setPlainText(QStringLiteral("fixo"));
    form->FINAL->setReadOnly(true);
    form->FINAL->selectAll();
    form->BTN_COPIAR->click();
    form->BTN_RECORTAR->click();
    form->BTN_COLAR->click();
    EXPECT_EQ(form->FINAL->toPlainText(), QStringLiteral("fixo"));
    // The clipboard held "atenciosamente" from the cut before. Finding "fixo" proves that the copy
    // worked even though the editor is read-only.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("fixo"));
}

TEST_F(LettersTest, ImportKeepsTheFormattingAndRefusesBrokenFiles)
{
    auto form = openWindow<TForm_cartas>();
    // Passing false puts the file into the closing. The fixture folder is a macro joined to the
    // file name at compile time, so it has to be a string literal.
    ASSERT_TRUE(form->importar(base::fromExecutableFolder(QStringLiteral(QN_REGISTERS_FIXTURES "/final.rtf")), false));
    EXPECT_EQ(form->FINAL->toPlainText(), QStringLiteral("Atenciosamente\nGerência"));
    const QTextBlock block = form->FINAL->document()->begin();
    EXPECT_EQ(block.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // Alignment is a set of flags, so the bit is tested instead of comparing the whole value.
    EXPECT_TRUE(block.blockFormat().alignment() & Qt::AlignHCenter);

    const QString broken = QDir(folder.path()).filePath(QStringLiteral("broken.rtf"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four groups are opened and none is closed, so a reader reaches the end of the file inside a
    // group.
    file.write("{\\rtf1 {{{ sem fim");
    // Closing writes the buffered bytes out; without it the import could meet an empty file.
    file.close();
    EXPECT_FALSE(form->importar(broken, true));
    EXPECT_EQ(responder->lastMessage().icon, ui::Icon::Error);
}

TEST_F(LettersTest, LettersForTheSelectedCustomers)
{
    // The window is given no date here, so the due dates are set back from the real current date.
    const QDate today = QDate::currentDate();
    exec(QStringLiteral(
             "INSERT INTO RECEBER (LANC_REC, CODCLI_REC, N_PARC, VLR_REC, VENC_REC) VALUES (1, 1, '1', 50, :P0)"),
         {today.addDays(-1)});
    // Due and paid on the same day 40 days ago. Its value, 60,00, must not appear in the letter.
    exec(QStringLiteral("INSERT INTO RECEBER (LANC_REC, CODCLI_REC, N_PARC, VLR_REC, VENC_REC, DATAPAG_REC) "
                        "VALUES (2, 1, '2', 60, :P0, :P0)"),
         {today.addDays(-40)});
    auto form = search(letters::Filter::Nome, QStringLiteral("comercio"));
    form->CORPO->setHtml(QStringLiteral("<p>Prezado <b>cliente</b></p>"));
    form->imprimir();
    EXPECT_TRUE(form->Panel_opcoes->isVisibleTo(form.get()));
    EXPECT_FALSE(printed) << "the first press shows the options";
    // The first press only opened the options. The kind of letter is chosen there, and the second
    // press prints.
    form->RB_ATRASO->setChecked(true);
    form->imprimir();
    ASSERT_TRUE(printed);
    const auto pages = printed->prepare();
    // One page for each customer found, including the one who has no instalments at all.
    ASSERT_EQ(pages->pageCount(), 2);
    const QString first = pages->page(1).texts().join(u'|');
    EXPECT_TRUE(first.contains(QStringLiteral("COMERCIO DO ZE"))) << first.toStdString();
    // The template prints with its formatting.
    bool boldWord = false;
    // Looks for the word in a bold run of its own, since the joined page text says nothing about
    // fonts.
    for (const auto& item : pages->page(1).items)
        if (const auto* run = std::get_if<report::TextRun>(&item))
            boldWord = boldWord || (run->text.contains(QStringLiteral("cliente")) && run->font.bold);
    EXPECT_TRUE(first.contains(QStringLiteral("Prezado"))) << first.toStdString();
    EXPECT_TRUE(boldWord) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("1 dias")));
    EXPECT_FALSE(first.contains(QStringLiteral("60,00"))) << "paid instalments are left out";

    // In a window where nothing was searched, even the first press ends in the message.
    auto none = openWindow<TForm_cartas>();
    none->imprimir();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Não há dados pesquisados!"));
}

// The overdue selection stands for the customer list: each letter carries its
// own customer's late instalments.
TEST_F(LettersTest, OverdueLettersListEachCustomersInstalments)
{
    const QDate today = QDate::currentDate();
    exec(QStringLiteral(
             "INSERT INTO RECEBER (LANC_REC, CODCLI_REC, N_PARC, VLR_REC, VENC_REC) VALUES (1, 1, '1', 50, :P0)"),
         {today.addDays(-20)});
    // Customers 1 and 3 get different amounts and delays, so rows printed on the wrong letter can
    // be told apart. Customer 2 owes nothing and must get no page.
    exec(QStringLiteral(
             "INSERT INTO RECEBER (LANC_REC, CODCLI_REC, N_PARC, VLR_REC, VENC_REC) VALUES (2, 3, '7', 70, :P0)"),
         {today.addDays(-30)});
    auto form = openWindow<TForm_cartas>();
    form->RG_FILTRO->setCurrentIndex(static_cast<int>(letters::Filter::Atraso));
    form->RG_FILTROSelect();
    form->DateEdit1->setDate(today.addDays(-60));
    form->DateEdit2->setDate(today);
    form->CB_DIAS->setCurrentText(QStringLiteral("05"));
    // The search button is not pressed: with the overdue filter, printing works from the dates and
    // days set above.
    form->imprimir();
    form->RB_ATRASO->setChecked(true);
    form->imprimir();
    ASSERT_TRUE(printed);
    const auto pages = printed->prepare();
    ASSERT_EQ(pages->pageCount(), 2);
    for (int page = 1; page <= 2; ++page) {
        const QString text = pages->page(page).texts().join(u'|');
        // The order of the pages is not assumed. The name found decides which amount and delay the
        // page must show, and which it must not.
        const bool ze = text.contains(QStringLiteral("COMERCIO DO ZE"));
        EXPECT_EQ(ze, !text.contains(QStringLiteral("MERCADO"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("50,00")), ze) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("70,00")), !ze) << text.toStdString();
        EXPECT_TRUE(text.contains(ze ? QStringLiteral("20 dias") : QStringLiteral("30 dias"))) << text.toStdString();
    }
}

} // namespace

namespace {

// The printed words are the editor's, each at the place the text layout gave
// it, so no output resolution swallows or doubles the space before a bold word.
TEST_F(LettersTest, ThePrintedTextIsTheEditorsAtEveryResolution)
{
    auto form = search(letters::Filter::Nome, QStringLiteral("comercio"));
    // The same sentence as the HTML below without its tags. The two must be changed together,
    // because the printed words are compared with this one.
    const QString typed = QStringLiteral("Venha conhecer nossa OFERTA de hoje. Temos PRECOS baixos, confira!");
    form->CORPO->setHtml(QStringLiteral("<p>Venha conhecer nossa <b>OFERTA</b> de hoje. Temos <b>PRECOS</b> "
                                        "baixos, confira!</p>"));
    form->imprimir();
    form->RB_ATRASO->setChecked(true);
    form->imprimir();
    ASSERT_TRUE(printed);
    const auto pages = printed->prepare();
    // These pointers lead into the prepared page, so `pages` has to stay alive while they are
    // used.
    std::vector<const report::TextRun*> words;
    for (const auto& item : pages->page(1).items)
        if (const auto* run = std::get_if<report::TextRun>(&item); run && typed.split(u' ').contains(run->text))
            words.push_back(run);
    QStringList printedWords;
    for (const auto* run : words)
        printedWords << run->text;
    // Splitting at spaces keeps punctuation with its word, as in "hoje." or "confira!". A run that
    // held two words, or half of one, would not be collected, and the sentence would come out
    // shorter.
    EXPECT_EQ(printedWords.join(u' '), typed);
    for (std::size_t i = 1; i < words.size(); ++i) {
        // The distance from the right edge of one word to the left edge of the next. Too little
        // means a lost space and too much a doubled one. The sentence must also fit on one line,
        // because a wrapped word would give a negative gap.
        const qreal gap = words[i]->rect.left() - words[i - 1]->rect.right();
        EXPECT_GT(gap, 0.5) << "a space before " << words[i]->text.toStdString();
        EXPECT_LT(gap, 2.0) << "one space before " << words[i]->text.toStdString();
    }
}

} // namespace
