// Repvisor: opens, prints and exports the report files (.qrp) quiranova saves.

#include "platform/base/stale_temporaries.h"
#include "platform/base/time_zone.h"
#include "viewer/file_association.h"
#include "viewer/unt_main.h"

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include <QFileInfo>

#include <QApplication>

int main(int argc, char** argv)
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

    // Left by a killed run: half-written association files, export pictures.
    const viewer::AssociationFiles files = viewer::associationFiles();
    base::sweepStaleTemporaries({QFileInfo(files.desktopFile).absolutePath(),
                                 QFileInfo(files.mimePackage).absolutePath(),
                                 QFileInfo(files.mimeAppsList).absolutePath()});

    viewer::TfrmMain frmMain(QApplication::arguments().mid(1));
    if (ending)
        return 0;
    frmMain.show();
    return app.exec();
}
