#pragma once
// "Importar dados": loads a spreadsheet into one of five empty tables.

#include "platform/ui/form.h"
#include "tools/import_layouts.h"
#include "tools/sheet_import.h"

#include <QElapsedTimer>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TForm_importar : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_importar(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;
    std::array<QFrame*, 5> paineis{};
    std::array<QPlainTextEdit*, 5> instrucoes{};
    QFrame* Panel_importar = nullptr;
    QLineEdit* E_ARQUIVO = nullptr;
    QPushButton* Button2 = nullptr; // "Procurar..."
    QPushButton* Button1 = nullptr; // "Importar"
    QLabel* LBL_REGISTRO = nullptr;
    QProgressBar* Barra = nullptr;
    QPushButton* BTN_CANCELAR = nullptr; // "Cancelar", while an import runs
    QPushButton* BTN_IMPORTADOS = nullptr;
    QPushButton* BTN_EXCLUIR = nullptr;

    void ComboBox1Select();
    void Button2Click();
    void Button1Click();
    void BTN_IMPORTADOSClick();
    void BTN_EXCLUIRClick();

    // The chosen target; false when nothing is chosen.
    bool alvo(tools::ImportTarget& target) const;

protected:
    void formClose() override;
    bool queryClose() override;

private:
    // false when the operator cancelled.
    bool showProgress(const tools::ImportProgress& progress);
    void setImporting(bool on);
    QElapsedTimer shown_;
    bool importing_ = false;
    bool cancelled_ = false;
};
