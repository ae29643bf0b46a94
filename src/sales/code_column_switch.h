#pragma once
// The selling screens' switch between the bar code and the product code in
// the items grid's first column (UpDown1): position 1 the bar code, 2 the code.

#include <QSpinBox>

namespace ui {
class DBGrid;
}

namespace sales {

class CodeColumnSwitch : public QSpinBox {
public:
    explicit CodeColumnSwitch(QWidget* parent);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
};

// How each screen draws the column: point sizes of its title and cells, and its width.
struct CodeColumnLook {
    int titleSize = 10;
    int cellSize = 10;
    int width = 110;
};
// Puts CODBARRA_VD ("CÓD.BARRA", plain) or CODPROD_VD ("CÓDIGO", bold) in the
// first column and remembers the choice in the session.
void showCodeColumn(ui::DBGrid& grid, bool barcode, const CodeColumnLook& look);

} // namespace sales
