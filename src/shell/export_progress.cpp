/*
 * A modal dialog whose bar the export moves forward through setDone, built so that the operator
 * has no way to dismiss it.
 */
#include "shell/export_progress.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

ExportProgress::ExportProgress(const QString& caption, int total, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Panel_exporta"));
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    // This only removes the title-bar button; closeEvent and the empty reject deal with the other
    // ways of closing.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    label_ = new QLabel(QStringLiteral("Exportando..."), this);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("G_BARRA"));
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty export still gets a
    // maximum of 1.
    bar_->setRange(0, std::max(1, total));
    bar_->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(new QLabel(QStringLiteral("Exportação de Dados para o Excel"), this));
    layout->addWidget(bar_);
    setMinimumWidth(360);
}

ExportProgress::~ExportProgress() = default;

void ExportProgress::setDone(int done)
{
    bar_->setValue(done);
}

// This refuses close() from code too; the owner has to hide or destroy the dialog.
void ExportProgress::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace shell
