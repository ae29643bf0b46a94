#pragma once
// Hourglass while a long step runs; restored when the guard goes out of scope
// (also when an exception passes). Guards nest.

namespace ui {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Ends the hourglass before the guard's scope ends.
    void release();

private:
    bool active_ = false;
};

} // namespace ui
