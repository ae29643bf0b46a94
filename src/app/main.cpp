#include "data/database_creation.h"
#include "data/unt_mod.h"
#include "platform/ui/dialogs.h"
#include "shell/unt_acesso.h"
#include "shell/unt_form1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

constexpr const char* kUsage =
    "Uso: quiranova [--create-database CAMINHO | --create-fiscal-database CAMINHO]\n";

int createWith(void (*create)(const QString&), const QString& path)
{
    try {
        create(path);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

// Database creation for the build and the installer; no window is involved.
int runCommandLine(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--create-database"))
        return createWith(data::createDatabase, args[1]);
    if (args.size() == 2 && args[0] == QLatin1String("--create-fiscal-database"))
        return createWith(data::createFiscalDatabase, args[1]);
    std::fputs(kUsage, stderr);
    return 2;
}

int runProgram(int argc, char* argv[])
{
    QApplication app(argc, argv);

    TDM dataModule;
    DM = &dataModule;
    try {
        dataModule.DataModuleCreate();
    } catch (const std::exception& e) {
        ui::message(QString::fromUtf8(e.what()), QStringLiteral("QUIRANOVA"), ui::Icon::Error);
        return 1;
    }

    auto acesso = std::make_unique<TForm_acesso>();
    QApplication::setApplicationDisplayName(QStringLiteral("QUIRANOVA 2.0"));
    try {
        ui::showModal(acesso.get());
    } catch (...) {
        // The start goes on: only an accepted password opens the main window.
    }
    if (acesso->acesso_liberado != 1)
        return 0;

    TForm1 mainWindow;
    mainWindow.AplicaLogin(*acesso);
    dataModule.acao = QStringLiteral("Abertura");
    acesso.reset();
    mainWindow.showMaximized();
    return app.exec();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc > 1)
        return runCommandLine(argc, argv);
    return runProgram(argc, argv);
}
