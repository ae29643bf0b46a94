#pragma once
// Base of the programs' main windows: the same key preview as ui::Form (Enter
// does not move the focus here unless switched on), a Tag, a caption and a
// close guard. The newest living MainForm is what ui::Form centres on.

#include <QMainWindow>
#include <functional>

#include "platform/ui/key_preview.h"

namespace ui {

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);
    ~MainForm() override;

    static MainForm* instance();

    int Tag = 0;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    KeyPreview& keys() { return *keys_; }

    void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }

protected:
    virtual void formShow() {}
    virtual bool queryClose();
    virtual void formClose() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    KeyPreview* keys_;
    std::function<bool()> closeGuard_;
};

} // namespace ui
