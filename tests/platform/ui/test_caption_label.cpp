// A caption label gives exactly the sizes QLabel computes, for the first
// label with a text and for later ones that reuse them, and follows changes.

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/caption_label.h"

namespace {

struct Caption {
    const char* name;
    QString text;
    std::function<void(QLabel&)> set;
};

QFont bold(int pointSize = 0)
{
    QFont font = QApplication::font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

void expectSameSizes(const QLabel& qt, const QLabel& ours, const char* name)
{
    EXPECT_EQ(qt.sizeHint(), ours.sizeHint()) << name;
    EXPECT_EQ(qt.minimumSizeHint(), ours.minimumSizeHint()) << name;
}

TEST(CaptionLabel, SizesAreQtsOwnFirstAndWhenReused)
{
    const Caption cases[] = {
        {"plain", QStringLiteral("Valor em Dinheiro:"), [](QLabel&) {}},
        {"bold", QStringLiteral("PAGAMENTO EM DINHEIRO"), [](QLabel& l) { l.setFont(bold()); }},
        {"large bold", QStringLiteral("Dinheiro"), [](QLabel& l) { l.setFont(bold(16)); }},
        {"empty", QString(), [](QLabel&) {}},
        {"two lines", QStringLiteral("CAIXA FECHADO\n\nF5 - Abrir o Caixa"), [](QLabel&) {}},
        {"ampersand", QStringLiteral("Preço & Custo"), [](QLabel&) {}},
        {"margin and indent", QStringLiteral("Troco:"), [](QLabel& l) { l.setMargin(5), l.setIndent(7); }},
        {"framed", QStringLiteral("Troco:"), [](QLabel& l) { l.setFrameShape(QFrame::Box), l.setLineWidth(3); }},
        {"right", QStringLiteral("Troco:"), [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"padded", QStringLiteral("Troco:"), [](QLabel& l) { l.setContentsMargins(4, 2, 9, 1); }},
        {"wrapped", QStringLiteral("A partir do 2º mês, deseja continuar com os vencimentos no mesmo dia"),
         [](QLabel& l) { l.setWordWrap(true); }},
        {"rich", QStringLiteral("<b>Total</b> a pagar"), [](QLabel&) {}},
    };
    for (const Caption& c : cases) {
        QLabel qt(c.text);
        c.set(qt);
        for (int round = 0; round < 2; ++round) { // asking Qt, then reusing
            ui::CaptionLabel ours(c.text);
            c.set(ours);
            expectSameSizes(qt, ours, c.name);
        }
    }
}

TEST(CaptionLabel, FollowsTextAndFontChanges)
{
    ui::CaptionLabel ours(QStringLiteral("Recebido:"));
    const QSize before = ours.sizeHint();

    ours.setText(QStringLiteral("Recebido em dinheiro:"));
    QLabel qt(QStringLiteral("Recebido em dinheiro:"));
    expectSameSizes(qt, ours, "new text");
    EXPECT_GT(ours.sizeHint().width(), before.width());

    ours.setFont(bold(20));
    qt.setFont(bold(20));
    expectSameSizes(qt, ours, "new font");

    // The same text and font in another label: the sizes must not mix with
    // the first label's frame.
    ui::CaptionLabel framed(QStringLiteral("Recebido em dinheiro:"));
    framed.setFont(bold(20));
    framed.setFrameShape(QFrame::Panel);
    framed.setLineWidth(4);
    qt.setFrameShape(QFrame::Panel);
    qt.setLineWidth(4);
    expectSameSizes(qt, framed, "same text, framed");
}

} // namespace
