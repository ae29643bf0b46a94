/*
 * Brings a stored sale back into the shared datasets and onto the counter. carregarDados replaces
 * master and items and tells whether the sale exists; carregarNoBalcao then fills the widgets from
 * those datasets and sets the session's flags by the stored status. fetchTag names the pick
 * channel for each screen.
 */
#include "sales/presale_fetch.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "sales/sale_lookup_sql.h"
#include "sales/sale_rules.h"
#include "sales/sale_sql.h"
#include "sales/unt_vendar.h"
#include "shell/session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace sales::presale {

shell::pick::Tag fetchTag(bool pontoDeVenda)
{
    // The tags differ so that each screen can listen for its own picks.
    return shell::pick::Tag{pontoDeVenda ? QStringLiteral("PREVENDA_PDV") : QStringLiteral("PREVENDA_BALCAO"), {}};
}

bool carregarDados(qint64 autocodVen)
{
    auto& mestre = *DM->CDS_VENDASMESTRE;
    auto& itens = *DM->CDS_VENDASR;
    // A sale being built is replaced without a question.
    if (mestre.isActive()) {
        // A row still being edited is cancelled first; cancelUpdates then drops the posted changes
        // that were never applied.
        if (mestre.state() == db::DataSetState::Insert || mestre.state() == db::DataSetState::Edit)
            mestre.cancel();
        mestre.cancelUpdates();
    }
    // Closed before the statement and its parameter change, so open() fetches the new sale.
    mestre.close();
    mestre.setCommandText(sales::lookup::saleMaster());
    mestre.setParam(QStringLiteral("AUTOCOD_VEN"), autocodVen);
    mestre.open();
    itens.close();
    itens.setCommandText(sales::sql::saleItems());
    itens.setParam(QStringLiteral("COD_VD"), autocodVen);
    itens.open();
    // The items are already open by now, so they are closed again when the master has no row.
    if (mestre.isEmpty()) {
        itens.close();
        return false;
    }
    return true;
}

void carregarNoBalcao(TForm_vendaR& f, qint64 autocodVen)
{
    // An unknown number returns before any widget or session value is touched.
    if (!carregarDados(autocodVen))
        return;
    auto& mestre = *DM->CDS_VENDASMESTRE;
    auto& itens = *DM->CDS_VENDASR;
    auto m = [&mestre](const char* name) { return mestre.fieldByName(QString::fromLatin1(name)); };
    const auto dinheiro = [](double v) { return base::Currency::fromDouble(v).format(); };
    f.mostrarTotal(base::Currency::fromDouble(m("VLR_TOTAL_VEN")->asFloat()));
    f.ED_DESC->setText(base::floatToStr(m("IND_DESC_VEN")->asFloat()));
    f.C_DESCONTO->setText(dinheiro(m("VLR_DES_VEN")->asFloat()));
    f.E_COD_VENDA->setText(m("AUTOCOD_VEN")->asString());
    f.ED_APOIOPAGARCOM->hide();
    const QString tipo = m("TIPO_VEN")->asString();
    // Not for a products sale: the counter skips its stock checks for any kind set.
    if (tipo.compare(QLatin1String("PRODUTOS"), Qt::CaseInsensitive) != 0)
        shell::session().tipo_venda = tipo;
    f.setCaption(QStringLiteral("QUIRANOVA - PRÉ-VENDA Nº ") + m("AUTOCOD_VEN")->asString() + QStringLiteral("  EM ")
                 + base::shortDate(m("DATA_VEN")->asDate()));
    // A sale without items has them closed and shows a subtotal of 0.
    if (itens.isEmpty()) {
        itens.close();
        f.mostrarSubtotal(base::Currency());
    } else {
        f.mostrarSubtotal(f.subtotal());
    }
    // Any status other than PRE-VENDA is treated as concluded, and confirming and the combo box
    // are locked.
    if (m("STATUS_VEN")->asString() != QLatin1String("PRE-VENDA")) {
        shell::session().venda_concluida = 1;
        f.Btn_confirmar->setEnabled(false);
        f.ComboBox1->setEnabled(false);
    } else {
        // Both controls are enabled again because an earlier concluded sale may have locked them.
        shell::session().venda_concluida = 0;
        f.Btn_confirmar->setEnabled(true);
        f.ComboBox1->setEnabled(true);
        // Chosen by position, so reordering ComboBox1's entries would change what is selected
        // here.
        f.ComboBox1->setCurrentIndex(7);
    }
    f.Panel_caixalivre->hide();
}

} // namespace sales::presale
