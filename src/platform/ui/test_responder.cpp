/*
 * Each Responder links itself in front of the one before it through g_current, so the innermost
 * scope answers. A test fills the queues first; the respond methods then record each request and
 * take one entry from the front of the matching queue. When a queue is empty they fall back to a
 * fixed reply, so a test never blocks waiting for a user.
 */
#include "platform/ui/test_responder.h"

#include <QCoreApplication>
#include <QDialog>

namespace ui::test {
namespace {
Responder* g_current = nullptr;

// A message's own default wins; otherwise the button set decides, so YesNoCancel without a default
// gives Yes.
Answer preselected(const Message& m)
{
    if (m.defaultAnswer != Answer::None)
        return m.defaultAnswer;
    switch (m.buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
    case Buttons::WaitGiveUp:
        return Answer::Yes;
    }
    return Answer::Ok;
}
} // namespace

Responder::Responder() : previous_(g_current)
{
    g_current = this;
}

// Responders must be destroyed in reverse order of construction, as nested scopes do; otherwise
// g_current would point at one already gone.
Responder::~Responder()
{
    g_current = previous_;
}

Responder* Responder::current()
{
    return g_current;
}

void Responder::answers(std::initializer_list<Answer> queue)
{
    answerQueue_.insert(answerQueue_.end(), queue.begin(), queue.end());
}

void Responder::answer(Answer a)
{
    answerQueue_.push_back(a);
}

void Responder::onMessage(std::function<Answer(const Message&)> callback)
{
    messageCallback_ = std::move(callback);
}

QStringList Responder::messageTexts() const
{
    QStringList texts;
    for (const Message& m : messages_)
        texts << m.text;
    return texts;
}

Message Responder::lastMessage() const
{
    return messages_.empty() ? Message{} : messages_.back();
}

bool Responder::shown(const QString& text) const
{
    for (const Message& m : messages_)
        if (m.text == text)
            return true;
    return false;
}

void Responder::inputs(std::initializer_list<std::optional<QString>> queue)
{
    inputQueue_.insert(inputQueue_.end(), queue.begin(), queue.end());
}

void Responder::input(std::optional<QString> reply)
{
    inputQueue_.push_back(std::move(reply));
}

void Responder::files(std::initializer_list<QString> queue)
{
    fileQueue_.insert(fileQueue_.end(), queue.begin(), queue.end());
}

void Responder::file(const QString& path)
{
    fileQueue_.push_back(path);
}

void Responder::onModal(std::function<void(QDialog*)> callback)
{
    modalQueue_.push_back(std::move(callback));
}

void Responder::onEveryModal(std::function<void(QDialog*)> callback)
{
    everyModal_ = std::move(callback);
}

// The message is stored after its answer is known, so the record holds the reply. While the
// callback runs, lastMessage() still gives the message before this one.
Answer Responder::respondMessage(Message message)
{
    if (messageCallback_) {
        message.answer = messageCallback_(message);
    } else if (!answerQueue_.empty()) {
        message.answer = answerQueue_.front();
        answerQueue_.pop_front();
    } else {
        message.answer = preselected(message);
    }
    messages_.push_back(message);
    return message.answer;
}

// The request is recorded even when nothing is scripted. An empty string is a real reply and
// differs from Cancel: inputs({"", std::nullopt}) gives first an empty text, then a cancel.
std::optional<QString> Responder::respondInput(Input request)
{
    inputRequests_.push_back(std::move(request));
    if (inputQueue_.empty())
        return std::nullopt;
    const bool cancelled = !inputQueue_.front().has_value();
    const QString text = cancelled ? QString() : *inputQueue_.front();
    inputQueue_.pop_front();
    if (cancelled)
        return std::nullopt;
    return text;
}

QString Responder::respondFile(FileRequest request)
{
    fileRequests_.push_back(std::move(request));
    if (fileQueue_.empty())
        return QString();
    QString path = fileQueue_.front();
    fileQueue_.pop_front();
    return path;
}

int Responder::respondModal(QDialog* dialog)
{
    modalForms_.push_back(QString::fromLatin1(dialog->metaObject()->className()));
    std::function<void(QDialog*)> callback;
    if (!modalQueue_.empty()) {
        // Taken off the queue before it runs, so a callback that opens another form gets the next
        // entry and not itself.
        callback = std::move(modalQueue_.front());
        modalQueue_.pop_front();
    } else {
        callback = everyModal_;
    }
    // A callback that merely hides the form thus counts as Rejected, whatever result the dialog
    // held earlier. The callback must leave the dialog alive, since its visibility and result are
    // read afterwards.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    QCoreApplication::processEvents();
    if (callback) {
        callback(dialog);
        if (dialog->isVisible())
            dialog->hide();
    } else {
        dialog->reject();
        if (dialog->isVisible())
            dialog->hide(); // a close guard refused
    }
    return dialog->result();
}

} // namespace ui::test
