#include "platform/ui/application.h"

#include "platform/db/error_text.h"
#include "platform/ui/dialogs.h"

#include <QSocketNotifier>
#include <QtGlobal>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ui {

namespace {

int signalWriteEnd = -1;

void onSignal(int number)
{
    if (signalWriteEnd >= 0) {
        const char byte = char(number);
        // Nothing else is safe in a signal handler; a full pipe already holds a wake-up.
        [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd, &byte, 1);
    }
}

} // namespace

class Application::SignalPipe {
public:
    explicit SignalPipe(Application* app)
    {
        if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        signalWriteEnd = fds_[1];
        notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, app);
        QObject::connect(notifier_, &QSocketNotifier::activated, app, [this, app] {
            char buffer[16];
            while (::read(fds_[0], buffer, sizeof buffer) > 0) {
            }
            if (app->ending_)
                app->ending_();
            else
                QCoreApplication::exit(0);
        });
    }
    ~SignalPipe()
    {
        signalWriteEnd = -1;
        delete notifier_;
        for (int fd : fds_)
            if (fd >= 0)
                ::close(fd);
    }

private:
    int fds_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::~Application()
{
    delete signalPipe_;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportEscaped(db::describeError(error));
    } catch (...) {
        reportEscaped(QStringLiteral("Erro inesperado."));
    }
    return false;
}

void Application::reportEscaped(const QString& text)
{
    qWarning("%s", qUtf8Printable(text));
    // A failure while the box of another one is up is only logged.
    if (reporting_ > 0)
        return;
    ++reporting_;
    try {
        if (reporter_)
            reporter_(text);
        else
            showError(text);
    } catch (...) {
    }
    --reporting_;
}

void Application::endOnSignals(std::function<void()> ending)
{
    ending_ = std::move(ending);
    if (!signalPipe_)
        signalPipe_ = new SignalPipe(this);
    installSignalHandlers();
}

void Application::installSignalHandlers()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &action, nullptr);
}

} // namespace ui
