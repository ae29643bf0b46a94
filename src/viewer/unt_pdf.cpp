/*
 * Asks for a page orientation and keeps the answer in Orientation. The ids given to items_ are the
 * item numbers, so the checked radio button maps straight to 0 or 1. formShow() locks the dialog
 * through canClose_, and the two button handlers unlock it after setting the result.
 */
#include "viewer/unt_pdf.h"

#include "platform/ui/fonts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace viewer {

TfrmPDF::TfrmPDF(QWidget* parent)
    : ui::Form(parent),
      rgPage(new QGroupBox(QStringLiteral(" Page Orientation "), this)),
      rbPortrait(new QRadioButton(QStringLiteral("Portrait"), rgPage)),
      rbLandscape(new QRadioButton(QStringLiteral("Landscape"), rgPage)),
      btnOK(new QPushButton(QStringLiteral("OK"), this)),
      btnCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      items_(new QButtonGroup(this))
{
    setCaption(QStringLiteral("PDF Export"));
    // CustomizeWindowHint with only a title hint leaves out the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(273, 137);

    items_->addButton(rbPortrait, 0);
    items_->addButton(rbLandscape, 1);
    rbPortrait->setChecked(true);
    auto* columns = new QHBoxLayout(rgPage);
    columns->addWidget(rbPortrait);
    columns->addWidget(rbLandscape);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgPage);
    layout->addLayout(buttons);

    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPDF::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPDF::btnCancelClick);
}

int TfrmPDF::itemIndex() const
{
    return items_->checkedId();
}

void TfrmPDF::setItemIndex(int index)
{
    // An index without a button, such as 2, finds null and leaves the selection as it was.
    if (QAbstractButton* button = items_->button(index))
        button->setChecked(true);
}

void TfrmPDF::formShow()
{
    // The dialog is reused, so the permission left by the previous OK or Cancel has to be
    // withdrawn.
    canClose_ = false;
}

bool TfrmPDF::queryClose()
{
    return canClose_;
}

void TfrmPDF::btnOKClick()
{
    Orientation = itemIndex();
    // Set before done(), so that queryClose() already agrees if the closing asks it.
    canClose_ = true;
    done(QDialog::Accepted);
}

void TfrmPDF::btnCancelClick()
{
    Orientation = -1;
    canClose_ = true;
    done(QDialog::Rejected);
}

} // namespace viewer
