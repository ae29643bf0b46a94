// The main window's look, its creation (promotion job, background picture),
// its first show (settings, printers, company, cards) and its clock.

#include "shell/unt_form1.h"

#include "shell/error_door.h"
#include "shell/program_identity.h"

#include "data/config_ini.h"
#include "data/config_keys.h"
#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/ini_file.h"
#include "platform/base/paths.h"
#include "platform/base/user_settings.h"
#include "platform/db/client_dataset.h"
#include "platform/db/field.h"
#include "platform/db/stored_proc.h"
#include "platform/ui/wait_cursor.h"
#include "shell/main_menu.h"
#include "shell/printer_positions.h"
#include "shell/toolbar.h"
#include "shell/window_openers.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The parent owns the label, so a caller may drop the pointer, as is done for the two captions
// Label8 and Label9.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int pointSize)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// The order matters: the menu, toolbar and labels must exist before the clock, the function keys,
// the enabling of items and the subscriptions at the end make use of them.
void TForm1::buildMainWindow()
{
    setCaption(QStringLiteral("QUIRANOVA 2.2.0 - SISTEMA COMERCIAL"));
    // Without tracking, Qt reports mouse moves just while a button is held, and mouseMoveEvent
    // could not clear the toolbar highlights. The central widget and the picture cover this
    // window, so they need it too.
    setMouseTracking(true);

    RxMainMenu1 = new QMenuBar(this);
    RxMainMenu1->setObjectName(QStringLiteral("RxMainMenu1"));
    shell::buildMenuBar(*RxMainMenu1);
    setMenuBar(RxMainMenu1);
    for (QAction* action : RxMainMenu1->findChildren<QAction*>()) {
        // Actions that open a submenu or have no object name stand for no handler and are left
        // unconnected.
        if (!action->objectName().isEmpty() && !action->menu()) {
            const QString handler = action->objectName();
            connect(action, &QAction::triggered, this, [this, handler] { executarItem(handler); });
        }
    }

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    central->setMouseTracking(true);
    setCentralWidget(central);

    toolbar = new shell::Toolbar(central, [this](const QString& handler) { executarItem(handler); });
    auto* toolbars = new QHBoxLayout;
    toolbars->addWidget(toolbar->Panel4);
    toolbars->addWidget(toolbar->Panel1);
    toolbars->addWidget(toolbar->Panel34);
    toolbars->addStretch();

    IMG_FUNDO = new QLabel(central);
    IMG_FUNDO->setObjectName(QStringLiteral("IMG_FUNDO"));
    IMG_FUNDO->setMouseTracking(true);
    IMG_FUNDO->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With the usual policy a large picture would force its own size on the window as a minimum.
    // Ignored lets the layout decide.
    IMG_FUNDO->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // With this policy Qt builds the popup from the label's own actions, so adding trocar below is
    // enough to show it.
    IMG_FUNDO->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* trocar = new QAction(QStringLiteral("Trocar Imagem de Fundo..."), IMG_FUNDO);
    trocar->setObjectName(QStringLiteral("rocarImagemdeFundo1Click"));
    connect(trocar, &QAction::triggered, this, [this] { rocarImagemdeFundo1Click(); });
    IMG_FUNDO->addAction(trocar);
    toolbar->watchBackground(IMG_FUNDO);

    LBL_EMPRESA = makeLabel(central, "LBL_EMPRESA", QStringLiteral("NOME DA SUA EMPRESA"), 20);
    LBL_EMPRESA2 = makeLabel(central, "LBL_EMPRESA2", QStringLiteral("NOME DA SUA EMPRESA"), 12);
    LBL_NOMERAZAO = makeLabel(central, "LBL_NOMERAZAO", QStringLiteral("-"), 10);
    LBL_CNPJ = makeLabel(central, "LBL_CNPJ", QStringLiteral("-"), 10);
    auto* company = new QGridLayout;
    company->addWidget(LBL_EMPRESA, 0, 0, 1, 2);
    company->addWidget(LBL_EMPRESA2, 1, 0, 1, 2);
    company->addWidget(makeLabel(central, "Label8", QStringLiteral("Razão:"), 10), 2, 0);
    company->addWidget(LBL_NOMERAZAO, 2, 1);
    // The "CNPJ:" caption copies no program files when clicked.
    company->addWidget(makeLabel(central, "Label9", QStringLiteral("CNPJ:"), 10), 3, 0);
    company->addWidget(LBL_CNPJ, 3, 1);
    company->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(toolbars);
    layout->addLayout(company);
    // The stretch gives the picture the height that the toolbars and the company lines leave over.
    layout->addWidget(IMG_FUNDO, 1);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    Timer2->start();
    // Called once by hand, so the date and time show at once instead of after the first second.
    Timer2Timer();

    mapFunctionKeys();
    atualizaItensMenu();
    // Windows may register after this point, and each notice sets the items again. The call above
    // covers those registered already.
    openersListener_ = shell::subscribeOpeners([this] { atualizaItensMenu(); });
    // Lets company data changed elsewhere reach the labels without a new first show.
    companyListener_ = shell::company().subscribeChanges([this] { showCompany(); });
}

