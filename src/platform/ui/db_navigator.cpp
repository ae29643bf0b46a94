#include "platform/ui/db_navigator.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "platform/ui/data_source.h"
#include "platform/ui/dialogs.h"

namespace ui {
namespace {

struct ButtonLook {
    DBNavigator::Button which;
    const char* glyph;
    const char* hint;
};

const ButtonLook kButtons[] = {
    {DBNavigator::First, "|◀", "Primeiro"}, {DBNavigator::Prior, "◀", "Anterior"},
    {DBNavigator::Next, "▶", "Próximo"},    {DBNavigator::Last, "▶|", "Último"},
    {DBNavigator::Insert, "+", "Incluir"},  {DBNavigator::Delete, "−", "Excluir"},
    {DBNavigator::Edit, "▲", "Alterar"},    {DBNavigator::Post, "✓", "Gravar"},
    {DBNavigator::Cancel, "✗", "Cancelar"}, {DBNavigator::Refresh, "↻", "Atualizar"},
};

} // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ButtonLook& look : kButtons) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(look.glyph));
        b->setToolTip(QString::fromUtf8(look.hint));
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        buttons_[look.which] = b;
        const Button which = look.which;
        connect(b, &QToolButton::clicked, this, [this, which] { clickButton(which); });
    }
    setVisibleButtons({First, Prior, Next, Last});
    updateButtons();
}

DBNavigator::DBNavigator(DataSource* source, QWidget* parent) : DBNavigator(parent)
{
    setDataSource(source);
}

void DBNavigator::setDataSource(DataSource* source)
{
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        connections_ << connect(source, &DataSource::recordChanged, this, &DBNavigator::updateButtons)
                     << connect(source, &DataSource::dataSetChanged, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::setVisibleButtons(const QList<Button>& visible)
{
    for (auto& [which, b] : buttons_)
        b->setVisible(visible.contains(which));
}

QToolButton* DBNavigator::button(Button which) const
{
    return buttons_.at(which);
}

void DBNavigator::clickButton(Button which)
{
    db::ClientDataSet* ds = source_ ? source_->dataSet() : nullptr;
    if (!ds || !ds->isActive() || !buttons_.at(which)->isEnabled())
        return;
    switch (which) {
    case First:
        ds->first();
        break;
    case Prior:
        ds->prior();
        break;
    case Next:
        ds->next();
        break;
    case Last:
        ds->last();
        break;
    case Insert:
        ds->insert();
        break;
    case Delete:
        if (!confirm(QStringLiteral("Excluir o registro?")))
            return;
        ds->deleteRecord();
        break;
    case Edit:
        ds->edit();
        break;
    case Post:
        ds->post();
        break;
    case Cancel:
        ds->cancel();
        break;
    case Refresh:
        ds->refresh();
        break;
    }
    updateButtons();
    emit clicked(which);
}

void DBNavigator::updateButtons()
{
    db::ClientDataSet* ds = source_ ? source_->dataSet() : nullptr;
    const bool active = ds && ds->isActive();
    const db::DataSetState state = active ? ds->state() : db::DataSetState::Inactive;
    const bool editing = state == db::DataSetState::Edit || state == db::DataSetState::Insert;
    const int rec = active ? ds->recNo() : -1;
    const bool canBack = active && !ds->isEmpty() && rec > 1;
    const bool canForward = active && !ds->isEmpty() && (rec < ds->rowCount() || ds->canFetchMore());
    const bool writable = active && !ds->isReadOnly();
    buttons_[First]->setEnabled(canBack);
    buttons_[Prior]->setEnabled(canBack);
    buttons_[Next]->setEnabled(canForward);
    buttons_[Last]->setEnabled(canForward);
    buttons_[Insert]->setEnabled(writable && !editing);
    buttons_[Delete]->setEnabled(writable && !editing && !ds->isEmpty());
    buttons_[Edit]->setEnabled(writable && !editing && !ds->isEmpty());
    buttons_[Post]->setEnabled(editing);
    buttons_[Cancel]->setEnabled(editing);
    buttons_[Refresh]->setEnabled(active && !editing);
}

} // namespace ui
