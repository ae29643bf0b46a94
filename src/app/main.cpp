#include "charts/chart_openers.h"
#include "data/database_creation.h"
#include "data/database_in_use.h"
#include "data/unt_mod.h"
#include "finance/finance_openers.h"
#include "platform/base/failure_report.h"
#include "platform/base/paths.h"
#include "platform/base/stale_temporaries.h"
#include "platform/base/time_zone.h"
#include "platform/db/connection.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qt_translations.h"
#include "purchasing/purchasing_openers.h"
#include "registers/customers/customer_openers.h"
#include "registers/products/product_openers.h"
#include "registers/products/product_tool_openers.h"
#include "registers/staff/staff_openers.h"
#include "reports/unt_impressao.h"
#include "sales/closing_openers.h"
#include "sales/reports/report_openers.h"
#include "sales/sales_openers.h"
#include "sales/services/service_openers.h"
#include "shell/accessory_openers.h"
#include "shell/company_data.h"
#include "shell/config_openers.h"
#include "shell/database_elsewhere.h"
#include "shell/error_door.h"
#include "shell/print_door.h"
#include "shell/program_end.h"
#include "shell/program_identity.h"
#include "shell/server_wait_box.h"
#include "shell/shell_openers.h"
#include "shell/unt_acesso.h"
#include "shell/unt_form1.h"
#include "shell/unt_pesquisa.h"
#include "tools/data_tool_openers.h"
#include "tools/mail_openers.h"
#include "tools/tools_openers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

constexpr const char* kUsage = "Uso: quiranova [--create-database CAMINHO | --create-fiscal-database CAMINHO]\n";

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

// Every subsystem's windows, reachable from the main window by handler name,
// and the print dialog behind the print door.
void registerOpeners(TDM& dataModule)
{
    shell::registerConfigWindows(dataModule);
    shell::registerShellOpeners();
    shell::registerAccessoryOpeners();
    registers::registerProductOpeners();
    registers::registerStaffOpeners();
    registers::registerCustomerOpeners();
    tools::registerToolOpeners();
    tools::registerMailOpeners();
    tools::registerDataToolOpeners();
    purchasing::registerPurchasingOpeners();
    registers::registerProductToolOpeners();
    sales::registerSalesOpeners();
    sales::registerClosingOpeners();
    finance::registerFinanceOpeners();
    sales::services::registerServiceOpeners();
    sales::reports::registerReportOpeners();
    charts::registerChartOpeners();
    shell::printDialog() = [](std::unique_ptr<report::Report> report, const QString& subtitle) {
        printing::imprimirRelatorio(std::move(report), subtitle, shell::company().nome_fant_emp);
    };
}

int runProgram(int argc, char* argv[])
{
    ui::Application app(argc, argv);
    app.setErrorTitle(shell::identity::caption);
    ui::setProgramTitle(shell::identity::applicationName);
    ui::loadQtTranslations();
    base::setFailureLogPath(base::userDataFolder(shell::identity::storeName) + QStringLiteral("/erros.log"));
    // A logout or shutdown ends the run the orderly way (exit log line, detach).
    app.endOnSignals([] { shell::encerrarPrograma(); });
    // A silent database server never freezes the windows.
    shell::installServerWait();
    // Left by a killed run: half-written settings files, PDF pictures.
    base::sweepStaleTemporaries({base::programFolder(), base::resolvePath(QStringLiteral("DADOS")),
                                 base::resolvePath(QStringLiteral("exportados")),
                                 base::userConfigFolder(QStringLiteral("quiranova"))});

    TDM dataModule;
    DM = &dataModule;
    registerOpeners(dataModule);
    try {
        dataModule.DataModuleCreate();
    } catch (const std::exception& e) {
        if (!shell::encerrando()) {
            if (data::isDatabaseInUse(e))
                shell::showError(data::databaseInUseText());
            else
                shell::showError(e);
        }
        return 1;
    }
    if (shell::encerrando())
        return 0;
    shell::avisarBancoForaDaPasta(dataModule.conexDatabase, dataModule.otherDatabaseInFolder);

    auto acesso = std::make_unique<TForm_acesso>();
    // The name, not a display name: X11 would append a display name to every
    // window's caption. Plain notices still take it as their title.
    QApplication::setApplicationName(shell::identity::applicationName);
    try {
        ui::showModal(acesso.get());
    } catch (...) {
        // The start goes on: only an accepted password opens the main window.
    }
    if (shell::encerrando() || acesso->acesso_liberado != 1)
        return 0;

    // Its creation runs the daily promotion job and loads the background picture.
    TForm1 mainWindow;
    mainWindow.AplicaLogin(*acesso);
    dataModule.acao = QStringLiteral("Abertura");
    acesso.reset();
    // The general search lives for the whole run, shown by whoever asks for it.
    ensureFormPesquisa();
    // The first show reads config.ini; closing the window ends the run, and a
    // third failed operator switch ends the message loop without it.
    mainWindow.showMaximized();
    return shell::encerrando() ? 0 : app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    base::pinSystemTimeZone();
    if (argc > 1)
        return runCommandLine(argc, argv);
    // Heard from the first moment; the embedded engine puts in handlers of
    // its own when it loads, ours go back over them.
    ui::Application::installSignalHandlers();
    db::Connection::setEngineLoadedHook([] { ui::Application::installSignalHandlers(); });
    // Ended by a signal, a run ends the same way wherever it was.
    const int status = runProgram(argc, argv);
    const int ended = shell::encerrando() ? 0 : status;
    // The client library's own ending would wait, minutes long, for an attach
    // given up on a frozen server: everything of ours is done by now.
    if (db::Connection::abandonedAttempts() > 0) {
        std::fflush(nullptr);
        ::_exit(ended);
    }
    return ended;
}
