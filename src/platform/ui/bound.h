#pragma once
// Data-aware widgets made already bound to their data source and column, so
// a window writes one line per field.

#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

class DataSource;
class DBComboBox;
class DBEdit;

template <class Widget>
Widget* bound(QWidget* parent, DataSource* source, const QString& field)
{
    auto* widget = new Widget(parent);
    widget->bind(source, field);
    return widget;
}

// What register windows set on most of their edits; 0 leaves a limit unset.
struct EditLook {
    bool upperCase = false;
    int maxWidth = 0;
    int maxLength = 0;
};

DBEdit* boundEdit(QWidget* parent, DataSource* source, const QString& field, const EditLook& look = {});
// A fixed list; freeText lets the user type a value not in it.
DBComboBox* boundCombo(QWidget* parent, DataSource* source, const QString& field, const QStringList& items,
                       bool freeText = false);

// The same, for the many fields of one window on one data source.
class Binder {
public:
    Binder(QWidget* parent, DataSource* source) : parent_(parent), source_(source) {}

    template <class Widget>
    Widget* make(const QString& field) const
    {
        return bound<Widget>(parent_, source_, field);
    }
    DBEdit* edit(const QString& field, const EditLook& look = {}) const
    {
        return boundEdit(parent_, source_, field, look);
    }
    DBComboBox* combo(const QString& field, const QStringList& items, bool freeText = false) const
    {
        return boundCombo(parent_, source_, field, items, freeText);
    }
    // Widgets on another parent (a page, a panel) over the same data source.
    Binder on(QWidget* parent) const { return Binder(parent, source_); }

private:
    QWidget* parent_;
    DataSource* source_;
};

} // namespace ui
