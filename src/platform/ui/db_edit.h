#pragma once
// Data-aware text widgets: DBEdit (one line, edit mask of its own or of the field, upper case,
// password, display format), DBMemo (multi-line text) and DBText (a label).

#include <QLabel>
#include <QPlainTextEdit>

#include "platform/ui/data_aware.h"
#include "platform/ui/mask_edit.h"

namespace ui {

class DBEdit : public MaskEdit, public DataAware {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    void setUpperCase(bool on);
    void setPassword(bool on); // shown as '*'
    // Kept read-only even while the dataset edits.
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }
    // Shown while the edit has no focus; "" uses the field's own format.
    void setDisplayFormat(const QString& mask);
    QString displayFormat() const { return displayFormat_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void onTextEdited();
    void onEditingFinished();

    static constexpr int kNoLengthLimit = 32767; // QLineEdit's own default
    bool readOnly_ = false;
    bool rejected_ = false;
    QString displayFormat_;
    int appliedLimit_ = kNoLengthLimit; // the maxLength refresh() last set
    int ownLimit_ = 0; // one the window set itself; 0: none
};

class DBMemo : public QPlainTextEdit, public DataAware {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    void setReadOnly(bool on);

private:
    void refresh();
    bool readOnly_ = false;
    bool showing_ = false;
};

class DBText : public QLabel, public DataAware {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);
    void setDisplayFormat(const QString& mask);

private:
    void refresh();
    QString displayFormat_;
};

} // namespace ui
