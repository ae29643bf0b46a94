#pragma once
// Up and down arrows without a value of their own beside a field: each click
// (or wheel step) is told, the field decides what it means.
//
//   auto* arrows = new ui::StepArrows(parent, [this](bool up) { anoClick(up); });

#include <QAbstractSpinBox>

#include <functional>

namespace ui {

class StepArrows : public QAbstractSpinBox {
public:
    StepArrows(QWidget* parent, std::function<void(bool up)> clicked);
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    std::function<void(bool)> clicked_;
};

} // namespace ui
