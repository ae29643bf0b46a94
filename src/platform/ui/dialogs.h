#pragma once
// The one door for every modal dialog of the programs. Windows never call
// QMessageBox, QInputDialog, QFileDialog or QDialog::exec() themselves: they
// call these functions, which a ui::test::Responder answers in tests.

#include <QString>

class QDialog;

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };
// WaitGiveUp: "Aguardar" answers Yes, "Desistir" No.
enum class Buttons { Ok, YesNo, OkCancel, YesNoCancel, WaitGiveUp };
enum class Answer { None, Ok, Cancel, Yes, No };

// A message box with Portuguese button texts ("OK", "Sim", "Não", "Cancelar").
// defaultAnswer is the preselected button; Answer::None preselects the first
// one (OK or Sim). Esc answers Não / Cancelar where the box has it.
// An empty title becomes the program's title (programTitle()).
// What follows base::kDetailsMark in text (base/failure_report.h) is shown
// only behind a "Detalhes" button. Error boxes, and every box with details,
// are written to the error log.
Answer message(const QString& text, const QString& title = QString(), Icon icon = Icon::None,
               Buttons buttons = Buttons::Ok, Answer defaultAnswer = Answer::None);

// The title of untitled boxes and plain notices. Set once at start; the
// application's display name until then. (Not a display name of the
// application itself: X11 would append it to every window's caption.)
void setProgramTitle(const QString& title);
QString programTitle();

// The plain notice: OK only, no icon, titled with the program's title.
void showMessage(const QString& text);

// The program's error box: error icon, OK, titled with the program's error
// title (ui::Application::setErrorTitle), else the program's title. The box of
// a failure that escaped to the event loop is this one too; quiranova's
// windows report through shell/error_door.h, which words database errors.
void showError(const QString& text);

// Yes/No question with "Não" preselected; true when answered "Sim".
bool confirm(const QString& text, const QString& title = QString(), Icon icon = Icon::Question);

// Asks for a line of text. Cancel (or closing the box) returns defaultValue.
QString inputBox(const QString& title, const QString& prompt, const QString& defaultValue = QString());

// Like inputBox, but tells OK from Cancel: true and value set on OK.
bool inputQuery(const QString& title, const QString& prompt, QString& value);

// Asks for a password (shown as '*'); true and value set on OK.
bool inputPassword(const QString& title, const QString& prompt, QString& value);

// File dialogs. filter takes Qt's form ("Planilhas (*.xls *.xlsx);;Todos (*)")
// or the pipe form "Planilhas|*.xls;*.xlsx|Todos|*.*". dir may be a folder or a
// proposed file path. An empty result means the user cancelled.
QString openFile(const QString& title, const QString& filter = QString(), const QString& dir = QString());
QString saveFile(const QString& title, const QString& filter = QString(), const QString& dir = QString());
QString selectFolder(const QString& title, const QString& dir = QString());

// Shows a dialog modally and returns its result code (QDialog::Accepted,
// QDialog::Rejected or what done(r) set). The dialog is not deleted.
int showModal(QDialog* dialog);

// While the program ends no dialog opens: a message gets the answer of Esc,
// an input box or file dialog is cancelled, a modal form is rejected. (The
// boxes up at that moment close with the event loops.) Test responders still
// answer.
void setProgramEnding(bool on);

// A file-name pattern that matches in any letter case ("controle.fdb" ->
// "[Cc][Oo][Nn][Tt][Rr][Oo][Ll][Ee].[Ff][Dd][Bb]"): file dialogs match names
// as the file system does, and here that tells cases apart.
QString anyCasePattern(const QString& pattern);

// Turns a pipe-separated filter ("Texto|*.txt|Todos|*.*") into Qt's form;
// a filter already in Qt's form comes back unchanged.
QString toQtFilter(const QString& filter);

} // namespace ui
