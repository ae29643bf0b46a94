// The dialog door and its test responder.

#include <gtest/gtest.h>

#include "platform/base/failure_report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/test_responder.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using ui::Answer;

// Checks the dialog functions mostly through a Responder, which takes over from its construction
// until its destruction: it answers message, input and file calls from queues loaded beforehand
// and records each request for later checks. Where a queue has run out, a message yields its
// preselected answer and a file dialog counts as cancelled. One test lets its responder go first
// so that the real message box opens, and drives that box from a timer. The filter conversion at
// the end is a plain string function and needs no responder.
TEST(Dialogs, ResponderRecordsMessagesAndAnswersFromItsScript)
{
    ui::test::Responder r;
    // One answer is queued for three messages: the first call uses it up, and the next two fall
    // back on their preselected answers.
    r.answers({Answer::Yes});
    EXPECT_EQ(
        ui::message("Deseja excluir esse cliente?", "QUIRANOVA", ui::Icon::Question, ui::Buttons::YesNo, Answer::No),
        Answer::Yes);
    // Unscripted: the preselected answer.
    EXPECT_FALSE(ui::confirm("Deseja realmente excluir esse banco?"));
    EXPECT_EQ(ui::message("x", "", ui::Icon::None, ui::Buttons::OkCancel), Answer::Ok);

    // Fatal on purpose, because the lines below take the front and index 1 of this list.
    ASSERT_EQ(r.messages().size(), 3u);
    const ui::test::Message& first = r.messages().front();
    EXPECT_EQ(first.title, "QUIRANOVA");
    EXPECT_EQ(first.icon, ui::Icon::Question);
    EXPECT_EQ(first.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(r.messages()[1].defaultAnswer, Answer::No);
    EXPECT_EQ(r.messages()[1].answer, Answer::No);
    EXPECT_TRUE(r.shown("Deseja realmente excluir esse banco?"));

    // The scripted answer is already used up, so from here the callback picks each answer from the
    // message it is given.
    r.onMessage([](const ui::test::Message& m) { return m.text == "a" ? Answer::Cancel : Answer::No; });
    EXPECT_EQ(ui::message("a", "", ui::Icon::None, ui::Buttons::YesNoCancel), Answer::Cancel);
}

// A log that can't be opened reads as an empty string, so the caller's contains check fails
// instead of the helper.
QString errorLog()
{
    QFile log(base::failureLogPath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// A failure's details: behind the box's button and in the error log, never inline.
TEST(Dialogs, DetailsGoBehindTheButtonAndToTheErrorLog)
{
    // Message and details travel as one string; ui::message splits them again, which the separate
    // text and details fields below confirm.
    const QString text = base::withDetails(QStringLiteral("A conexão com o servidor do banco de dados foi perdida."),
                                           QStringLiteral("Error reading data from the connection.\n"
                                                          "Statement: EXECUTE PROCEDURE SP_GEN_CAIXA_ID"));
    {
        // The inner scope ends this responder before the real box is wanted. Were it still alive
        // further down, it would answer the message itself and no modal widget would appear.
        ui::test::Responder r;
        ui::message(text, "QUIRANOVA", ui::Icon::Error);
        EXPECT_EQ(r.lastMessage().text, QStringLiteral("A conexão com o servidor do banco de dados foi perdida."));
        EXPECT_TRUE(r.lastMessage().details.endsWith(QStringLiteral("SP_GEN_CAIXA_ID")));
    }
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(QStringLiteral("A conexão com o servidor do banco de dados foi perdida.\nDetalhes:\n"
                                            "Error reading data from the connection.\n"
                                            "Statement: EXECUTE PROCEDURE SP_GEN_CAIXA_ID")))
        << log.toStdString();

    // The real box: the details appear on demand and the box stays open.
    bool checked = false;
    // Must be queued before ui::message, which blocks until the box closes. The zero timer then
    // fires inside the box's own event loop, and the captured locals outlive it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->text().contains(QStringLiteral("Statement")));
        auto* details = box->findChild<QPlainTextEdit*>();
        QPushButton* button = nullptr;
        // The box has other buttons too, so the details button is found by its label.
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Detalhes"))
                button = b;
        ASSERT_NE(details, nullptr);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(details->isVisible());
        button->click();
        EXPECT_TRUE(details->isVisible());
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(details->toPlainText().contains(QStringLiteral("SP_GEN_CAIXA_ID")));
        // A failed ASSERT leaves only the lambda, not the test, so this flag tells the test body
        // that the checks ran to the end.
        checked = true;
        // Closes the box, which lets the blocked ui::message call return.
        box->accept();
    });
    ui::message(text, "QUIRANOVA", ui::Icon::Error);
    EXPECT_TRUE(checked);
}

TEST(Dialogs, InputBoxCancelReturnsTheProposedValue)
{
    ui::test::Responder r;
    // An empty optional stands for Cancel. The three calls get Cancel, "123" and Cancel, so the
    // first gives back its proposed "7" and the last leaves the caller's variable alone.
    r.inputs({std::nullopt, QString("123"), std::nullopt});
    EXPECT_EQ(ui::inputBox("PESQUISA POR CÓDIGO", "Informe o Código do Cliente:", "7"), "7");
    EXPECT_EQ(ui::inputBox("PESQUISA POR CÓDIGO", "Informe o Código do Cliente:"), "123");
    QString value = "old";
    EXPECT_FALSE(ui::inputQuery("t", "p", value));
    EXPECT_EQ(value, "old");
    ASSERT_EQ(r.inputRequests().size(), 3u);
    EXPECT_EQ(r.inputRequests()[0].prompt, "Informe o Código do Cliente:");
}

TEST(Dialogs, FileDialogsTakeScriptedPathsAndCancelWhenUnscripted)
{
    ui::test::Responder r;
    // One path for two requests: the open dialog takes it, and the save dialog finds the queue
    // empty and returns an empty path.
    r.files({"/tmp/a.xls"});
    EXPECT_EQ(ui::openFile("Abrir", "Planilhas|*.xls"), "/tmp/a.xls");
    EXPECT_TRUE(ui::saveFile("Salvar").isEmpty());
    ASSERT_EQ(r.fileRequests().size(), 2u);
    EXPECT_EQ(r.fileRequests()[1].kind, "save");
}

TEST(Dialogs, NestedRespondersRestoreTheOuterOne)
{
    ui::test::Responder outer;
    {
        ui::test::Responder inner;
        ui::showMessage("dentro");
        EXPECT_EQ(inner.messages().size(), 1u);
    }
    ui::showMessage("fora");
    // Comparing the whole list also proves that "dentro" never reached the outer responder.
    ASSERT_EQ(outer.messageTexts(), QStringList{"fora"});
}

TEST(Dialogs, PipeFiltersBecomeQtFilters)
{
    // Labels and patterns alternate between bars. Semicolons inside a pattern become spaces, *.*
    // becomes *, a label that already shows its pattern does not get it twice, and text already in
    // Qt form passes unchanged.
    const std::pair<QString, QString> cases[] = {
        {"Planilhas|*.xls;*.xlsx|Todos|*.*", "Planilhas (*.xls *.xlsx);;Todos (*)"},
        {"Imagens (*.jpg)|*.jpg", "Imagens (*.jpg)"},
        {"Texto (*.txt);;Todos (*)", "Texto (*.txt);;Todos (*)"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ui::toQtFilter(in), out) << in.toStdString();
}

} // namespace
