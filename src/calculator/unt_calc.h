#pragma once
// TForm_calc: the calculator window. Keypad labels, display, paper tape, the
// value-naming table, the amount-in-words panel, printing, export, settings
// and the two layouts around the engine of calc_engine.h.

#include <memory>

#include <QWidget>

#include "calculator/calc_engine.h"
#include "calculator/calc_layout.h"
#include "calculator/calc_settings.h"
#include "calculator/key_sound.h"
#include "calculator/naming_table.h"
#include "calculator/table_export.h"
#include "calculator/valorpor.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QTextEdit;
class QTableView;

namespace calc {
class KeyLabel;
class Keypad;
} // namespace calc

class TForm_calc : public QWidget {
    Q_OBJECT
public:
    static const QString kCaption; // "Calculadora Contamira"
    // The window's widths without and with the naming table.
    int narrowWidth() const;
    int wideWidth() const;

    explicit TForm_calc(QWidget* parent = nullptr);
    ~TForm_calc() override;

    calc::CalcEngine& engine() { return engine_; }
    calc::NamingTable& table() { return table_; }
    calc::CalcSettings& settings() { return *RegCalc; }

    // Presses a keypad key as a click would (sound, work, display refresh).
    void pressKey(calc::Key key);
    QStringList tapeLines() const;

    // --- controls (the window's own names) ---
    QWidget* Panel_calc = nullptr;
    QTextEdit* Memo3 = nullptr;
    QLabel* Lbl_visor = nullptr;
    QLineEdit* ed_visor = nullptr;
    QLabel* Lbl_MM = nullptr;
    calc::Keypad* keypad = nullptr;
    QTableView* Sgrid1 = nullptr;
    QWidget* Panel_extenso = nullptr;
    QLabel* Lbl_extenso = nullptr;
    TValorPorExtenso* VE = nullptr;

    // Pop-up menu items.
    QAction* Copiarvisor = nullptr;
    QAction* ValorporExtenso = nullptr;
    QAction* formato0 = nullptr;
    QAction* formato00 = nullptr;
    QAction* formato000 = nullptr;
    QAction* fonte[4] = {}; // "Fonte 9" .. "Fonte 12"
    QAction* cor[4] = {}; // "Branco", "Azul", "Verde", "Amarelo"
    QAction* tamanhoNormal = nullptr;
    QAction* tamanhoAmpliada = nullptr;

    // --- handlers ---
    void CopiarvisorClick();
    void ValorporExtensoClick();
    void CopiaExtensoClick();
    void FechaExtensoClick();
    void LimparTelaClick();
    void SomClick();
    void Img_nomcalcClick();
    void Image2Click(); // name a calculation
    void Image3Click(); // clear all values
    void Image4Click(); // print the table
    void PrintClick(); // print the tape
    void Exportar(calc::ExportKind kind);
    void setFormato(const QString& mask);
    void setFonteTela(int size);
    void setCorTela(int windowsColor);
    void setTamanhoTela(const QString& size);

    bool somLigado() const { return engine_.state().SomLigado; }
    bool tableShown() const { return engine_.state().ModoNomear; }
    const calc::CalcLayout& layout() const { return *layout_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTable(bool shown);
    void buildControls();
    void buildMenu();
    void applyLayout(const calc::CalcLayout& layout);
    void refresh();
    void checkFormatItem();
    void showContextMenu(const QPoint& globalPos);

    std::unique_ptr<calc::CalcSettings> RegCalc;
    calc::NamingTable table_;
    calc::CalcEngine engine_;
    calc::KeySound sound_;
    const calc::CalcLayout* layout_;
    QMenu* popup_ = nullptr;
    QMenu* exportMenu_ = nullptr;
    QLabel* somIcon_ = nullptr;
    QWidget* tableIcons_ = nullptr;
    QFrame* outerFrame_ = nullptr;
    bool shownOnce_ = false;
    bool tableHintShown_ = false;
};
