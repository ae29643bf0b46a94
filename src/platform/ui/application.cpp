#include "platform/ui/application.h"

#include "platform/base/ending_signals.h"
#include "platform/base/failure_report.h"
#include "platform/db/error_text.h"
#include "platform/ui/cached_frame_style.h"
#include "platform/ui/dialogs.h"

#include <QSocketNotifier>
#include <QtGlobal>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ui {

namespace {

// The pipe the handlers write to, made with the first handler: a signal that
// comes before the event loop (or the application) exists waits in it.
int signalFds[2] = {-1, -1};

void onSignal(int number)
{
    if (signalFds[1] >= 0) {
        const char byte = char(number);
        // Nothing else is safe in a signal handler; a full pipe already holds a wake-up.
        [[maybe_unused]] const ssize_t written = ::write(signalFds[1], &byte, 1);
    }
}

// Qt's own event loop rather than GLib's: GLib's makes a system call to wake
// itself for every event posted (a queued call, a repaint or layout request,
// several per scan), Qt's at most once per turn. Nothing here needs GLib's
// loop (the file dialogs are Qt's own). Set before the application object
// makes its loop; a value already in the environment is left as it is.
int& withQtEventLoop(int& argc)
{
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    return argc;
}

} // namespace

class Application::SignalPipe {
public:
    explicit SignalPipe(Application* app)
    {
        installSignalHandlers();
        if (signalFds[0] < 0)
            return;
        notifier_ = new QSocketNotifier(signalFds[0], QSocketNotifier::Read, app);
        QObject::connect(notifier_, &QSocketNotifier::activated, app, [app] {
            char buffer[16];
            while (::read(signalFds[0], buffer, sizeof buffer) > 0) {
            }
            if (app->ending_)
                app->ending_();
            else
                QCoreApplication::exit(0);
        });
    }
    ~SignalPipe() { delete notifier_; }

private:
    QSocketNotifier* notifier_ = nullptr;
};

Application::Application(int& argc, char** argv) : QApplication(withQtEventLoop(argc), argv)
{
    useCachedFrameStyle();
}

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
    qWarning("%s", qUtf8Printable(QString(text).replace(base::kDetailsMark, u'\n')));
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
    if (signalFds[0] < 0 && ::pipe2(signalFds, O_CLOEXEC | O_NONBLOCK) != 0)
        signalFds[0] = signalFds[1] = -1;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : base::kEndingSignals)
        ::sigaction(number, &action, nullptr);
}

} // namespace ui
