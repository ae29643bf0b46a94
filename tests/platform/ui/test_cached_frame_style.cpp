// Line-edit panels painted from the style's cache, and plain frames filled,
// look exactly as Fusion draws them, in every state that changes the look.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ui/cached_frame_style.h"

namespace {

struct Look {
    const char* name;
    QSize size;
    std::function<void(QLineEdit&)> set;
    bool focused = false;
};

// Field on a window, so the frame's soft corners fall on the window's background.
class FramedField {
public:
    explicit FramedField(const Look& look)
    {
        window_.resize(look.size + QSize(20, 20));
        field_ = new QLineEdit(QStringLiteral("123,45"), &window_);
        field_->setGeometry(QRect(QPoint(10, 10), look.size));
        look.set(*field_);
        window_.show();
        // The focused case needs an active window, which gives the field its
        // focus; the others take it away.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        if (look.focused)
            field_->setFocus();
        else
            field_->clearFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return field_->hasFocus() == look.focused; })) << look.name;
    }

    QImage paintedWith(QStyle* style)
    {
        field_->setStyle(style);
        return window_.grab().toImage();
    }

private:
    QWidget window_;
    QLineEdit* field_ = nullptr;
};

class CachedFrameStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A steady caret: the focused field shows it in every picture.
        flashTime_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    }
    void TearDown() override { QApplication::setCursorFlashTime(flashTime_); }

    std::unique_ptr<QStyle> fusion_{QStyleFactory::create(QStringLiteral("fusion"))};
    std::unique_ptr<ui::CachedFrameStyle> cached_ =
        std::make_unique<ui::CachedFrameStyle>(QStyleFactory::create(QStringLiteral("fusion")));

private:
    int flashTime_ = 0;
};

TEST_F(CachedFrameStyleTest, PaintsTheSamePixelsAsFusionInEveryState)
{
    const auto plain = [](QLineEdit&) {};
    const auto otherBase = [](QLineEdit& e) {
        QPalette palette = e.palette();
        palette.setColor(QPalette::Base, QColor(0xff, 0xff, 0x80));
        palette.setColor(QPalette::Highlight, QColor(0xc0, 0x20, 0x20));
        e.setPalette(palette);
    };
    const QSize small(120, 24);
    const QSize large(728, 40);
    // Same sizes over and over: a picture of one state must never serve another.
    const Look looks[] = {
        {"enabled", small, plain},
        {"disabled", small, [](QLineEdit& e) { e.setEnabled(false); }},
        {"read-only", small, [](QLineEdit& e) { e.setReadOnly(true); }},
        {"focused", small, plain, true},
        {"other base colour", small, otherBase},
        {"other base colour, focused", small, otherBase, true},
        {"large", large, plain},
        {"large, focused", large, plain, true},
        {"large, disabled", large, [](QLineEdit& e) { e.setEnabled(false); }},
    };
    for (const Look& look : looks) {
        FramedField field(look);
        const QImage expected = field.paintedWith(fusion_.get());
        const int drawnBefore = cached_->picturesDrawn();
        const QImage first = field.paintedWith(cached_.get());
        const QImage again = field.paintedWith(cached_.get());
        EXPECT_TRUE(first == expected) << look.name;
        EXPECT_TRUE(again == expected) << look.name;
        // At most one picture per look: the second paint comes from the cache.
        EXPECT_LE(cached_->picturesDrawn() - drawnBefore, 1) << look.name;
    }
}

TEST_F(CachedFrameStyleTest, FieldsOfOneLookShareOnePicture)
{
    const Look look{"enabled", QSize(333, 27), [](QLineEdit&) {}};
    FramedField first(look);
    FramedField second(look);
    const int drawnBefore = cached_->picturesDrawn();
    EXPECT_TRUE(first.paintedWith(cached_.get()) == first.paintedWith(fusion_.get()));
    EXPECT_TRUE(second.paintedWith(cached_.get()) == second.paintedWith(fusion_.get()));
    EXPECT_EQ(cached_->picturesDrawn() - drawnBefore, 1);
}

