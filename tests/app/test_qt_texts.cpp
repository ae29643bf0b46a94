// Qt's own texts read Portuguese in quiranova and Numerilo.

#include "platform/ui/qt_translations.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

TEST(QtTexts, StandardButtonsAndContextMenusArePortuguese)
{
    // This must come before the widgets, whose standard texts are looked up when they are created.
    ASSERT_TRUE(ui::loadQtTranslations()) << "Qt's pt_BR translations are not installed";
    EXPECT_TRUE(ui::loadQtTranslations()) << "a second call keeps the first";

    QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salvar"));

    QLineEdit edit;
    // The caller owns the menu that Qt creates here, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    // An action's text may carry its shortcut after the caption, so the test looks for the caption
    // within the joined texts.
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("&Copiar"))) << texts.join(u'|').toStdString();
}
