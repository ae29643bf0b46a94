/*
 * Shows a field in a one-line edit, a memo or a label, and writes typed text back at each change.
 * The one-line edit only notes a refused text while the user types; the message waits for
 * editingFinished, when reportRejected() shows it, refreshes the link and returns the focus. Each
 * refresh() also brings the read-only state, mask and length limit of the edit up to date before
 * its text.
 */
#include "platform/ui/db_edit.h"

#include <QGuiApplication>
#include <QTextCursor>

#include <algorithm>

#include "platform/db/field.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_format.h"
#include "platform/ui/key_filters.h"
#include "platform/ui/numeric_range.h"

namespace ui {

void DataAware::reportRejected(const QString& text)
{
    message(QStringLiteral("'%1' não é um valor válido.").arg(text), programTitle(), Icon::Error);
    link_->refreshNow();
    if (owner_)
        owner_->setFocus(Qt::OtherFocusReason);
}

// --- DBEdit ---

DBEdit::DBEdit(QWidget* parent) : MaskEdit(parent)
{
    initLink(this, [this] { refresh(); });
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onTextEdited);
    connect(this, &QLineEdit::editingFinished, this, &DBEdit::onEditingFinished);
}

void DBEdit::setUpperCase(bool on)
{
    ui::setUpperCase(this, on);
}

void DBEdit::setPassword(bool on)
{
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void DBEdit::setReadOnly(bool on)
{
    readOnly_ = on;
    refresh();
}

void DBEdit::setDisplayFormat(const QString& mask)
{
    displayFormat_ = mask;
    refresh();
}

void DBEdit::refresh()
{
    db::Field* f = field();
    // Qualified, because the class's own setReadOnly() would store the state and call refresh()
    // again without end.
    QLineEdit::setReadOnly(readOnly_ || !link().canModify());
    if (f && editMask().isEmpty() && !f->editMask().isEmpty())
        MaskEdit::setEditMask(f->editMask());
    // Typing stops at the column's size: the database would cut the rest. A
    // smaller limit the window set itself is kept.
    if (maxLength() != appliedLimit_)
        ownLimit_ = maxLength();
    const int limit = f && editMask().isEmpty() ? textLimit(*f) : 0;
    int next = ownLimit_ > 0 ? ownLimit_ : kNoLengthLimit;
    if (limit > 0)
        next = std::min(next, limit);
    if (next != maxLength())
        setMaxLength(next);
    // With a window limit of 10 and a column of 5, 5 is applied and remembered here. The next
    // refresh finds maxLength() equal to it, so ownLimit_ stays 10 and returns for a wider column.
    appliedLimit_ = next;
    if (f && editMask().isEmpty())
        limitToRange(this, numericRange(*f));
    if (f && isNumericField(*f) && !property("qnNumericFilter").toBool()) {
        installNumericKeyFilter(this, QStringLiteral("-"));
        // The mark keeps repeated refreshes from installing the filter again.
        setProperty("qnNumericFilter", true);
    }
    QString shown;
    if (f && link().hasRecord())
        shown = hasFocus() ? f->asString() : formatField(*f, displayFormat_);
    rejected_ = false;
    if (MaskEdit::text() != shown)
        MaskEdit::setText(shown);
}

void DBEdit::onTextEdited()
{
    // A refused write without an error text is not reported to the user.
    rejected_ = !link().writeText(MaskEdit::text()) && !link().lastError().isEmpty();
}

void DBEdit::onEditingFinished()
{
    if (rejected_) {
        // Cleared first, so that another editingFinished while the message is open reports nothing
        // twice.
        rejected_ = false;
        reportRejected(MaskEdit::text());
    }
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    MaskEdit::focusInEvent(event);
    if (!displayFormat_.isEmpty() || (field() && isNumericField(*field())))
        refresh();
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    MaskEdit::focusOutEvent(event);
    // A refused text not yet reported stays on screen; refresh() would replace it and forget the
    // refusal.
    if (!rejected_)
        refresh();
}

// --- DBMemo ---

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    initLink(this, [this] { refresh(); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (showing_)
            return;
        // Text past the column's size is taken back, as a one-line edit
        // refuses it, instead of being cut by the database on save.
        const int limit = field() ? textLimit(*field()) : 0;
        if (limit > 0 && toPlainText().size() > limit) {
            // Read before setPlainText(), which resets the cursor. With a limit of 5, "abcdefg"
            // becomes "abcde" and a cursor at 7 goes to 5, since 7 no longer exists.
            const int position = std::min(textCursor().position(), limit);
            // setPlainText() sends textChanged at once; the flag makes that nested call return, so
            // the shortened text is written once, below.
            showing_ = true;
            setPlainText(toPlainText().left(limit));
            QTextCursor cursor = textCursor();
            cursor.setPosition(position);
            setTextCursor(cursor);
            showing_ = false;
        }
        link().writeText(toPlainText());
    });
}

void DBMemo::setReadOnly(bool on)
{
    readOnly_ = on;
    refresh();
}

void DBMemo::refresh()
{
    db::Field* f = field();
    QPlainTextEdit::setReadOnly(readOnly_ || !link().canModify());
    const QString text = f && link().hasRecord() ? f->asString() : QString();
    // Setting equal text would lose the cursor position and the undo history during typing.
    if (text == toPlainText())
        return;
    showing_ = true;
    setPlainText(text);
    showing_ = false;
}

// --- DBText ---

DBText::DBText(QWidget* parent) : QLabel(parent)
{
    initLink(this, [this] { refresh(); });
}

void DBText::setDisplayFormat(const QString& mask)
{
    displayFormat_ = mask;
    refresh();
}

void DBText::refresh()
{
    db::Field* f = field();
    setText(f && link().hasRecord() ? formatField(*f, displayFormat_) : QString());
}

} // namespace ui
