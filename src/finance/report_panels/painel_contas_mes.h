#pragma once
// The monthly receivables (PANEL_RECEBER) and payables (PANEL_PAGAR) panels
// of the class window: kind, month and year, and the list printed.
//
//   auto window = std::make_unique<TForm_classe>(Form1);
//   finance::mostrarContasDoMes(*window, finance::PainelContasDoMes::Lado::Receber);
//   ui::showModal(window.get());

#include "finance/report_panels/report_panel_sql.h"

#include <QFrame>

class QAbstractSpinBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TForm_classe;

namespace finance {

class PainelContasDoMes : public QFrame {
    Q_OBJECT

public:
    enum class Lado { Receber, Pagar };
    explicit PainelContasDoMes(Lado lado, QWidget* parent = nullptr);
    ~PainelContasDoMes() override;

    Lado lado() const { return lado_; }

    // Named CMB_TIPORECEBER, CMB_MESRECEBER, Ed_ano, UpDown3, Button6 on the
    // receivables side; CMB_TIPOPAGAR, CMB_MESPAGAR, Ed_anopag, UpDown1,
    // Button7 on the payables side.
    QComboBox* CMB_TIPO = nullptr; // "A RECEBER" / "JÁ RECEBIDAS" ("A PAGAR" / "JÁ PAGAS")
    QComboBox* CMB_MES = nullptr; // "JANEIRO" ... "DEZEMBRO", none at start
    QLineEdit* Ed_ano = nullptr;
    QAbstractSpinBox* UpDown = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr; // "IMPRIMIR"

    void IMPRIMIRClick();
    // An empty year becomes the current one; else one year up or down.
    void UpDownClick(bool up);

private:
    void preencherAnoAtual();
    Lado lado_;
};

// What the menu's "CONTAS A RECEBER" / "CONTAS A PAGAR" do to the class
// window: caption, the panel at the top left corner, the current year.
PainelContasDoMes* mostrarContasDoMes(TForm_classe& window, PainelContasDoMes::Lado lado);

} // namespace finance
