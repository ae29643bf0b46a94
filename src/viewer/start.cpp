#include "viewer/start.h"

#include "platform/base/stale_temporaries.h"
#include "platform/base/time_zone.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qt_translations.h"
#include "viewer/file_association.h"
#include "viewer/unt_main.h"

#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>

namespace viewer {

namespace {

// Runs `work` once, in the event loop's turn after the window's first
// expose, which paints it.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> work) : work_(std::move(work))
    {
        if (QWindow* handle = window.windowHandle())
            handle->installEventFilter(this);
        else
            QTimer::singleShot(0, this, work_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, work_);
        }
        return false;
    }

private:
    std::function<void()> work_;
};

} // namespace

int startRepvisor(int& argc, char** argv, const std::function<int(TfrmMain&)>& run)
{
    base::pinSystemTimeZone();
    ui::Application app(argc, argv);
    // A signal while a start-up message waits leaves only that message's loop:
    // the start notes it and ends instead of opening the window.
    bool ending = false;
    app.endOnSignals([&ending] {
        ending = true;
        QCoreApplication::exit(0);
    });
    QApplication::setApplicationName(QStringLiteral("Repvisor"));
    ui::setProgramTitle(QStringLiteral("Repvisor"));
    ui::loadQtTranslations();

    // Left by a killed run: half-written association files, before they are
    // written again; the private folders of export pictures once the window
    // has been painted (a listing of the temporary folder).
    const AssociationFiles files = associationFiles();
    base::sweepStaleFiles({QFileInfo(files.desktopFile).absolutePath(), QFileInfo(files.mimePackage).absolutePath(),
                           QFileInfo(files.mimeAppsList).absolutePath()});

    TfrmMain frmMain(QApplication::arguments().mid(1));
    if (ending)
        return 0;
    frmMain.show();
    AfterFirstPaint sweep(frmMain, [] { base::sweepStaleTemporaries({}); });
    return run(frmMain);
}

} // namespace viewer
