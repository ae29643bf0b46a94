#pragma once
// Edit with an edit mask in the original notation, translated to Qt's input
// mask: "mask;saveLiterals;blank", e.g. "00000-000;0;_" (CEP), "(99)9999-9999;0;_".
//   0 required digit   9 optional digit   # optional digit or sign
//   L required letter  l optional letter  A required letter/digit  a optional
//   C required any     c optional any     > upper case  < lower case  <> none
//   ! trim blanks on the left instead of the right   \x the literal x
//   _ a blank literal; anything else is a literal.
// text() is the value as stored: literals kept only when saveLiterals is 1,
// blanks become spaces and trailing (with '!' leading) blanks are dropped.
// editText() is what the box shows, blanks as the blank character.

#include <QLineEdit>
#include <QString>
#include <vector>

namespace ui {

struct EditMask {
    QString qtMask; // for QLineEdit::setInputMask ("" for no mask)
    bool saveLiterals = true;
    QChar blank = QLatin1Char('_');
    bool trimLeft = false; // '!' given
    std::vector<bool> literal; // per shown position: a literal of the mask

    static EditMask fromDelphi(const QString& mask);
    // The stored value for a shown text (see MaskEdit::text()).
    QString valueOf(const QString& shown) const;
};

class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr);
    explicit MaskEdit(const QString& editMask, QWidget* parent = nullptr);

    QString editMask() const { return editMaskText_; }
    void setEditMask(const QString& editMask); // "" removes the mask

    // Shadows QLineEdit::text()/setText(): use through MaskEdit.
    QString text() const;
    // Takes a stored value (with or without literals) and fills the mask.
    void setText(const QString& value);
    QString editText() const;
    bool isBlank() const; // nothing typed in any position

private:
    QString editMaskText_;
    EditMask mask_;
};

} // namespace ui
