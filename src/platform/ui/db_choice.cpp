/*
 * Ties a tick box, a list of texts and a list filled from another dataset to one field each.
 * Values come in through refresh(), which each constructor hands to initLink; they go out on
 * clicked, activated and textEdited, signals Qt sends for the user's actions and not for changes
 * made in code. A write that returns false ends in refresh(), so the widget falls back to what the
 * field holds.
 */
#include "platform/ui/db_choice.h"

#include <QLineEdit>

#include "platform/db/field.h"
#include "platform/ui/key_filters.h"

namespace ui {

// --- DBCheckBox ---

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    initLink(this, [this] { refresh(); });
    connect(this, &QCheckBox::clicked, this, &DBCheckBox::onClicked);
}

void DBCheckBox::setValues(const QString& checked, const QString& unchecked)
{
    checked_ = checked;
    unchecked_ = unchecked;
    refresh();
}

void DBCheckBox::refresh()
{
    db::Field* f = field();
    bool on = false;
    if (f && link().hasRecord() && !f->isNull()) {
        // The field's text is trimmed before the comparison: with "S" and "N" set, " s " ticks the
        // box, while "N" or "X" leaves it unticked.
        on = f->type() == db::FieldType::Boolean ? f->asBoolean()
                                                 : f->asString().trimmed().compare(checked_, Qt::CaseInsensitive) == 0;
    }
    const QSignalBlocker block(this);
    setChecked(on);
}

void DBCheckBox::onClicked(bool on)
{
    db::Field* f = field();
    // A Boolean field takes the bool itself; the text pair serves the other types.
    const bool stored =
        f && f->type() == db::FieldType::Boolean ? link().write(on) : link().writeText(on ? checked_ : unchecked_);
    if (!stored)
        refresh(); // the dataset refused: show its value again
}

// --- DBComboBox ---

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent)
{
    initLink(this, [this] { refresh(); });
    connect(this, &QComboBox::activated, this, [this](int index) { store(itemText(index)); });
}

void DBComboBox::setItems(const QStringList& items)
{
    // clear() and addItems() move the current index on their own; refresh() selects the field's
    // value before signals flow again.
    const QSignalBlocker block(this);
    clear();
    addItems(items);
    refresh();
}

void DBComboBox::setFreeText(bool on)
{
    setEditable(on);
    if (on) {
        // Enter would otherwise add the typed text to the list.
        setInsertPolicy(QComboBox::NoInsert);
        connect(lineEdit(), &QLineEdit::textEdited, this, &DBComboBox::store);
    }
    refresh();
}

void DBComboBox::setUpperCase(bool on)
{
    ui::setUpperCase(this, on);
}

void DBComboBox::store(const QString& text)
{
    if (link().writeText(text))
        emit valueEdited(text);
    else
        refresh();
}

void DBComboBox::refresh()
{
    db::Field* f = field();
    const QString value = f && link().hasRecord() ? f->asString() : QString();
    const QSignalBlocker block(this);
    if (isEditable()) {
        // Setting equal text again would send the cursor to the end while the user types.
        if (currentText() != value)
            setEditText(value);
    } else {
        // A value not in the list gives -1, which shows no choice and leaves the field as it is.
        setCurrentIndex(findText(value));
    }
}

// --- DBLookupComboBox ---

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent)
{
    initLink(this, [this] { refresh(); });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= keys_.size())
            return;
        if (link().write(keys_.at(index)))
            emit valueEdited(keys_.at(index));
        else
            refresh();
    });
}

void DBLookupComboBox::setListSource(db::ClientDataSet* list, const QString& keyField, const QString& listField)
{
    // Without this, changes in the former list would still trigger reloads here.
    for (const auto& c : listConnections_)
        disconnect(c);
    listConnections_.clear();
    list_ = list;
    keyField_ = keyField;
    listField_ = listField;
    if (list) {
        auto reload = [this] { reloadList(); };
        listConnections_ << connect(list, &db::ClientDataSet::dataReset, this, reload)
                         << connect(list, &db::ClientDataSet::rowsInserted, this, reload)
                         << connect(list, &db::ClientDataSet::rowsRemoved, this, reload)
                         << connect(list, &db::ClientDataSet::rowChanged, this, reload);
    }
    reloadList();
}

void DBLookupComboBox::reloadList()
{
    const QSignalBlocker block(this);
    clear();
    keys_.clear();
    if (list_ && list_->isActive()) {
        list_->fetchAll();
        db::Field* key = list_->findField(keyField_);
        db::Field* shown = list_->findField(listField_);
        if (key && shown) {
            for (int row = 0; row < list_->rowCount(); ++row) {
                // Key and text are appended together, so keys_ at i belongs to item i; keyValue()
                // and the activated handler rely on it.
                keys_ << list_->valueAt(row, key->index());
                addItem(list_->displayTextAt(row, shown->index()));
            }
        }
    }
    refresh();
}

QVariant DBLookupComboBox::keyValue() const
{
    const int index = currentIndex();
    return index >= 0 && index < keys_.size() ? keys_.at(index) : QVariant();
}

void DBLookupComboBox::refresh()
{
    db::Field* f = field();
    int index = -1;
    if (f && link().hasRecord() && !f->isNull()) {
        const QString value = f->asString();
        // Keys are compared as text, so an integer 7 matches "7". The first of duplicate keys
        // wins; no match leaves -1.
        for (int i = 0; i < keys_.size(); ++i)
            if (keys_.at(i).toString() == value) {
                index = i;
                break;
            }
    }
    const QSignalBlocker block(this);
    setCurrentIndex(index);
}

} // namespace ui
