#pragma once
// The application object of the three programs. No exception reaches Qt's
// event loop: notify() catches what a handler let escape, logs it, shows it
// through the dialog door (database errors in Portuguese) and the program goes
// on. SIGTERM, SIGINT and SIGHUP end the program the orderly way: the handler
// only wakes the event loop, which runs the program's own ending. Its style
// paints line-edit panels from a cache (CachedFrameStyle).

#include <QApplication>

#include <functional>

namespace ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Title of the error boxes; the application display name when empty.
    void setErrorTitle(const QString& title) { errorTitle_ = title; }
    const QString& errorTitle() const { return errorTitle_; }

    // Ends the program on SIGTERM, SIGINT and SIGHUP by running ending in the
    // event loop (default: leave every event loop).
    void endOnSignals(std::function<void()> ending = {});
    // The handlers alone: a signal is kept until endOnSignals hears it. Call
    // first thing in main, and again after anything that installs handlers
    // of its own (the embedded database engine, when it loads).
    static void installSignalHandlers();

    // Shows and logs a failure that escaped a handler (what notify() does).
    void reportEscaped(const QString& text);
    // Replaces the showing (the test main fails the test when no responder
    // would answer the box).
    void setEscapedReporter(std::function<void(const QString&)> reporter) { reporter_ = std::move(reporter); }

private:
    QString errorTitle_;
    std::function<void()> ending_;
    std::function<void(const QString&)> reporter_;
    class SignalPipe;
    SignalPipe* signalPipe_ = nullptr;
    int reporting_ = 0;
};

} // namespace ui
