#pragma once
// Data-aware choices: DBCheckBox (a value pair such as "1"/"0" or "S"/"N"),
// DBComboBox (a fixed list of texts) and DBLookupComboBox (rows of another
// dataset: shows the list field, stores the key field).

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>

#include "platform/ui/data_aware.h"

namespace ui {

class DBCheckBox : public QCheckBox, public DataAware {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& caption, QWidget* parent = nullptr);

    // Stored when ticked / unticked ("1" and "0" unless set). A field value
    // matching neither shows unticked. Compared without regard to case.
    void setValues(const QString& checked, const QString& unchecked);
    QString valueChecked() const { return checked_; }
    QString valueUnchecked() const { return unchecked_; }

private:
    void refresh();
    void onClicked(bool on);
    QString checked_ = QStringLiteral("1");
    QString unchecked_ = QStringLiteral("0");
};

class DBComboBox : public QComboBox, public DataAware {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    // Pick-only list (default) or free typing with the list as suggestions.
    void setFreeText(bool on);
    void setUpperCase(bool on);
    QString value() const { return currentText(); }

signals:
    // The user chose or typed a value (it is already stored in the field).
    void valueEdited(const QString& value);

private:
    void refresh();
    void store(const QString& text);
};

class DBLookupComboBox : public QComboBox, public DataAware {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    // The rows offered: keyField is stored into the bound field, listField shown.
    void setListSource(db::ClientDataSet* list, const QString& keyField, const QString& listField);
    QVariant keyValue() const; // of the row shown; invalid when none

signals:
    void valueEdited(const QVariant& key);

private:
    void reloadList();
    void refresh();

    QPointer<db::ClientDataSet> list_;
    QString keyField_;
    QString listField_;
    QVariantList keys_;
    QList<QMetaObject::Connection> listConnections_;
};

} // namespace ui
