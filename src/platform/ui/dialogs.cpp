#include "platform/ui/dialogs.h"

#include "platform/ui/application.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

#include "platform/base/failure_report.h"
#include "platform/ui/test_responder.h"

namespace ui {
namespace {

// Once the program ends, no dialog opens (setProgramEnding).
bool ending = false;

// A dialog opened under an hourglass shows the ordinary arrow while it is up.
class ArrowWhileOpen {
public:
    ArrowWhileOpen() : active_(QGuiApplication::overrideCursor() != nullptr)
    {
        if (active_)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileOpen()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool active_;
};

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    Answer answer;
    const char* text;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonSpec> buttonsOf(Buttons buttons)
{
    const ButtonSpec ok{Answer::Ok, "OK", QMessageBox::AcceptRole};
    const ButtonSpec yes{Answer::Yes, "Sim", QMessageBox::YesRole};
    const ButtonSpec no{Answer::No, "Não", QMessageBox::NoRole};
    const ButtonSpec cancel{Answer::Cancel, "Cancelar", QMessageBox::RejectRole};
    const ButtonSpec wait{Answer::Yes, "Aguardar", QMessageBox::YesRole};
    const ButtonSpec giveUp{Answer::No, "Desistir", QMessageBox::NoRole};
    switch (buttons) {
    case Buttons::Ok:
        return {ok};
    case Buttons::YesNo:
        return {yes, no};
    case Buttons::OkCancel:
        return {ok, cancel};
    case Buttons::YesNoCancel:
        return {yes, no, cancel};
    case Buttons::WaitGiveUp:
        return {wait, giveUp};
    }
    return {ok};
}

Answer escapeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::WaitGiveUp:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    }
    return Answer::None;
}

// A box as narrow as a short text would have the window manager cut its
// title; room for the title and the title bar's buttons keeps it whole.
void widenForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleBarButtons = 140;
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + titleBarButtons;
    const int room = box.screen() ? box.screen()->availableGeometry().width() - 40 : wanted;
    grid->addItem(new QSpacerItem(std::min(wanted, room), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// The technician's text under the box, shown on demand. The button stands
// left of the box's own and is none of them: pressing it leaves the box open.
void addDetails(QMessageBox& box, const QString& details)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    const int at = grid && buttons ? grid->indexOf(buttons) : -1;
    if (at < 0 || details.isEmpty())
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    delete grid->takeAt(at);
    auto* toggle = new QPushButton(QStringLiteral("Detalhes"), &box);
    toggle->setAutoDefault(false);
    toggle->setCheckable(true);
    auto* line = new QHBoxLayout;
    line->addWidget(toggle);
    line->addStretch();
    line->addWidget(buttons);
    grid->addLayout(line, row, column, rows, columns);
    auto* text = new QPlainTextEdit(details, &box);
    text->setReadOnly(true);
    text->setMinimumSize(480, 120);
    text->hide();
    grid->addWidget(text, grid->rowCount(), 0, 1, grid->columnCount());
    QObject::connect(toggle, &QPushButton::toggled, text, &QWidget::setVisible);
}

Answer realMessage(const test::Message& m)
{
    ArrowWhileOpen arrow;
    QMessageBox box(dialogParent());
    box.setWindowTitle(m.title);
    box.setText(m.text);
    box.setIcon(toQt(m.icon));
    std::vector<std::pair<QAbstractButton*, Answer>> made;
    const Answer escape = escapeAnswer(m.buttons);
    for (const ButtonSpec& spec : buttonsOf(m.buttons)) {
        QPushButton* b = box.addButton(QString::fromUtf8(spec.text), spec.role);
        made.emplace_back(b, spec.answer);
        if (spec.answer == m.defaultAnswer)
            box.setDefaultButton(b);
        if (spec.answer == escape)
            box.setEscapeButton(b);
    }
    if (!box.defaultButton())
        box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    widenForTitle(box);
    addDetails(box, m.details);
    box.exec();
    for (const auto& [button, answer] : made)
        if (box.clickedButton() == button)
            return answer;
    return escape;
}

std::optional<QString> realInput(const test::Input& in)
{
    ArrowWhileOpen arrow;
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(in.title);
    dialog.setLabelText(in.prompt);
    dialog.setTextValue(in.defaultValue);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    if (in.kind == QLatin1String("inputPassword"))
        dialog.setTextEchoMode(QLineEdit::Password);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString realFile(const test::FileRequest& r)
{
    ArrowWhileOpen arrow;
    const QString filter = toQtFilter(r.filter);
    if (r.kind == QLatin1String("open"))
        return QFileDialog::getOpenFileName(dialogParent(), r.title, r.dir, filter);
    if (r.kind == QLatin1String("save"))
        return QFileDialog::getSaveFileName(dialogParent(), r.title, r.dir, filter);
    return QFileDialog::getExistingDirectory(dialogParent(), r.title, r.dir);
}

std::optional<QString> askInput(const QString& kind, const QString& title, const QString& prompt, const QString& value)
{
    test::Input in{kind, title, prompt, value};
    if (auto* responder = test::Responder::current())
        return responder->respondInput(in);
    if (ending)
        return std::nullopt;
    return realInput(in);
}

QString askFile(const QString& kind, const QString& title, const QString& filter, const QString& dir)
{
    test::FileRequest r{kind, title, filter, dir};
    if (auto* responder = test::Responder::current())
        return responder->respondFile(r);
    if (ending)
        return {};
    return realFile(r);
}

} // namespace

Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons, Answer defaultAnswer)
{
    // Every box carries the program's title: an empty one becomes the program's name.
    const QString shownTitle = title.isEmpty() ? programTitle() : title;
    const base::FailureText parts = base::splitDetails(text);
    if (icon == Icon::Error || !parts.details.isEmpty())
        base::logFailure(parts);
    test::Message m{parts.text, shownTitle, icon, buttons, defaultAnswer, Answer::None, parts.details};
    if (auto* responder = test::Responder::current())
        return responder->respondMessage(m);
    if (ending)
        return escapeAnswer(m.buttons);
    return realMessage(m);
}

namespace {
QString& programTitleSlot()
{
    static QString title;
    return title;
}
} // namespace

QString anyCasePattern(const QString& pattern)
{
    QString result;
    for (const QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            result += u'[' + QString(c.toUpper()) + QString(c.toLower()) + u']';
        else
            result += c;
    }
    return result;
}

void setProgramTitle(const QString& title)
{
    programTitleSlot() = title;
}

QString programTitle()
{
    return programTitleSlot().isEmpty() ? QGuiApplication::applicationDisplayName() : programTitleSlot();
}

void showMessage(const QString& text)
{
    message(text, programTitle(), Icon::None, Buttons::Ok);
}

void showError(const QString& text)
{
    const auto* application = qobject_cast<const Application*>(QCoreApplication::instance());
    message(text, application ? application->errorTitle() : QString(), Icon::Error, Buttons::Ok);
}

bool confirm(const QString& text, const QString& title, Icon icon)
{
    return message(text, title, icon, Buttons::YesNo, Answer::No) == Answer::Yes;
}

QString inputBox(const QString& title, const QString& prompt, const QString& defaultValue)
{
    return askInput(QStringLiteral("inputBox"), title, prompt, defaultValue).value_or(defaultValue);
}

bool inputQuery(const QString& title, const QString& prompt, QString& value)
{
    auto reply = askInput(QStringLiteral("inputQuery"), title, prompt, value);
    if (!reply)
        return false;
    value = *reply;
    return true;
}

bool inputPassword(const QString& title, const QString& prompt, QString& value)
{
    auto reply = askInput(QStringLiteral("inputPassword"), title, prompt, QString());
    if (!reply)
        return false;
    value = *reply;
    return true;
}

QString openFile(const QString& title, const QString& filter, const QString& dir)
{
    return askFile(QStringLiteral("open"), title, filter, dir);
}

QString saveFile(const QString& title, const QString& filter, const QString& dir)
{
    return askFile(QStringLiteral("save"), title, filter, dir);
}

QString selectFolder(const QString& title, const QString& dir)
{
    return askFile(QStringLiteral("folder"), title, QString(), dir);
}

int showModal(QDialog* dialog)
{
    if (auto* responder = test::Responder::current())
        return responder->respondModal(dialog);
    if (ending)
        return QDialog::Rejected;
    ArrowWhileOpen arrow;
    return dialog->exec();
}

void setProgramEnding(bool on)
{
    ending = on;
}

QString toQtFilter(const QString& filter)
{
    if (filter.isEmpty() || filter.contains(QLatin1String(";;")) || !filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        QString name = parts[i];
        // A description that already lists its patterns keeps only the text before them.
        const qsizetype paren = name.indexOf(QLatin1Char('('));
        if (paren > 0)
            name = name.left(paren).trimmed();
        out << QStringLiteral("%1 (%2)").arg(name, patterns.simplified());
    }
    return out.join(QLatin1String(";;"));
}

} // namespace ui
