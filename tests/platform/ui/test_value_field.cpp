// A value field stands where a read-only line edit stood: the same sizes for
// the layouts and the same pixels for the operator, in each alignment.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "platform/ui/quiet_updates.h"
#include "platform/ui/value_field.h"

namespace {

// Dresses a ui::ValueField and a read-only QLineEdit from the same table row, then compares their
// size hints and grabbed images for exact equality. One template function sets up both classes, so
// a difference can only come from the widgets themselves. A second test takes one field through
// two texts and a clear, checking both what text() returns and that the picture changes.
struct FieldLook {
    const char* name;
    QString text;
    Qt::Alignment alignment;
    int pointSize; // 0: the application's
};

template <typename Field>
void dressField(Field& field, const FieldLook& look)
{
    // Starting from the application's font lets a pointSize of 0 keep the default size; only a
    // positive one replaces it.
    QFont font = QApplication::font();
    if (look.pointSize > 0)
        font.setPointSize(look.pointSize);
    field.setFont(ui::figuresOnly(font));
    field.setAlignment(look.alignment);
    field.setText(look.text);
}

TEST(ValueField, LooksAndSizesAsAReadOnlyLineEdit)
{
    const FieldLook looks[] = {
        {"sub-total", QStringLiteral("1.234,56"), Qt::AlignLeft, 0},
        {"right, large", QStringLiteral("13,00"), Qt::AlignRight, 14},
        {"negative", QStringLiteral("-0,50"), Qt::AlignRight, 0},
        {"empty", QString(), Qt::AlignLeft, 0},
        {"centred", QStringLiteral("7,00"), Qt::AlignHCenter, 10},
        {"wider than the field", QStringLiteral("1.234.567.890.123.456.789.012,00"), Qt::AlignRight, 14},
    };
    for (const FieldLook& look : looks) {
        QLineEdit edit;
        edit.setReadOnly(true);
        dressField(edit, look);
        ui::ValueField field;
        dressField(field, look);
        EXPECT_EQ(field.sizeHint(), edit.sizeHint()) << look.name;
        EXPECT_EQ(field.minimumSizeHint(), edit.minimumSizeHint()) << look.name;
        // Both widgets get one size, 6 pixels taller than the line edit's hint, so the vertical
        // placement of the text is compared as well.
        const QSize size(260, edit.sizeHint().height() + 6);
        edit.resize(size);
        field.resize(size);
        EXPECT_EQ(field.grab().toImage(), edit.grab().toImage()) << look.name;
    }
}

TEST(ValueField, ShowsEachNewTextAndKeepsItForReading)
{
    ui::ValueField field;
    field.resize(200, 30);
    field.setText(QStringLiteral("10,00"));
    const QImage ten = field.grab().toImage();
    field.setText(QStringLiteral("20,00"));
    EXPECT_EQ(field.text(), QStringLiteral("20,00"));
    // text() alone would also pass if the field went on painting the old figure, so the pictures
    // must differ too.
    EXPECT_NE(field.grab().toImage(), ten);
    field.clear();
    EXPECT_TRUE(field.text().isEmpty());
}

} // namespace
