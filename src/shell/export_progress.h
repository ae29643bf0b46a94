#pragma once
// The progress window of a spreadsheet export. It is application-modal while
// the export runs: the export lets the window system process messages after
// each record, and nothing may move or change the dataset meanwhile. The
// operator cannot close it; it goes when the export ends.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace shell {

class ExportProgress : public QDialog {
    Q_OBJECT

public:
    ExportProgress(const QString& caption, int total, QWidget* parent = nullptr);
    ~ExportProgress() override;

    void setDone(int done);
    QProgressBar* bar() const { return bar_; }

    void reject() override {} // Esc does not end an export halfway

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

} // namespace shell
