#pragma once
// TfrmPDF: "PDF Export", the orientation asked before a PDF export. Closes
// only through "OK" (Orientation = the chosen item, 0 portrait, 1 landscape)
// or "Cancel" (Orientation = -1). Kept for the whole run, so the last choice
// stays selected.

#include "platform/ui/form.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace viewer {

class TfrmPDF : public ui::Form {
    Q_OBJECT
public:
    explicit TfrmPDF(QWidget* parent = nullptr);

    QGroupBox* rgPage;
    QRadioButton* rbPortrait;
    QRadioButton* rbLandscape;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    int Orientation = -1;
    int itemIndex() const; // rgPage's chosen item
    void setItemIndex(int index);

    void btnOKClick();
    void btnCancelClick();

protected:
    void formShow() override; // FormShow
    bool queryClose() override; // FormCloseQuery: only the buttons close it

private:
    QButtonGroup* items_;
    bool canClose_ = false;
};

} // namespace viewer
