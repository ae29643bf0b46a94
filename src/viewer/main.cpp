// Repvisor: opens, prints and exports the report files (.qrp) quiranova saves.

#include "viewer/unt_main.h"

#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    app.endOnSignals();
    QApplication::setApplicationName(QStringLiteral("Repvisor"));
    ui::setProgramTitle(QStringLiteral("Repvisor"));

    viewer::TfrmMain frmMain(QApplication::arguments().mid(1));
    frmMain.show();
    return app.exec();
}
