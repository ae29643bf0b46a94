// Line-edit panels painted from the style's cache, and plain frames filled,
// look exactly as Fusion draws them, in every state that changes the look.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyleFactory>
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

} // namespace
