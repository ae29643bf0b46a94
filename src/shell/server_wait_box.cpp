/*
 * Waits for a pending database call without freezing the program, and asks the operator whether to
 * go on once the server has been silent too long. wait() runs a nested event loop until the answer
 * or the deadline, while keepWaiting() shows the question and returns the choice. Both watch the
 * call with a short timer, and both branch off early on other threads, since windows belong to the
 * application's thread.
 */
#include "shell/server_wait_box.h"

#include "platform/db/server_wait.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/program_end.h"
#include "shell/program_identity.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace shell {

const char* const kServidorNaoResponde = "O servidor do banco de dados não responde…";

namespace {

using namespace std::chrono_literals;

constexpr auto kPoll = 10ms;

bool onWindowThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

QString question(std::chrono::seconds silent)
{
    return QString::fromUtf8(kServidorNaoResponde)
        + QStringLiteral("\n\nJá são %1 segundos sem resposta.\n"
                         "Aguardar: continuar esperando a resposta do servidor.\n"
                         "Desistir: cancelar esta operação; a próxima conecta de novo ao servidor.")
              .arg(silent.count());
}

class WindowsAlive final : public db::ServerWait {
public:
    void wait(const db::PendingCall& call, db::WaitClock::time_point deadline) override
    {
        // Other threads have no windows to paint, so they simply block on the call.
        if (!onWindowThread()) {
            call.waitUntil(deadline);
            return;
        }
        ui::WaitCursor hourglass;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (call.answered() || db::WaitClock::now() >= deadline)
                loop.quit();
        });
        poll.start(kPoll);
        // The test saves a call already answered from waiting for the first 10 ms tick. User input
        // is excluded so that no second operation starts inside this one.
        if (!call.answered())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    bool keepWaiting(const db::PendingCall& call, std::chrono::seconds silent) override
    {
        // Nobody to ask off the window thread, and nothing to wait for once
        // the program is ending.
        if (!onWindowThread() || encerrando())
            return false;
        const QString text = question(silent);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!call.answered())
                return;
            // Matched by its text so that only this question is closed, not another modal window
            // that happens to be active.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->text() == text)
                box->close();
        });
        poll.start(kPoll);
        return ui::message(text, identity::caption, ui::Icon::Warning, ui::Buttons::WaitGiveUp, ui::Answer::Yes)
            == ui::Answer::Yes;
    }
};

} // namespace

void installServerWait()
{
    // Static because only its address is handed over, so the object must outlive this function.
    static WindowsAlive alive;
    db::setServerWait(&alive);
}

} // namespace shell
