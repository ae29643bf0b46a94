#include "purchasing/grade_spread.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "purchasing/entry_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace purchasing {

namespace {

GradeSpreader& current()
{
    static GradeSpreader spreader;
    return spreader;
}

std::map<int, double> builtIn(const std::vector<GradeRow>& rows, double quantity)
{
    ui::Form form;
    form.setCaption(QStringLiteral("GRADE"));
    auto* table = new QTableWidget(int(rows.size()), 2, &form);
    table->setHorizontalHeaderLabels({QStringLiteral("DESCRIÇÃO"), QStringLiteral("QUANT")});
    table->setColumnWidth(0, 378);
    for (int i = 0; i < int(rows.size()); ++i) {
        auto* name = new QTableWidgetItem(rows[size_t(i)].description);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        table->setItem(i, 0, name);
        table->setItem(i, 1, new QTableWidgetItem(QStringLiteral("0")));
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), &form);
    QObject::connect(ok, &QPushButton::clicked, &form, [&form] { form.accept(); });
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(new QLabel(QStringLiteral("QUANTIDADE: ") + plainNumber(quantity), &form));
    layout->addWidget(table);
    layout->addWidget(ok);
    form.resize(520, 360);
    std::map<int, double> spread;
    if (ui::showModal(&form) != QDialog::Accepted) return spread;
    for (int i = 0; i < int(rows.size()); ++i) {
        const double q = readNumber(table->item(i, 1)->text());
        if (q > 0) spread[rows[size_t(i)].key] = q;
    }
    return spread;
}

}  // namespace

void setGradeSpreader(GradeSpreader spreader) { current() = std::move(spreader); }

std::map<int, double> spreadGrade(const std::vector<GradeRow>& rows, double quantity)
{
    return current() ? current()(rows, quantity) : builtIn(rows, quantity);
}

}  // namespace purchasing
