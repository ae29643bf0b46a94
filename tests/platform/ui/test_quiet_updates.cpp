// Fields laid out without shaping show codes and amounts pixel for pixel as
// shaped ones do, in the programs' fonts, and still take their font from the window.

#include <QImage>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/fonts.h"
#include "platform/ui/quiet_updates.h"

namespace {

TEST(FiguresOnly, CodesAndAmountsLookTheSameInTheProgramsFonts)
{
    const QString texts[] = {
        QStringLiteral("0,00"),          QStringLiteral("1.234.567,89"), QStringLiteral("-10,50"),
        QStringLiteral("7891234567890"), QStringLiteral("12,5"),         QStringLiteral("1.111,11"),
        QStringLiteral("47,10"),         QStringLiteral("999.999,99"),
    };
    for (const QString& family : {ui::sansFamily(), ui::fixedFamily(), ui::serifFamily()}) {
        for (const int points : {8, 10, 14, 28}) {
            QWidget window;
            window.setFont(QFont(family, points));
            QLineEdit shaped(&window);
            QLineEdit figures(&window);
            ui::figuresOnly(&figures);
            for (QLineEdit* e : {&shaped, &figures})
                e->resize(360, 60);
            EXPECT_EQ(figures.font().family(), shaped.font().family());
            EXPECT_EQ(figures.font().pointSize(), points);
            for (const QString& text : texts) {
                shaped.setText(text);
                figures.setText(text);
                EXPECT_EQ(figures.grab().toImage(), shaped.grab().toImage())
                    << family.toStdString() << " " << points << " " << text.toStdString();
            }
        }
    }
}

TEST(FiguresOnly, FollowsTheWindowsFontWhenItChanges)
{
    QWidget window;
    window.setFont(QFont(ui::sansFamily(), 9));
    QLineEdit figures(&window);
    ui::figuresOnly(&figures);
    window.setFont(QFont(ui::fixedFamily(), 16));
    EXPECT_EQ(figures.font().family(), ui::fixedFamily());
    EXPECT_EQ(figures.font().pointSize(), 16);
    EXPECT_TRUE(figures.font().styleStrategy() & QFont::PreferNoShaping);
}

} // namespace
