// Both e-mail windows fit a 1366x768 screen with every button and caption whole.

#include "mail_fixture.h"

#include "tools/unt_contaemail.h"
#include "tools/unt_email_massa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

namespace {

class MailWindowSizes : public MailWindowTest {
protected:
    void checkFits(QWidget& window)
    {
        window.show();
        // Pending show and layout events have to run before any size is read.
        QApplication::processEvents();
        // 32 pixels of the height are set aside, which leaves 1366x736 for the window.
        const QSize room(1366, 768 - 32);
        // Takes the larger value per axis: a minimum of 800x300 and a hint of 700x400 give
        // 800x400.
        const QSize smallest = window.minimumSize().expandedTo(window.minimumSizeHint());
        EXPECT_LE(smallest.width(), room.width());
        EXPECT_LE(smallest.height(), room.height());
        // The smallest size is the tightest case for the children, so the checks below are made
        // there and not at the size the window opens with.
        window.resize(smallest.boundedTo(room));
        QApplication::processEvents();
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(&window))
                continue;
            // A button's own position is relative to its parent panel; mapTo turns it into window
            // coordinates.
            const QRect at(button->mapTo(&window, QPoint(0, 0)), button->size());
            EXPECT_TRUE(window.rect().contains(at)) << button->text().toStdString();
            // One pixel of slack: a hint of 81 passes on a button 80 wide, 82 does not.
            if (!button->text().isEmpty())
                EXPECT_LE(button->sizeHint().width(), button->width() + 1) << button->text().toStdString();
        }
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&window) || label->text().isEmpty())
                continue;
            // Wrapped text is limited by height at the given width, a single line by its width
            // alone.
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->contentsRect().width()), label->height())
                    << label->text().toStdString();
            else
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                    << label->text().toStdString();
        }
    }
};

TEST_F(MailWindowSizes, AccountWindow)
{
    TForm_Contaemail window;
    checkFits(window);
}

TEST_F(MailWindowSizes, MassMailWindow)
{
    TForm_email_massa window;
    checkFits(window);
}

} // namespace
