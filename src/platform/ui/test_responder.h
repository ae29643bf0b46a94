#pragma once
// Answers the dialogs of ui/dialogs.h in tests. While a Responder lives, no
// real dialog opens: every message is recorded and answered from a script,
// input boxes and file dialogs take scripted texts, and a modal form is shown
// without a nested event loop so that the test can act on it.
//
//   ui::test::Responder r;
//   r.answers({ui::Answer::Yes});
//   r.onModal([](QDialog* d) { ...; d->done(QDialog::Accepted); });
//   window.BTN_EXCLUIRClick();
//   EXPECT_EQ(r.lastMessage().text, "Cliente Excluso com Sucesso!");
//
// Responders nest: the newest one answers; destroying it restores the previous.

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/ui/dialogs.h"

class QDialog;

namespace ui::test {

struct Message {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::None;
    Answer answer = Answer::None; // what the responder replied
    QString details; // behind the box's "Detalhes" button
};

struct Input {
    QString kind; // "inputBox", "inputQuery", "inputPassword"
    QString title;
    QString prompt;
    QString defaultValue;
};

struct FileRequest {
    QString kind; // "open", "save", "folder"
    QString title;
    QString filter;
    QString dir;
};

class Responder {
public:
    Responder();
    ~Responder();
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    static Responder* current();

    // --- messages ---
    // Answers taken in order; when the queue is empty (and no callback is set)
    // a message gets its preselected answer (defaultAnswer, else OK / Sim).
    void answers(std::initializer_list<Answer> queue);
    void answer(Answer a);
    // Decides every message while set (the queue is then ignored).
    void onMessage(std::function<Answer(const Message&)> callback);

    const std::vector<Message>& messages() const { return messages_; }
    QStringList messageTexts() const;
    Message lastMessage() const; // empty Message when none was shown
    bool shown(const QString& text) const;
    void clearMessages() { messages_.clear(); }

    // --- input boxes ---
    // Scripted replies; std::nullopt plays Cancel. Unscripted input boxes are
    // cancelled.
    void inputs(std::initializer_list<std::optional<QString>> queue);
    void input(std::optional<QString> reply);
    const std::vector<Input>& inputRequests() const { return inputRequests_; }

    // --- file dialogs ---
    // Scripted paths; an empty path plays Cancel, as does an unscripted dialog.
    void files(std::initializer_list<QString> queue);
    void file(const QString& path);
    const std::vector<FileRequest>& fileRequests() const { return fileRequests_; }

    // --- modal forms ---
    // showModal shows the form (not modally), runs the next callback with it,
    // hides it if still shown and returns its result(). Queued callbacks run in
    // order; the persistent callback (onEveryModal) serves when the queue is
    // empty; with neither, the form is shown and rejected at once.
    void onModal(std::function<void(QDialog*)> callback);
    void onEveryModal(std::function<void(QDialog*)> callback);
    const std::vector<QString>& modalForms() const { return modalForms_; } // class names shown

    // --- used by ui/dialogs.cpp ---
    Answer respondMessage(Message message);
    std::optional<QString> respondInput(Input request);
    QString respondFile(FileRequest request);
    int respondModal(QDialog* dialog);

private:
    Responder* previous_ = nullptr;
    std::deque<Answer> answerQueue_;
    std::function<Answer(const Message&)> messageCallback_;
    std::vector<Message> messages_;
    std::deque<std::optional<QString>> inputQueue_;
    std::vector<Input> inputRequests_;
    std::deque<QString> fileQueue_;
    std::vector<FileRequest> fileRequests_;
    std::deque<std::function<void(QDialog*)>> modalQueue_;
    std::function<void(QDialog*)> everyModal_;
    std::vector<QString> modalForms_;
};

} // namespace ui::test