// Plain frames (a grid's, a styled panel's) filled side by side give the
// pixels Fusion strokes, at any size and in any window colour.
TEST_F(CachedFrameStyleTest, PlainFramesAsFusionStrokesThem)
{
    struct Case {
        const char* name;
        QSize size;
        QColor window; // invalid: the style's own
        bool enabled = true;
    };
    const Case cases[] = {
        {"grid", {836, 392}, {}},
        {"small", {9, 9}, {}},
        {"one row", {40, 2}, {}},
        {"dark window", {300, 120}, QColor(0x0b, 0x25, 0x45)},
        {"disabled", {300, 120}, {}, false},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(c.size + QSize(20, 20));
        auto* grid = new QTableView(&window);
        grid->setGeometry(QRect(QPoint(10, 10), c.size));
        if (c.window.isValid()) {
            QPalette palette = grid->palette();
            palette.setColor(QPalette::Window, c.window);
            grid->setPalette(palette);
        }
        grid->setEnabled(c.enabled);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << c.name;
        grid->setStyle(fusion_.get());
        const QImage expected = window.grab().toImage();
        grid->setStyle(cached_.get());
        EXPECT_TRUE(window.grab().toImage() == expected) << c.name;
        EXPECT_TRUE(window.grab().toImage() == expected) << c.name << ", again";
    }
}

// Tall scroll bars, painted band by band, give Fusion's pixels wherever
// the handle stands and whatever the bar's length.
TEST_F(CachedFrameStyleTest, ScrollBarsAsFusionPaintsThem)
{
    struct Case {
        const char* name;
        Qt::Orientation orientation;
        QSize size;
        int maximum, value;
        bool enabled = true;
    };
    const Case cases[] = {
        {"grid's, at the top", Qt::Vertical, {17, 517}, 30, 0},
        {"grid's, half way", Qt::Vertical, {17, 517}, 30, 15},
        {"grid's, at the end", Qt::Vertical, {17, 517}, 30, 30},
        {"long list, handle at its shortest", Qt::Vertical, {17, 700}, 100000, 54321},
        {"band and a row", Qt::Vertical, {15, 97}, 5, 3},
        {"short", Qt::Vertical, {17, 90}, 10, 5},
        {"disabled", Qt::Vertical, {17, 300}, 30, 10, false},
        {"horizontal", Qt::Horizontal, {600, 17}, 40, 20},
    };
    for (const Case& c : cases) {
        QScrollBar bar(c.orientation);
        bar.resize(c.size);
        bar.setRange(0, c.maximum);
        bar.setPageStep(20);
        bar.setValue(c.value);
        bar.setEnabled(c.enabled);
        bar.setStyle(fusion_.get());
        const QImage expected = bar.grab().toImage();
        bar.setStyle(cached_.get());
        EXPECT_TRUE(bar.grab().toImage() == expected) << c.name;
    }
}

// The handle hovered or pressed, an arrow pressed: the groove's picture
// of one state never serves another.
TEST_F(CachedFrameStyleTest, ScrollBarStatesAsFusionPaintsThem)
{
    QScrollBar bar(Qt::Vertical);
    bar.resize(17, 400);
    struct State {
        const char* name;
        QStyle::State state;
        QStyle::SubControls active;
        bool enabled = true;
    };
    const State states[] = {
        {"plain", {}, QStyle::SC_None},
        {"handle hovered", QStyle::State_MouseOver, QStyle::SC_ScrollBarSlider},
        {"handle pressed", QStyle::State_Sunken, QStyle::SC_ScrollBarSlider},
        {"arrow pressed", QStyle::State_Sunken, QStyle::SC_ScrollBarAddLine},
        {"disabled", {}, QStyle::SC_None, false},
        {"plain again", {}, QStyle::SC_None},
    };
    for (const State& s : states) {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 50;
        option.pageStep = 20;
        option.sliderPosition = option.sliderValue = 20;
        option.subControls = QStyle::SC_All;
        option.state |= s.state;
        option.activeSubControls = s.active;
        if (!s.enabled) {
            option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        const auto painted = [&](const QStyle& style) {
            QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
            return image;
        };
        EXPECT_TRUE(painted(*cached_) == painted(*fusion_)) << s.name;
    }
}

} // namespace
