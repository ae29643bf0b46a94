#pragma once
// The widgets of the free-receipt panel that TForm1::AbrirRecibo prepares;
// the window that hosts the panel fills it in.

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
namespace ui {
class DateEdit;
}

namespace shell {

struct ReciboPanel {
    QWidget* Panel_recibo = nullptr;
    QLabel* LBL_LOJA = nullptr;
    QComboBox* ComboBox1 = nullptr; // correspondents from DADOS\REC.INI
    QLineEdit* CAMPO5 = nullptr; // place
    ui::DateEdit* DateEdit1 = nullptr;
};

} // namespace shell
