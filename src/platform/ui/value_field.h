#pragma once
// A value the window shows in a line edit's frame for the operator to read,
// never to type in: a total, a sub-total. Setting it keeps the text and
// repaints; a read-only QLineEdit lays the text out again, moves its cursor
// and tells the input method and accessibility on every change, and the
// selling screens change their totals on every scan.

#include <QString>
#include <QWidget>

class QStyleOptionFrame;

namespace ui {

class ValueField : public QWidget {
public:
    explicit ValueField(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void clear() { setText(QString()); }

    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    // As a line edit in the same font and style sizes itself.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initStyleOption(QStyleOptionFrame* option) const;

    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace ui
