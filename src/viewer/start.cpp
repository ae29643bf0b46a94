#include "viewer/start.h"

#include "platform/base/stale_temporaries.h"
#include "platform/base/time_zone.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qt_translations.h"
#include "viewer/file_association.h"
#include "viewer/unt_main.h"

#include <QFileInfo>

namespace viewer {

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

    // Left by a killed run: half-written association files, export pictures.
    const AssociationFiles files = associationFiles();
    base::sweepStaleTemporaries({QFileInfo(files.desktopFile).absolutePath(),
                                 QFileInfo(files.mimePackage).absolutePath(),
                                 QFileInfo(files.mimeAppsList).absolutePath()});

    TfrmMain frmMain(QApplication::arguments().mid(1));
    if (ending)
        return 0;
    frmMain.show();
    return run(frmMain);
}

} // namespace viewer
