#pragma once
// Base of every window of the programs: a dialog with a caption, a Tag, key
// preview (key map and Enter-to-next-field), a close guard and centring on the
// main window. Show it through ui::showModal(form) (ui/dialogs.h).
//
//   class TForm_banco : public ui::Form {
//       TForm_banco() { setCaption("QUIRANOVA"); keys().map(Qt::Key_F2, [this]{ close(); }); }
//   protected:
//       void formShow() override { ... }          // each time it is shown
//       bool queryClose() override { ... }        // false keeps it open
//   };

#include <QDialog>
#include <functional>

#include "platform/ui/key_preview.h"

namespace ui {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Free for the window's own use (the original's form Tag); 0 at creation.
    int Tag = 0;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    KeyPreview& keys() { return *keys_; }

    // Centred on the main window (else on its parent, else on the screen)
    // each time it is shown; on by default.
    void setCentredOnMainWindow(bool on) { centred_ = on; }
    void centreOnMainWindow();
    // Moves the window up or left as far as needed to lie wholly on its screen.
    void keepOnScreen();
    static constexpr int kTitleBarAllowance = 32;

    // Close guard as a callback, for windows that are not subclasses; a
    // subclass overrides queryClose() instead.
    void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }

    // Closes with result r unless the close guard refuses.
    void done(int r) override;

protected:
    virtual void formShow() {}
    virtual bool queryClose();
    virtual void formClose() {}

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    KeyPreview* keys_;
    std::function<bool()> closeGuard_;
    bool centred_ = true;
};

} // namespace ui
