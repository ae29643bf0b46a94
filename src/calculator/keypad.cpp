/*
 * Builds the calculator's keys from one table and reports mouse presses on them. Each row of kKeys
 * gives a key's object name, caption, grid place and colour; the constructor turns it into a
 * KeyLabel, whose clicked signal is passed on as keyClicked. No arithmetic is done here: whoever
 * is connected to keyClicked acts on the key.
 */
#include "calculator/keypad.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/fonts.h"

namespace calc {

namespace {

struct KeySpec {
    Key key;
    const char* name;
    const char* caption;
    int row;
    int column;
    // Number of columns covered, at least 1.
    int span;
    QColor colour;
};

const QColor kDigit(Qt::black);
const QColor kOperator(0, 0, 128);
const QColor kMemory(0, 96, 0);
const QColor kClear(160, 0, 0);

const KeySpec kKeys[] = {
    {Key::MemoryClear, "Lbl_MC", "MC", 0, 0, 1, kMemory},
    {Key::MemoryRecall, "Lbl_mr", "MR", 0, 1, 1, kMemory},
    {Key::MemoryPlus, "Lbl_m_mais", "M+", 0, 2, 1, kMemory},
    {Key::MemoryMinus, "Lbl_m_menos", "M-", 0, 3, 1, kMemory},
    {Key::Average, "Lbl_media", "Média", 0, 4, 1, kClear},
    {Key::D7, "Lbl_7", "7", 1, 0, 1, kDigit},
    {Key::D8, "Lbl_8", "8", 1, 1, 1, kDigit},
    {Key::D9, "Lbl_9", "9", 1, 2, 1, kDigit},
    {Key::Divide, "Lbl_div", "÷", 1, 3, 1, kOperator},
    {Key::Root, "Lbl_raiz", "Raiz", 1, 4, 1, kOperator},
    {Key::D4, "Lbl_4", "4", 2, 0, 1, kDigit},
    {Key::D5, "Lbl_5", "5", 2, 1, 1, kDigit},
    {Key::D6, "Lbl_6", "6", 2, 2, 1, kDigit},
    {Key::Times, "Lbl_Mult", "X", 2, 3, 1, kOperator},
    {Key::Square, "Lbl_quadra", "x²", 2, 4, 1, kOperator},
    {Key::D1, "Lbl_1", "1", 3, 0, 1, kDigit},
    {Key::D2, "Lbl_2", "2", 3, 1, 1, kDigit},
    {Key::D3, "Lbl_3", "3", 3, 2, 1, kDigit},
    {Key::Minus, "Lbl_Subtra", "-", 3, 3, 1, kOperator},
    {Key::Percent, "Lbl_porcen", "%", 3, 4, 1, kOperator},
    {Key::D0, "LBL_0", "0", 4, 0, 1, kDigit},
    {Key::Comma, "Lbl_Vir", ",", 4, 1, 1, kDigit},
    {Key::Sign, "Lbl_inverte", "+/-", 4, 2, 1, kDigit},
    {Key::Plus, "Lbl_Soma", "+", 4, 3, 1, kOperator},
    {Key::Backspace, "Label147", "<==", 4, 4, 1, kMemory},
    {Key::Clear, "Lbl_Esq", "C", 5, 0, 1, kClear},
    {Key::ClearEntry, "Lbl_CE", "CE", 5, 1, 1, kClear},
    {Key::Equals, "Lbl_igual", "=", 5, 2, 3, kOperator},
};

// Indexed by KeySpec::row, so a new row needs an entry here. Rows 1 to 5 stand 20 apart, which
// leaves 4 pixels between keys 16 high.
constexpr int kRowTops[] = {2, Keypad::kKeyRowOffset, 45, 65, 85, 105};
constexpr int kColumnStep = 36;
constexpr int kKeyWidth = 34;
constexpr int kKeyHeight = 16;

} // namespace

KeyLabel::KeyLabel(Key key, const QString& caption, QWidget* parent) : QLabel(caption, parent), key_(key)
{
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void KeyLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Acts on the press, not on the release. A slot connected directly runs to its end before
        // this returns.
        emit clicked(key_);
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

Keypad::Keypad(QWidget* parent) : QWidget(parent)
{
    QFont font = ui::windowsFont(QStringLiteral("Arial"), 9, true);
    for (const KeySpec& spec : kKeys) {
        auto* label = new KeyLabel(spec.key, QString::fromUtf8(spec.caption), this);
        label->setObjectName(QString::fromLatin1(spec.name));
        QFont keyFont = font;
        // qstrlen counts UTF-8 bytes, not characters: "Média" has 6 and "Raiz" 4, while "x²" has
        // exactly 3 and keeps the full size.
        if (qstrlen(spec.caption) > 3)
            keyFont.setPointSize(font.pointSize() - 1); // "Média", "Raiz"
        label->setFont(keyFont);
        label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: #f4f4f0; border: 1px solid #9a9a9a;"
                                            " border-radius: 3px; }")
                                 .arg(spec.colour.name()));
        // "Raiz" sits two pixels lower than its row, as on the picture.
        const int top = kRowTops[spec.row] + (spec.key == Key::Root ? 2 : 0);
        // Each further column a key spans adds a full step of 36 to its width. "=" in column 2
        // with span 3 starts at 2 + 72 = 74 and is 34 + 72 = 106 wide, so it ends at 180, level
        // with the single keys of column 4 (146 + 34).
        label->setGeometry(2 + spec.column * kColumnStep, top, kKeyWidth + (spec.span - 1) * kColumnStep, kKeyHeight);
        connect(label, &KeyLabel::clicked, this, &Keypad::keyClicked);
        labels_[spec.key] = label;
    }
}

void Keypad::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(200, 204, 210));
    p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 5, 5);
}

} // namespace calc
