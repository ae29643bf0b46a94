/*
 * Builds the main window with its status bar and installs the callbacks that open help,
 * authorization and login on it. An instance created while Form1 is null claims that pointer and
 * the callbacks, and its destructor clears both. Status panels are read and written by index.
 */
#include "shell/unt_form1.h"

#include "data/unt_mod.h"
#include "shell/authorization_door.h"
#include "shell/help_door.h"
#include "shell/program_end.h"

#include <QLabel>
#include <QStatusBar>

TForm1* Form1 = nullptr;

namespace {
constexpr std::array<int, TForm1::StatusPanelCount> kPanelWidths = {150, 130, 130, 400, 300, 100, 50};
}

TForm1::TForm1(QWidget* parent) : ui::MainForm(parent)
{
    setObjectName(QStringLiteral("Form1"));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < StatusPanelCount; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setMinimumWidth(kPanelWidths[size_t(i)]);
        StatusBar1->addWidget(panel);
        statusPanels_[size_t(i)] = panel;
    }
    setStatusBar(StatusBar1);
    if (!Form1) {
        Form1 = this;
        shell::helpOpener() = [this] { AbrirAjuda(); };
        shell::authorizationOpener() = [this] {
            // Set before the access form opens; the login opener below leaves acao as it was.
            DM->acao = QStringLiteral("Abrir_Autorizacao");
            abrir_formAcesso();
        };
        shell::loginOpener() = [this] { abrir_formAcesso(); };
    }
    buildMainWindow();
    // Ended from outside (a signal, the configuration): the exit still runs.
    ending_ = shell::aoEncerrar([this] {
        // DM may be null here, so it is tested before its connection.
        if (DM && DM->CONEX.isOpen())
            FormClose();
    });
    FormCreate();
}

TForm1::~TForm1()
{
    // The openers capture this, so they must not outlive the window; another instance leaves them
    // alone.
    if (Form1 == this) {
        Form1 = nullptr;
        shell::helpOpener() = nullptr;
        shell::authorizationOpener() = nullptr;
        shell::loginOpener() = nullptr;
    }
}

QString TForm1::statusPanelText(int panel) const
{
    return panel >= 0 && panel < StatusPanelCount ? statusPanels_[size_t(panel)]->text() : QString();
}

void TForm1::setStatusPanelText(int panel, const QString& text)
{
    // An index of -1 or StatusPanelCount is ignored here, while the getter returns an empty
    // string.
    if (panel >= 0 && panel < StatusPanelCount)
        statusPanels_[size_t(panel)]->setText(text);
}
