#pragma once
// The keypad picture with its key labels, operated by mouse clicks.

#include <map>

#include <QLabel>
#include <QWidget>

#include "calculator/calc_engine.h"

namespace calc {

// A label that acts as a key: a left click reports its key.
class KeyLabel : public QLabel {
    Q_OBJECT
public:
    KeyLabel(Key key, const QString& caption, QWidget* parent);
    Key key() const { return key_; }

signals:
    void clicked(calc::Key key);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Key key_;
};

class Keypad : public QWidget {
    Q_OBJECT
public:
    explicit Keypad(QWidget* parent = nullptr);

    // The label of a key (object names as the window's: "Lbl_7", "Lbl_Soma" ...).
    KeyLabel* label(Key key) const { return labels_.at(key); }
    // Top of the row 7, 8, 9, ÷ inside the picture.
    static constexpr int kKeyRowOffset = 25;

signals:
    void keyClicked(calc::Key key);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::map<Key, KeyLabel*> labels_;
};

} // namespace calc
