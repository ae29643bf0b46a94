#pragma once
// TFPrgrs: the small progress window of the exports, shown without being modal.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace viewer {

class TFPrgrs : public QDialog {
    Q_OBJECT
public:
    explicit TFPrgrs(QWidget* parent = nullptr);

    QLabel* Accion;
    QProgressBar* PB;
};

} // namespace viewer
