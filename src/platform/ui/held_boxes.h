#pragma once
// Widgets held at the sizes their layout gave them. Qt lays the whole window
// out again after any change of text or font in a widget whose size is not
// fixed; a held widget repaints alone. release() gives the widgets back their
// own limits, before a change that should lay them out anew.

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <initializer_list>
#include <vector>

namespace ui {

class HeldBoxes {
public:
    // Lays out what is pending inside `area` (a widget of fixed size), then
    // holds each widget at its size there. Holding again releases first.
    void hold(QWidget* area, std::initializer_list<QWidget*> widgets);
    void release();
    bool held() const { return !kept_.empty(); }

private:
    struct Kept {
        QPointer<QWidget> widget;
        QSize minimum, maximum;
    };
    std::vector<Kept> kept_;
};

} // namespace ui