void TForm1::mouseMoveEvent(QMouseEvent* event)
{
    // Outside the toolbars: the highlights of Panel1 go.
    toolbar->hidePanel1Highlights();
    ui::MainForm::mouseMoveEvent(event);
}

// --- creation -------------------------------------------------------------

void TForm1::FormCreate()
{
    // A first picture for the start; FormShow may replace it later through loadBackgroundPicture.
    const QString picture = base::resolvePath(QStringLiteral("DADOS\\imagem_fundo.jpg"));
    if (QFileInfo::exists(picture))
        IMG_FUNDO->setPixmap(QPixmap(picture));
    // A failure here is shown, but does not keep the main window from being created.
    try {
        runPromotionJob();
    } catch (const std::exception& error) {
        // The day's run is not noted: the next start tries again.
        shell::showError(error);
    }
    // Adds the maximized flag to the present state instead of replacing the other flags.
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Ends the promotions whose validity has passed, once a day (the last run
// date is kept in the user's settings; the very first start only notes it).
void TForm1::runPromotionJob()
{
    base::UserSettings settings(shell::identity::registryKey);
    settings.createKey();
    const QString today = base::shortDate(QDate::currentDate());
    if (!settings.valueExists(QStringLiteral("CHQ_PROMO"))) {
        settings.writeString(QStringLiteral("CHQ_PROMO"), today);
        return;
    }
    // The comparison is for equality of text, not for order. With the computer's clock set back,
    // the stored day differs from today and the job runs again.
    if (settings.readString(QStringLiteral("CHQ_PROMO")) == today)
        return;
    // Leaves without noting the date, so a start with no open connection does not use up the day's
    // run.
    if (!DM || !DM->CONEX.isOpen())
        return;
    for (const QString& procedure : {QStringLiteral("ATUAL_PROMO"), QStringLiteral("ATUAL_PROMO_ATAC")}) {
        db::StoredProc proc(DM->CONEX, procedure);
        proc.setParam(QStringLiteral("PROMO"), QVariant());
        proc.setParam(QStringLiteral("VALI_PROMO"), QVariant());
        proc.setParam(QStringLiteral("DATA_ATUAL"), QDate::currentDate());
        proc.execute();
    }
    // Reached when both procedures went through. If the second one throws, the next start runs the
    // first one again as well, so both must bear being repeated on the same day.
    settings.writeString(QStringLiteral("CHQ_PROMO"), today);
}

// --- first show -------------------------------------------------------------

void TForm1::formShow()
{
    // A window can be shown again after being hidden, and loading everything anew would overwrite
    // values changed since.
    if (shownOnce_)
        return;
    // Set before the loading, so another show during it does not start it a second time.
    shownOnce_ = true;
    FormShow();
}

// The settings come first because the steps after them rely on what was loaded, such as the two
// payment types, which get a default if left empty.
void TForm1::FormShow()
{
    // A starting value; readPrinters puts the resolved position in its place.
    impr_padrao = QStringLiteral("0");
    venda_completa = 1;
    readSettings();
    loadBackgroundPicture();
    readPrinters();
    if (tipovcheque.isEmpty())
        tipovcheque = QStringLiteral("A PRAZO");
    if (tipovcartao.isEmpty())
        tipovcartao = QStringLiteral("A PRAZO");
    readCompany();
    setStatusPanelText(0, QStringLiteral("SISTEMA Comercial"));
    // Nobody may have logged in yet, leaving the name empty; AplicaLogin writes this panel again.
    setStatusPanelText(3, QStringLiteral("Usuário: ") + nome_oper);
    readCards();
}

void TForm1::readSettings()
{
    shell::settings().load();
}

// The configured picture wins, then the installed one; if neither file exists, the label keeps
// what it has.
void TForm1::loadBackgroundPicture()
{
    const base::IniFile ini(data::configIniPath());
    const QString file = data::cfg::read(ini, data::cfg::PLANO_F);
    if (!file.isEmpty() && QFileInfo::exists(base::resolvePath(file))) {
        IMG_FUNDO->setPixmap(QPixmap(base::resolvePath(file)));
        // The stretching is read along with a configured picture. The installed one is shown with
        // the label's present scaling.
        IMG_FUNDO->setScaledContents(data::cfg::readBool(ini, data::cfg::PLANO_IMG_EXT));
        return;
    }
    const QString installed = base::resolvePath(QStringLiteral("dados\\imagem_fundo.JPG"));
    if (QFileInfo::exists(installed))
        IMG_FUNDO->setPixmap(QPixmap(installed));
}

void TForm1::readPrinters()
{
    base::IniFile ini(data::configIniPath());
    using namespace data::cfg;
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // Runs while no standard printer is saved. Once the system's default is written here, a later
    // change of it in the system no longer alters this setting.
    if (read(ini, IMPRESSORA_PADRAO).isEmpty()) {
        ui::WaitCursor wait;
        const QString standard = QPrinterInfo::defaultPrinterName();
        if (!standard.isEmpty())
            write(ini, IMPRESSORA_PADRAO, standard);
    }
    // Reads the standard printer again, so a name written just above is already included.
    const shell::PrinterNames names{read(ini, IMPRESSORA_PADRAO), read(ini, IMPRESSORA_COMPROVANTE),
                                    read(ini, IMPRESSORA_CARNE), read(ini, IMPRESSORA_RELATORIO)};
    // The fields receive positions in the present printer list, not names. That list can differ
    // from one start to the next, so the names are what is stored and the positions are worked out
    // anew.
    const shell::PrinterPositions positions = shell::resolvePrinterPositions(printers, names);
    impr_padrao = positions.padrao;
    impr_comprovante = positions.comprovante;
    impr_carne = positions.carne;
    impr_relatorio = positions.relatorio;
}

void TForm1::readCompany()
{
    if (!DM)
        return;
    // The direct call below shows the data whether or not loading sends a change notice.
    shell::company().load(*DM);
    showCompany();
}

void TForm1::showCompany()
{
    const shell::CompanyData& data = shell::company();
    // Until the company is loaded the labels keep their placeholder texts.
    if (!data.loaded)
        return;
    for (QLabel* label : {LBL_EMPRESA, LBL_EMPRESA2})
        if (label)
            label->setText(data.nome_fant_emp);
    if (LBL_NOMERAZAO)
        LBL_NOMERAZAO->setText(data.razao_emp);
    if (LBL_CNPJ)
        LBL_CNPJ->setText(data.cnpj_emp);
}

void TForm1::readCards()
{
    if (DM)
        shell::company().loadCards(*DM);
}

// --- clock --------------------------------------------------------------------

void TForm1::Timer2Timer()
{
    // One reading serves both panels, so around midnight the date and the time cannot come from
    // different days.
    const QDateTime now = QDateTime::currentDateTime();
    setStatusPanelText(1, QStringLiteral("Data: ") + base::formatDateTime(QStringLiteral("dd/mm/yyyy"), now));
    setStatusPanelText(2, QStringLiteral("Hora: ") + base::formatDateTime(QStringLiteral("hh:nn:ss"), now));
}
