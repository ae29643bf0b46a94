#pragma once
// The services report's panel: a period, the kind of order and whether it
// was concluded.

#include <QFrame>

class QComboBox;
class QPushButton;
namespace ui {
class DateEdit;
}

class TPanel_servico : public QFrame {
    Q_OBJECT

public:
    explicit TPanel_servico(QWidget* parent = nullptr);
    ~TPanel_servico() override;

    ui::DateEdit* DateEdit7 = nullptr;
    ui::DateEdit* DateEdit8 = nullptr;
    QComboBox* CMB_TIPOSERV = nullptr;
    QComboBox* CMB_POSI = nullptr;
    QPushButton* Button4 = nullptr;

    void Button4Click();
};
