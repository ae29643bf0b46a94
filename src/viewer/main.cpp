// Repvisor: opens, prints and exports the report files (.qrp) quiranova saves.

#include "platform/base/time_zone.h"
#include "viewer/unt_main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    base::pinSystemTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Repvisor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Repvisor"));

    viewer::TfrmMain frmMain(QApplication::arguments().mid(1));
    frmMain.show();
    return app.exec();
}
