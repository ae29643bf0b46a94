// Repvisor: opens, prints and exports the report files (.qrp) quiranova saves.

#include "platform/base/stale_temporaries.h"
#include "viewer/file_association.h"
#include "viewer/unt_main.h"

#include <QFileInfo>

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Repvisor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Repvisor"));

    // Left by a killed run: half-written association files, export pictures.
    const viewer::AssociationFiles files = viewer::associationFiles();
    base::sweepStaleTemporaries({QFileInfo(files.desktopFile).absolutePath(),
                                 QFileInfo(files.mimePackage).absolutePath(),
                                 QFileInfo(files.mimeAppsList).absolutePath()});

    viewer::TfrmMain frmMain(QApplication::arguments().mid(1));
    frmMain.show();
    return app.exec();
}
