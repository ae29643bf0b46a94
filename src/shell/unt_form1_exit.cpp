// Leaving the program, switching the operator and changing the background.

#include "shell/unt_form1.h"

#include "data/unt_mod.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "shell/background_panel.h"
#include "shell/unt_acesso.h"
#include "shell/window_openers.h"

#include <QLabel>
#include <QPixmap>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <memory>

void TForm1::formClose()
{
    FormClose();
}

void TForm1::FormClose()
{
    // Without DM there is neither a log nor a connection to close, so nothing is left to do.
    if (!DM)
        return;
    DM->Tag = 1;
    if (monitora == 1)
        DM->GravarMonit(QStringLiteral("Saiu do Programa"), cod_oper);
    // Comes after the log call, which still finds the connection open.
    DM->CONEX.close();
}

void TForm1::IMG_SAIR2Click()
{
    if (monitora == 1 && DM) {
        DM->Tag = 1;
        DM->GravarMonit(QStringLiteral("SAIU DO PROGRAMA"), cod_oper);
    }
    close();
}

// "Abertura" is not the lending mode, so AplicaLogin replaces the operator at work and his rights.
// A login window left without access keeps the present operator.
void TForm1::img_operador2Click()
{
    if (DM)
        DM->acao = QStringLiteral("Abertura");
    // The leaving operator's log row stays open for his next login.
    abrir_formAcesso();
}

void TForm1::aplicarImagemFundo(const QString& file, bool stretch)
{
    // An empty name leaves the picture alone and changes just the stretching.
    if (!file.isEmpty())
        IMG_FUNDO->setPixmap(QPixmap(file));
    IMG_FUNDO->setScaledContents(stretch);
}

void TForm1::rocarImagemdeFundo1Click()
{
    // The services window carries the panel when it is part of the program.
    if (shell::hasOpener(kImagemFundoOpener)) {
        shell::backgroundApplier() = [this](const QString& file, bool stretch) { aplicarImagemFundo(file, stretch); };
        // Empties the shared applier on each way out, an exception from openWindow included, so
        // the lambda holding this window is not left behind.
        const auto fim = qScopeGuard([] { shell::backgroundApplier() = nullptr; });
        shell::openWindow(kImagemFundoOpener);
        return;
    }
    ui::Form host(this);
    host.setCaption(QStringLiteral("QUIRANOVA - Troca de Plano de Fundo"));
    // The panel is a child of host, which lives on the stack, so it goes when the modal window
    // ends.
    auto* panel = new shell::BackgroundPanel(
        &host, [this](const QString& file, bool stretch) { aplicarImagemFundo(file, stretch); });
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    panel->loadCurrent();
    ui::showModal(&host);
}
