/*
 * Joins a masked line edit and a calendar button into one date field. The line edit's text is the
 * only state: the date is parsed from it on each request, and typing, setDate and the calendar all
 * write to it. A change of text emits dateChanged, while dateEdited marks what the user typed or
 * picked.
 */
#include "platform/ui/date_edit.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace ui {
namespace {
const QString kMask = QStringLiteral("99/99/9999;_");
const QString kFormat = QStringLiteral("dd/MM/yyyy");
} // namespace

DateEdit::DateEdit(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    edit_->setInputMask(kMask);
    // A squeezed layout must never scroll the date out of sight.
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    button_->setText(QStringLiteral("..."));
    // A click must not take the focus from the line edit, which would emit editingFinished.
    button_->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(edit_);
    setFocusPolicy(edit_->focusPolicy());

    connect(edit_, &QLineEdit::textChanged, this, [this] { emit dateChanged(date()); });
    connect(edit_, &QLineEdit::textEdited, this, [this] { emit dateEdited(date()); });
    connect(edit_, &QLineEdit::editingFinished, this, &DateEdit::editingFinished);
    connect(button_, &QToolButton::clicked, this, &DateEdit::openCalendar);
}

QDate DateEdit::parse(const QString& text)
{
    const QDate d = QDate::fromString(text, kFormat);
    return d.isValid() ? d : QDate();
}

QDate DateEdit::date() const
{
    // displayText keeps the blanks, so a half-typed "12/0_/____" fails to parse and gives an
    // invalid date.
    return parse(edit_->displayText());
}

bool DateEdit::isNull() const
{
    // text() drops the blanks but keeps the mask's separators, so an empty field reads "//".
    return edit_->text() == QLatin1String("//");
}

bool DateEdit::hasValidDate() const
{
    return date().isValid();
}

void DateEdit::setDate(const QDate& date)
{
    if (date.isValid())
        edit_->setText(date.toString(kFormat));
    else
        edit_->clear();
}

void DateEdit::clear()
{
    edit_->clear();
}

QString DateEdit::text() const
{
    return isNull() ? QString() : edit_->displayText();
}

QString DateEdit::editText() const
{
    return edit_->displayText();
}

void DateEdit::setReadOnly(bool on)
{
    edit_->setReadOnly(on);
    button_->setEnabled(!on);
}

bool DateEdit::isReadOnly() const
{
    return edit_->isReadOnly();
}

void DateEdit::openCalendar()
{
    auto* menu = new QMenu(this);
    // Each opening builds a new menu, which takes its calendar with it when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(menu);
    calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(calendar);
    menu->addAction(action);
    connect(calendar, &QCalendarWidget::activated, this, [this, menu](const QDate& picked) {
        setDate(picked);
        // setDate uses setText, which does not emit textEdited, so the pick is announced here.
        emit dateEdited(date());
        menu->close();
    });
    // A single click only emits clicked; passing it on makes one click pick the date.
    connect(calendar, &QCalendarWidget::clicked, calendar, &QCalendarWidget::activated);
    menu->popup(mapToGlobal(QPoint(0, height())));
}

} // namespace ui
