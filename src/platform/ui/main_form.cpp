#include "platform/ui/main_form.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <vector>

namespace ui {
namespace {
std::vector<MainForm*>& living()
{
    static std::vector<MainForm*> forms;
    return forms;
}
} // namespace

MainForm::MainForm(QWidget* parent) : QMainWindow(parent), keys_(new KeyPreview(this, [this] { focusNextChild(); }))
{
    keys_->setEnterMovesFocus(false);
    living().push_back(this);
}

MainForm::~MainForm()
{
    std::erase(living(), this);
}

MainForm* MainForm::instance()
{
    return living().empty() ? nullptr : living().back();
}

bool MainForm::queryClose()
{
    return closeGuard_ ? closeGuard_() : true;
}

void MainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        formShow();
}

void MainForm::closeEvent(QCloseEvent* event)
{
    if (!queryClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    formClose();
}

} // namespace ui
