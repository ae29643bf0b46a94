// Menu items, toolbar pictures and function keys: the check each one makes
// and what it opens.

#include "shell/unt_form1.h"

#include "data/unt_mod.h"
#include "platform/base/user_settings.h"
#include "platform/ui/dialogs.h"
#include "shell/error_door.h"
#include "shell/main_menu.h"
#include "shell/toolbar.h"
#include "shell/window_openers.h"

#include <QAction>
#include <QMenuBar>

#include <exception>
#include <map>

namespace {

void atualizacao(TForm1*)
{
    ui::showMessage(QStringLiteral("Este banco de dados já está atualizado para a versão atual!"));
}

void versao(TForm1*)
{
    const base::UserSettings settings(QStringLiteral("SOFTWARE\\Control Panel\\QNOVA_F"));
    ui::showMessage(QStringLiteral("Atualização/Correção em uso:") + settings.readString(QStringLiteral("VERSÃO")));
}

// Items the main window serves itself, with no window of another subsystem.
const std::map<QString, void (*)(TForm1*)>& builtins()
{
    // Built on the first call and keyed by handler name. These entries need no registered opener,
    // but executarItem still makes their access check when they have a menu entry.
    static const std::map<QString, void (*)(TForm1*)> map = {
        {QStringLiteral("CalculadoraContamira1Click"), [](TForm1* f) { f->CalculadoraContamira1Click(); }},
        {QStringLiteral("ManualdeAjuda1Click"), [](TForm1* f) { f->AbrirAjuda(); }},
        {QStringLiteral("Atualizao1Click"), &atualizacao},
        {QStringLiteral("Verltimaverso1Click"), &versao},
        {QStringLiteral("IMG_SAIR2Click"), [](TForm1* f) { f->IMG_SAIR2Click(); }},
        {QStringLiteral("img_operador2Click"), [](TForm1* f) { f->img_operador2Click(); }},
    };
    return map;
}

// Log lines written when these windows are entered.
QString entryLogLine(const QString& handler)
{
    if (handler == QStringLiteral("ExportarDados1Click"))
        return QStringLiteral("ENTROU EM EXPORTAR DADOS");
    if (handler == QStringLiteral("Importardados1Click"))
        return QStringLiteral("ENTROU EM IMPORTAR DADOS");
    // An empty text tells executarItem that there is nothing to log.
    return QString();
}

// Shared by the menu and the toolbar, so an item and its picture are enabled by the same rule.
bool itemEnabled(const QString& handler)
{
    return builtins().count(handler) > 0 || shell::hasOpener(handler);
}

} // namespace

// Checks first that there is something to open, then the access, and then runs it. True means the
// request was dealt with, even by a refusal or an error message; false means nothing is there to
// run.
bool TForm1::executarItem(const QString& handler, const QString& opener)
{
    const auto builtin = builtins().find(handler);
    const bool isBuiltin = builtin != builtins().end();
    const QString window = opener.isEmpty() ? handler : opener;
    if (!isBuiltin && !shell::hasOpener(window))
        return false;

    // The entry is looked up by handler, not by opener, so a window prepared another way asks for
    // the same right as its menu item.
    if (const shell::MenuEntry* entry = shell::menuEntry(handler)) {
        // Filled from the session at each call, so a change of operator counts from the next item
        // on.
        const shell::OperatorAccess op{nivel_oper, ac_cadprod == 1, ac_caixa == 1};
        const shell::Refusal refusal = shell::checkAccess(
            *entry, op, [this](const QString& column) { return TemPermissao(column, QString::number(cod_oper)); });
        if (refusal.refused) {
            // A refusal without text is silent, but still counts as dealt with.
            if (refusal.text.isEmpty())
                return true;
            if (refusal.warningBox)
                ui::message(refusal.text, QStringLiteral("QUIRANOVA"), ui::Icon::Warning);
            else
                ui::showMessage(refusal.text);
            return true;
        }
    }

    try {
        if (isBuiltin) {
            builtin->second(this);
            return true;
        }
        // This item depends on a setting besides the operator's rights: with usar_venc other than
        // 1 the window stays closed and the operator is told why.
        if (handler == QStringLiteral("ProdutosForadaValidade1Click") && usar_venc != 1) {
            ui::showMessage(
                QStringLiteral("Essa função de CONTROLE DE VENCIMENTO DE PRODUTOS não está ativa no programa."));
            return true;
        }
        // Logged before the window opens, so the attempt is on record even if opening it fails.
        if (const QString line = entryLogLine(handler); !line.isEmpty() && monitora == 1 && DM)
            DM->GravarMonit(line, cod_oper);
        shell::openWindow(window);
    } catch (const std::exception& e) {
        // The opener freed its window; the main window stays usable.
        shell::showError(e);
    }
    return true;
}

// Actions carry their handler name as object name, and the comparison is case-sensitive. Returns
// null when none matches, so callers must check.
QAction* TForm1::menuAction(const QString& handler) const
{
    for (QAction* action : RxMainMenu1->findChildren<QAction*>()) {
        if (action->objectName() == handler)
            return action;
    }
    return nullptr;
}

void TForm1::atualizaItensMenu()
{
    for (QAction* action : RxMainMenu1->findChildren<QAction*>()) {
        // An action with a submenu is passed over, because disabling it would shut off the whole
        // branch below it.
        if (!action->objectName().isEmpty() && !action->menu())
            action->setEnabled(itemEnabled(action->objectName()));
    }
    toolbar->updateEnabled(&itemEnabled);
}

void TForm1::mapFunctionKeys()
{
    const auto run = [this](const char* handler) {
        // The inner lambda keeps the bare pointer. String literals live as long as the program, so
        // this holds; text from a temporary would not.
        return [this, handler] { executarItem(QString::fromLatin1(handler)); };
    };
    // Ctrl+F8 only starts the calculator; F8 alone is the receivable settlement.
    keys().map(Qt::CTRL | Qt::Key_F8, run("CalculadoraContamira1Click"));
    // Keys go through executarItem like the menu, so they meet the same access check and do
    // nothing while no window is registered.
    keys().map(Qt::Key_F1, run("ManualdeAjuda1Click"));
    keys().map(Qt::Key_F3, run("C1Click"));
    keys().map(Qt::Key_F4, run("CadastroConsultas1Click"));
    keys().map(Qt::Key_F5, run("CadastroConsulta1Click"));
    keys().map(Qt::Key_F6, run("CLIENTE1Click"));
    keys().map(Qt::Key_F7, run("Disponibilidadepreos1Click"));
    keys().map(Qt::Key_F8, run("DBaixa1Click"));
    keys().map(Qt::Key_F9, run("DBaixa2Click"));
    keys().map(Qt::Key_F10, run("VENDARPIDA1Click"));
    keys().map(Qt::Key_F11, run("Resumodevendas1Click"));
    keys().map(Qt::Key_F12, run("Resumodecompras1Click"));
}
