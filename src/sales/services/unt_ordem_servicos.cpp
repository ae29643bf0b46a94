// The order's services: lookup in the catalogue, the technician, inclusion
// and removal.

#include "sales/services/unt_ordem.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/dialogs.h"
#include "sales/sale_rules.h"
#include "sales/services/order_store.h"
#include "sales/services/service_commission.h"
#include "sales/services/service_lookup.h"
#include "sales/services/unt_servico.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using base::Currency;
using namespace sales::services;

// The technician, cod_tecnico and the discount field IDDESC_SERV keep their values, so the next
// service can be entered for the same technician without choosing again.
void TForm_ordem::limparEntradaServico()
{
    E_CODSERV->clear();
    E_DESCSERV->clear();
    E_QUTSERV->clear();
    CURR_PRECOSERV->setValue(0);
}

// The qualified name is required: this method has the same name as the lookup function and would
// hide it. A disabled code field blocks the lookup.
void TForm_ordem::pesquisarServico()
{
    if (E_CODSERV->isEnabled())
        sales::services::pesquisarServico(this, TForm_Servico::kServicoOrdem);
}

// Fills description and price from the catalogue. An empty code leaves at once, without a query or
// a warning, so the user can pass through the field.
void TForm_ordem::E_CODSERVExit()
{
    const QString codigo = E_CODSERV->text().trimmed();
    if (codigo.isEmpty())
        return;
    try {
        const auto servico = findService(DM->CONEX, codigo);
        if (!servico) {
            shell::warn(QStringLiteral("Serviço não existente!"));
            E_CODSERV->setFocus();
            return;
        }
        E_DESCSERV->setText(servico->descricao);
        CURR_PRECOSERV->setValue(servico->valor);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Turns the chosen name into the code and commission rate that Button1Click puts in the service
// line.
void TForm_ordem::ComboBox1Change()
{
    // Cleared before the query, so a name with no match or a failed query cannot leave the
    // previous technician's code behind. Button1Click then refuses the line.
    cod_tecnico.clear();
    comissao_tecnico.clear();
    try {
        db::SqlQuery q(DM->CONEX,
                       QStringLiteral("SELECT AUTOCOD_TEC, COMISSAO_TEC FROM TECNICOS WHERE NOME_TEC = :NOME_TEC"));
        q.setString(QStringLiteral("NOME_TEC"), ComboBox1->currentText());
        q.open();
        if (!q.eof()) {
            cod_tecnico = q.field(QStringLiteral("AUTOCOD_TEC")).asString();
            comissao_tecnico = q.field(QStringLiteral("COMISSAO_TEC")).asString();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    E_CODSERV->setFocus();
}

// Runs the checks one by one, each with its own message and focus, and touches the dataset after
// they have all passed. The new row goes into CDS_SERVICO; nothing in this method calls the store.
void TForm_ordem::Button1Click()
{
    // The code is tested apart from the combo's index below, because a name can be selected while
    // ComboBox1Change found no row for it.
    if (cod_tecnico.isEmpty() || cod_tecnico == QLatin1String("0")) {
        shell::warn(QStringLiteral("Favor, informer quem é o EXECUTOR desses Serviços"));
        ComboBox1->setFocus();
        return;
    }
    const double quant = base::parseAmount(E_QUTSERV->text());
    if (E_QUTSERV->text().trimmed().isEmpty() || quant <= 0) {
        shell::warn(QStringLiteral("Favor informe a Quantidade!"));
        E_QUTSERV->setFocus();
        return;
    }
    if (E_CODSERV->text().trimmed().isEmpty() || E_DESCSERV->text().isEmpty()) {
        shell::warn(QStringLiteral("Favor informe o Código do Serviço!"));
        E_CODSERV->setFocus();
        return;
    }
    if (ComboBox1->currentIndex() < 0) {
        shell::warn(QStringLiteral("Será necessário informar qual o Técnico que executou o Serviço!"));
        ComboBox1->setFocus();
        return;
    }
    // The concluded state alone is enough to refuse an inclusion, while ExcluirServico1Click also
    // asks for vendaPaga_.
    if (CMB_CONCLUIDO->currentText() == kConcluida) {
        shell::warn(QStringLiteral("Esta Ordem de Serviço já foi Paga. Não será possível incluir algo!"));
        BTN_NOVO->setFocus();
        return;
    }
    try {
        // The price becomes Currency first, so the total is computed from the same value that is
        // stored in VALOR.
        const Currency preco = Currency::fromDouble(CURR_PRECOSERV->value());
        const Currency total = sales::lineTotal(quant, preco);
        const double indice = base::parseAmount(comissao_tecnico);
        const double desconto = base::parseAmount(IDDESC_SERV->text());
        db::ClientDataSet& ds = *CDS_SERVICO;
        ds.append();
        const auto set = [&ds](const char* name) { return ds.fieldByName(QString::fromLatin1(name)); };
        set("N_ORDSV")->setAsInteger(DBEdit1->text().trimmed().toLongLong());
        set("COD_TEC")->setAsInteger(cod_tecnico.toLongLong());
        set("COD_SERV")->setAsInteger(E_CODSERV->text().trimmed().toLongLong());
        set("QUT_SERV")->setAsFloat(quant);
        set("VALOR")->setAsFloat(preco.toDouble());
        set("DESC_SERV")->setAsString(E_DESCSERV->text());
        set("NOME_TEC")->setAsString(ComboBox1->currentText());
        set("INDICE_COMISS")->setAsCurrency(Currency::fromDouble(indice));
        set("DESC_COMISS")->setAsCurrency(Currency::fromDouble(desconto));
        set("TOTAL_SERV")->setAsFloat(total.toDouble());
        set("COMISSAO_SERV")->setAsFloat(technicianCommission(total.toDouble(), desconto, indice));
        set("COD_VD")->setAsInteger(E_COD_VENDA->text().trimmed().toLongLong());
        // The row must be posted before the totals are refreshed and before the entry fields, from
        // which it was filled, are cleared.
        ds.post();
        editar();
        // Shows a zero where the discount was left blank. The row already has its discount, parsed
        // further up.
        if (IDDESC_SERV->text().trimmed().isEmpty())
            IDDESC_SERV->setText(QStringLiteral("0"));
        atualizarTotaisServicos();
        limparEntradaServico();
        E_CODSERV->setFocus();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Removes the current line. A line with a positive AUTOCOD goes through the store first, and the
// row leaves the dataset after that succeeds.
void TForm_ordem::ExcluirServico1Click()
{
    db::ClientDataSet& ds = *CDS_SERVICO;
    if (!ds.isActive() || ds.isEmpty())
        return;
    if (ui::message(QStringLiteral("DESEJA EXCLUIR ESSE SERVIÇO?"), QStringLiteral("SERVIÇO"), ui::Icon::Warning,
                    ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes) {
        shell::tell(QStringLiteral("Exclusão CANCELADA!"));
        return;
    }
    if (CMB_CONCLUIDO->currentText() == kConcluida && vendaPaga_) {
        shell::warn(QStringLiteral("Esta Ordem de Serviço já foi Paga. Não será possível excluir o Serviço!"));
        return;
    }
    // Read before deleteRecord, since the dataset no longer stands on this row afterwards and the
    // monitoring text still needs its code and description.
    const qint64 autocod = ds.fieldByName(QStringLiteral("AUTOCOD"))->asInt64();
    const QString codigo = ds.fieldByName(QStringLiteral("COD_SERV"))->asString();
    const QString descricao = ds.fieldByName(QStringLiteral("DESC_SERV"))->asString();
    const qint64 numero = DBEdit1->text().trimmed().toLongLong();
    bool gravado = false;
    // AUTOCOD 57, for example, calls removeService; AUTOCOD 0 skips it and the row is just dropped
    // from the dataset. An exception or a refused result returns here with the row still in place.
    if (autocod > 0) {
        StoreResult r;
        try {
            r = removeService(DM->CONEX, numero, stamp_, autocod);
        } catch (const std::exception& e) {
            shell::showError(e);
            return;
        }
        if (recusado(r))
            return;
        gravado = r.outcome == Outcome::Done;
    }
    ds.deleteRecord();
    atualizarTotaisServicos();
    if (gravado) {
        if (shell::settings().monitora == 1)
            DM->GravarMonit(QStringLiteral("EXCLUIRAM O SERVIÇO: ") + codigo + QStringLiteral("  ") + descricao
                                + QStringLiteral(" ORDEM Nº ") + QString::number(numero),
                            shell::session().cod_oper);
        // Read again after the removal, because removeService receives stamp_ and the next call
        // must carry the order's present one.
        stamp_ = orderStamp(DM->CONEX, numero);
        // The order's stored totals follow at the next save.
        editar();
    }
}
