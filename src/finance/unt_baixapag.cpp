/*
 * Runs the window that settles a supplier's payables. Leaving the supplier code loads the
 * instalments into CDS_BAIXAPAG; the instalment and document fields or a double click then pick
 * one, and mostraParcela puts it on the screen. lanc_atual and escolhida_ hold that choice and
 * have to change together, because Button1Click checks one against the typed supplier and settles
 * the other. Confirming compares the amount paid with the amount due, asks through
 * perguntaRestante when it falls short, and hands the settlement to ledger::settlePayable.
 * Afterwards the list is read again and the fields are cleared for the next instalment.
 */
#include "finance/unt_baixapag.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/payable_sql.h"
#include "finance/receivable_rules.h"
#include "finance/unt_controlebaixa.h"
#include "ledger/payable_operations.h"
#include "ledger/receivable_operations.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/data_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "shell/error_door.h"
#include "shell/main_menu.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/window_openers.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The list fetches this many rows at a time.
constexpr int kBaixaPagPacket = 1000;

// Builds a box that only shows text: it refuses typing and takes no focus from Tab or the mouse,
// so the operator's way through the fields skips it.
QLineEdit* readOnlyText(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

TForm_baixaPag::TForm_baixaPag(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_baixaPag"));
    setCaption(QStringLiteral("QUIRANOVA - BAIXA DE CONTAS A PAGAR"));
    // The list has to exist before buildWindow runs, since buildList hands its pointer to the data
    // source.
    CDS_BAIXAPAG = finance::makeList(kBaixaPagPacket);
    buildWindow();
    // A supplier picked in the search window arrives here as a row. Edit1Exit is called by hand,
    // because setting the text in code is not the same as leaving the field. The callback uses
    // this window, so the subscription must not outlive it.
    pickFornecedor_ = shell::pick::subscribe(shell::pick::supplierTag(shell::pick::kind::BAIXA_PAG),
                                             [this](const shell::pick::PickedRow& row) {
                                                 Edit1->setText(row.value(QStringLiteral("AUTCOD_FOR")));
                                                 Edit1Exit();
                                             });
}

// Defined here, where ClientDataSet is a complete type, because the unique_ptr to it has to
// destroy it; the header only declares that class.
TForm_baixaPag::~TForm_baixaPag() = default;

void TForm_baixaPag::buildWindow()
{
    auto* title = finance::boldLabel(QStringLiteral("BAIXA DUPLICATAS A PAGAR"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    Edit1 = finance::codeField(this);
    Image1 = finance::searchPicture(QStringLiteral("Pesquisar fornecedor"), this);
    LBL_NOMEFOR = finance::boldLabel(QString(), this);
    Edit3 = new QLineEdit(this);
    Edit3->setMaxLength(finance::kParcelaLength);
    Edit3->setMaximumWidth(60);
    ui::setUpperCase(Edit3);
    Edit2 = new QLineEdit(this);
    Edit2->setMaxLength(12);
    Edit2->setMaximumWidth(120);
    LBL_DESCRICAO = readOnlyText(this);
    C_Valor = new ui::CurrencyEdit(this);
    C_Valor->setReadOnly(true);
    C_Valor->setFocusPolicy(Qt::NoFocus);
    C_VENC = readOnlyText(this);
    C_VENC->setMaximumWidth(100);
    c_desc = new ui::CurrencyEdit(this);
    C_JUROS = new ui::CurrencyEdit(this);
    C_VLRTOTAL = new ui::CurrencyEdit(this);
    DateEdit1 = new ui::DateEdit(this);
    Button1 = new QPushButton(QStringLiteral("CONFIRMAR"), this);
    Button1->setAutoDefault(false);
    C_DIF_PAGO = new ui::CurrencyEdit(this);
    C_DIF_PAGO->hide();

    const auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    auto* grid = new QGridLayout;
    grid->addWidget(label("CÓD. FORN.:"), 0, 0);
    auto* fornecedor = new QHBoxLayout;
    fornecedor->addWidget(Edit1);
    fornecedor->addWidget(Image1);
    fornecedor->addWidget(LBL_NOMEFOR, 1);
    grid->addLayout(fornecedor, 0, 1, 1, 7);
    grid->addWidget(label("Nº DA PARC..:"), 1, 0);
    grid->addWidget(Edit3, 1, 1);
    grid->addWidget(label("Nº DOCUMENTO"), 1, 2);
    grid->addWidget(Edit2, 1, 3);
    grid->addWidget(label("[ Esse campo não é obrigatório informar na pesquisa ]"), 1, 4, 1, 4);
    grid->addWidget(label("DESCRIÇÃO:"), 2, 0);
    grid->addWidget(LBL_DESCRICAO, 2, 1, 1, 7);
    grid->addWidget(label("VALOR:"), 3, 0);
    grid->addWidget(C_Valor, 3, 1);
    grid->addWidget(label("VENCIMENTO:"), 3, 2);
    grid->addWidget(C_VENC, 3, 3);
    grid->addWidget(label("DESCONTO"), 4, 0);
    grid->addWidget(c_desc, 4, 1);
    grid->addWidget(label("JUROS/MULTA"), 4, 2);
    grid->addWidget(C_JUROS, 4, 3);
    grid->addWidget(label("TOTAL PAGO"), 4, 4);
    grid->addWidget(C_VLRTOTAL, 4, 5);
    grid->addWidget(label("PAGOU EM..:"), 4, 6);
    grid->addWidget(DateEdit1, 4, 7);
    grid->addWidget(Button1, 4, 8);
    grid->setColumnStretch(5, 1);

    // Has to come before the layout below, which takes the DBGrid1 created in it.
    buildList();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addWidget(label("Duplo click nas Parcelas também chama para dar Baixa"), 0, Qt::AlignRight);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(label("Botão direito na lista: retirar a baixa"));
    resize(960, 560);

    // The instalment comes before the document, so with no document typed yet Edit3Exit looks
    // through the supplier's whole list, and a document typed afterwards narrows it in Edit2Exit.
    finance::chainSettlementFields(*this, {Edit1, Edit3, Edit2, c_desc, C_JUROS, C_VLRTOTAL, DateEdit1, Button1});

    ui::onExit(Edit1, [this] { Edit1Exit(); });
    ui::onExit(Edit2, [this] { Edit2Exit(); });
    ui::onExit(Edit3, [this] { Edit3Exit(); });
    ui::onEnter(C_VLRTOTAL, [this] { C_VLRTOTALEnter(); });
    // A change of discount or interest works the total out again and replaces a total typed by
    // hand.
    connect(c_desc, &ui::CurrencyEdit::valueEdited, this, [this] { recalculaTotal(); });
    connect(C_JUROS, &ui::CurrencyEdit::valueEdited, this, [this] { recalculaTotal(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
    finance::mapWindowKeys(*this);
}

void TForm_baixaPag::buildList()
{
    DS_BAIXAPAG = new ui::DataSource(CDS_BAIXAPAG.get(), this);
    DS_BAIXAPAG->setAutoEdit(false);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_BAIXAPAG);
    DBGrid1->setRowSelect(true);
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
    const QString money = QStringLiteral("#,##0.00");
    const QString date = QStringLiteral("dd/mm/yy");
    DBGrid1->setColumns({
        {.field = QStringLiteral("N_DOC_PAG"), .title = QStringLiteral("Nº DOCTO"), .width = 100},
        {.field = QStringLiteral("N_PARC_PAG"), .title = QStringLiteral("PARC"), .width = 45},
        {.field = QStringLiteral("VENC_PAG"), .title = QStringLiteral("VENCTO"), .displayFormat = date, .width = 80},
        {.field = QStringLiteral("VLR_PAG"), .title = QStringLiteral("VALOR"), .displayFormat = money, .width = 100},
        {.field = QStringLiteral("DESC_PAG"), .title = QStringLiteral("DESCTO"), .displayFormat = money, .width = 90},
        {.field = QStringLiteral("JUROS_PAG"), .title = QStringLiteral("JUROS"), .displayFormat = money, .width = 90},
        {.field = QStringLiteral("TOTAL_PAG"),
         .title = QStringLiteral("VLR. RECEBIDO"),
         .displayFormat = money,
         .width = 110},
        {.field = QStringLiteral("DATAPAG_PAG"),
         .title = QStringLiteral("DATA PGTO"),
         .displayFormat = date,
         .width = 85},
    });
    finance::paintSelectionYellow(*DBGrid1);
    ui::ignoreCtrlDelete(DBGrid1);
    // Marks each row whose due date, written as a short date, equals the text in C_VENC, so
    // instalments due on the same day light up together. With C_VENC empty no row matches. The box
    // is read while painting, which is why mostraParcela asks for a repaint.
    DBGrid1->setCellStyler([this](const ui::CellContext& cell, ui::CellStyle& style) {
        const QDate due = cell.value(QStringLiteral("VENC_PAG")).toDate();
        if (due.isValid() && base::shortDate(due) == C_VENC->text()) {
            QFont f = QApplication::font();
            f.setBold(true);
            style.font = f;
            style.foreground = QColor(Qt::darkGreen);
            style.background = QColor(Qt::yellow);
        } else {
            style.foreground = QColor(Qt::black);
        }
    });
    connect(DBGrid1, &ui::DBGrid::picked, this, [this] { DBGrid1DblClick(); });

    PopupMenu1 = new QMenu(this);
    RetirarBaixa1 =
        PopupMenu1->addAction(QStringLiteral("Retirar Baixa da Duplicata"), this, [this] { RetirarBaixa1Click(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Item views report this position in viewport coordinates, so it is mapped from the viewport
    // and not from the grid.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
}

void TForm_baixaPag::formShow()
{
    if (finance::refusedToLevel4(*this, ui::Icon::Error))
        return;
    Edit1->setFocus();
}

// Sets lanc_atual and escolhida_ directly, so the instalment can be confirmed without the list
// having been loaded. The list itself is not read here.
void TForm_baixaPag::preencher(const finance::PayableRow& row)
{
    Edit1->setText(QString::number(row.fornecedor));
    C_Valor->setValue(row.valor);
    c_desc->setValue(row.desconto);
    DateEdit1->setDate(row.pagamento);
    C_VLRTOTAL->setValue(row.valor);
    C_VENC->setText(base::shortDate(row.vencimento));
    LBL_NOMEFOR->setText(row.nomeFornecedor);
    LBL_DESCRICAO->setText(row.descricao);
    Edit3->setText(row.parcela);
    Edit2->setText(row.documento);
    lanc_atual = row.lanc;
    escolhida_ = row;
}

void TForm_baixaPag::Image1Click()
{
    // The kind set here is the one the constructor subscribed to, so the picked supplier comes
    // back to this window.
    shell::session().pesq_tabela = shell::pick::kind::BAIXA_PAG;
    shell::openWindow(QStringLiteral("Form_pesquisa"));
}

// The list is closed before anything else, so after a false result isActive() tells the two cases
// apart: active means the supplier has no rows, inactive means the read failed and showSearchError
// has already been called. Edit1Exit and Edit2Exit depend on this to choose their message.
bool TForm_baixaPag::carregaLista()
{
    const QString documento = Edit2->text().trimmed();
    db::ClientDataSet& list = *CDS_BAIXAPAG;
    try {
        list.close();
        list.setCommandText(finance::settlementListStatement(!documento.isEmpty()));
        list.setParam(QStringLiteral("FORNECEDOR"), Edit1->text().trimmed().toLongLong());
        list.setParam(QStringLiteral("HOJE"), hoje);
        // Bound under the same condition that chose the statement above; the two have to stay in
        // step.
        if (!documento.isEmpty())
            list.setParam(QStringLiteral("DOCUMENTO"), documento);
        list.open();
    } catch (const std::exception& e) {
        shell::showSearchError(e, Edit1);
        return false;
    }
    if (list.isEmpty())
        return false;
    LBL_NOMEFOR->setText(list.fieldByName(QStringLiteral("NOME_FOR"))->asString());
    return true;
}

// Moves the list's cursor to the match, which is the row currentPayable reads next. Without a
// document the number alone decides, so when two documents both have an instalment 1, the document
// is needed to tell them apart.
bool TForm_baixaPag::localizaParcela()
{
    db::ClientDataSet& list = *CDS_BAIXAPAG;
    const QString parcela = Edit3->text().trimmed();
    const QString documento = Edit2->text().trimmed();
    if (!list.isActive() || parcela.isEmpty())
        return false;
    if (documento.isEmpty())
        return list.locate(QStringLiteral("N_PARC_PAG"), parcela);
    return list.locate(QStringLiteral("N_PARC_PAG;N_DOC_PAG"), QVariantList{parcela, documento});
}

void TForm_baixaPag::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    if (!carregaLista()) {
        // Only an empty result clears the code. After a failed read it stays, so the same supplier
        // can be tried again.
        if (CDS_BAIXAPAG->isActive()) {
            ui::showMessage(QStringLiteral("Não há parcelas a vencer desse Fornecedor informado!"));
            Edit1->clear();
        }
        Edit1->setFocus();
        return;
    }
    if (!Edit2->text().trimmed().isEmpty() && localizaParcela())
        LBL_NOMEFOR->setText(CDS_BAIXAPAG->fieldByName(QStringLiteral("NOME_FOR"))->asString());
}

void TForm_baixaPag::Edit3Exit()
{
    if (Edit3->text().trimmed().isEmpty() || Edit1->text().trimmed().isEmpty())
        return;
    // A number that is not found drops the earlier choice, so CONFIRMAR cannot settle the
    // instalment shown before. The operator gets out by correcting the field or emptying it, since
    // an empty one returns above.
    if (!localizaParcela()) {
        lanc_atual = 0;
        escolhida_ = {};
        ui::showMessage(QStringLiteral("Parcela não existe!"));
        Edit3->setFocus();
        return;
    }
    mostraParcela(finance::currentPayable(*CDS_BAIXAPAG));
    if (!Edit2->text().trimmed().isEmpty())
        C_VLRTOTAL->setFocus();
}

void TForm_baixaPag::Edit2Exit()
{
    if (Edit2->text().trimmed().isEmpty())
        return;
    if (Edit1->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Informe pelo menos o código do Fornecedor"));
        Edit1->setFocus();
        return;
    }
    // The list is read again because a document changes the statement and its parameters, not just
    // the row looked for.
    if (!carregaLista()) {
        if (CDS_BAIXAPAG->isActive())
            ui::showMessage(QStringLiteral("Não há parcelas a vencer desse cliente informado!"));
        Edit1->setFocus();
        return;
    }
    if (localizaParcela())
        mostraParcela(finance::currentPayable(*CDS_BAIXAPAG));
}

// Leaves c_desc and C_JUROS as they are; only the double click loads those from the row. The total
// takes the amount already paid, and if that is 0, C_VLRTOTALEnter puts in the full value when the
// field is entered.
void TForm_baixaPag::mostraParcela(const finance::PayableRow& row)
{
    LBL_NOMEFOR->setText(row.nomeFornecedor);
    C_Valor->setValue(row.valor);
    C_VENC->setText(base::shortDate(row.vencimento));
    DateEdit1->setDate(row.pagamento);
    C_VLRTOTAL->setValue(row.pago);
    LBL_DESCRICAO->setText(row.descricao);
    lanc_atual = row.lanc;
    escolhida_ = row;
    DBGrid1->viewport()->update();
}

void TForm_baixaPag::DBGrid1DblClick()
{
    const finance::PayableRow row = finance::currentPayable(*CDS_BAIXAPAG);
    if (row.isEmpty())
        return;
    mostraParcela(row);
    // mostraParcela does not set these. The search fields are brought into line with the row too,
    // so its document also filters the reload after confirming.
    c_desc->setValue(row.desconto);
    C_JUROS->setValue(row.juros);
    Edit3->setText(row.parcela);
    Edit2->setText(row.documento);
    C_VLRTOTAL->setFocus();
}

// Works in Currency until the last step: value 100.00, discount 10.00 and interest 2.50 give
// 92.50.
void TForm_baixaPag::recalculaTotal()
{
    C_VLRTOTAL->setValue(
        (finance::amountOf(C_Valor) - finance::amountOf(c_desc) + finance::amountOf(C_JUROS)).toDouble());
}

void TForm_baixaPag::C_VLRTOTALEnter()
{
    // A 0 counts as nothing entered yet. Another amount stays, so a total from recalculaTotal is
    // not overwritten.
    if (C_VLRTOTAL->value() == 0)
        C_VLRTOTAL->setValue(C_Valor->value());
}

std::optional<ledger::Remainder> TForm_baixaPag::perguntaRestante()
{
    // Assumed cancelled until the dialog is confirmed, so each early return below leaves the flag
    // at 1 and Button1Click stops without writing.
    baixa_cancelada = 1;
    ledger::Remainder rest;
    rest.number = finance::remainderNumber(escolhida_.parcela);
    // Tested before the dialog opens, so the operator does not fill in a remainder that could not
    // be numbered.
    if (rest.number.isEmpty()) {
        ui::showMessage(QStringLiteral("O número da parcela restante passaria de 3 caracteres: a baixa parcial dessa "
                                       "parcela não é possível."));
        return std::nullopt;
    }
    Tform_controlebaixas dialog(this);
    shell::session().tipo_conta = QStringLiteral("PAG");
    dialog.preparar(
        finance::payableShortfall(finance::amountOf(C_Valor), finance::amountOf(c_desc), finance::amountOf(C_VLRTOTAL)),
        escolhida_.vencimento, false);
    ui::showModal(&dialog);
    if (!dialog.confirmado)
        return std::nullopt;
    baixa_cancelada = 0;
    rest.value = dialog.valorRestante();
    rest.due = dialog.vencimentoRestante();
    rest.dueText = C_VENC->text();
    return rest;
}

void TForm_baixaPag::Button1Click()
{
    if (DateEdit1->isNull()) {
        ui::showMessage(QStringLiteral("Favor, informe a Data de Pagto"));
        DateEdit1->setFocus();
        return;
    }
    if (Edit1->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Informe o código do Fornecedor!"));
        Edit1->setFocus();
        return;
    }
    // Nothing chosen would settle no row and look like a success; an instalment
    // chosen before another supplier was typed is not the one on the screen.
    if (lanc_atual == 0 || escolhida_.fornecedor != Edit1->text().trimmed().toLongLong()) {
        ui::showMessage(QStringLiteral("Informe a Parcela a dá Baixa!"));
        Edit3->setFocus();
        return;
    }
    const QDate pagamento = DateEdit1->date();
    if (!pagamento.isValid()) {
        ui::showMessage(QStringLiteral("Data Inválida"));
        DateEdit1->setFocus();
        return;
    }

    // Interest goes in as zero, so only the value less the discount counts. With value 100.00,
    // discount 10.00 and 80.00 paid the difference is -10.00 and the remainder is asked for; with
    // 95.00 paid it is 5.00 and the settlement goes straight on.
    const base::Currency diferenca = finance::paidDifference(finance::amountOf(C_Valor), finance::amountOf(c_desc),
                                                             base::Currency(), finance::amountOf(C_VLRTOTAL));
    C_DIF_PAGO->setValue(diferenca.toDouble());
    ledger::PayableSettlement s;
    if (diferenca < base::Currency()) {
        s.remainder = perguntaRestante();
        // Cancelling writes nothing and keeps the fields as typed; the flag goes back to 0 for the
        // next try.
        if (baixa_cancelada == 1) {
            baixa_cancelada = 0;
            return;
        }
    }
    s.lanc = lanc_atual;
    s.discount = c_desc->value();
    s.interest = C_JUROS->value();
    s.paid = C_VLRTOTAL->value();
    s.paidOn = pagamento;
    s.today = hoje;
    try {
        // AlreadySettled and Missing are outcomes, not exceptions: after their message they go on
        // to the reload and the clearing, just as a success does. Only an exception returns early
        // and keeps the fields for another try.
        switch (ledger::settlePayable(DM->CONEX, s)) {
        case ledger::PayableSettleOutcome::Settled:
            break;
        case ledger::PayableSettleOutcome::AlreadySettled:
            ui::message(QStringLiteral("Essa duplicata já está baixada. Para mudar a baixa, retire-a antes."),
                        shell::identity::caption, ui::Icon::Warning);
            break;
        case ledger::PayableSettleOutcome::Missing:
            ui::showMessage(QStringLiteral("Parcela não existe!"));
            break;
        }
    } catch (const std::exception& e) {
        ui::message(QStringLiteral("Falha, no momento de gravar a Baixa da Duplicata, DETALHE: ")
                        + db::describeError(e),
                    shell::identity::caption, ui::Icon::Error);
        ui::showMessage(QStringLiteral("O processo de baixa dessa duplicata foi cancelado!"));
        return;
    }

    // This step still needs what limpaCampos empties: the document filters the reload and
    // lanc_atual finds the row again. The clearing therefore has to come last.
    if (carregaLista()) {
        DBGrid1->setFocus();
        CDS_BAIXAPAG->locate(QStringLiteral("LANC_PAG"), lanc_atual);
    }
    limpaCampos();
}

// Keeps the supplier's code, name and list, so another instalment of the same supplier can follow.
// With lanc_atual at 0 a second CONFIRMAR stops at the instalment check.
void TForm_baixaPag::limpaCampos()
{
    baixa_cancelada = 0;
    C_VENC->clear();
    for (ui::CurrencyEdit* e : {C_Valor, c_desc, C_VLRTOTAL, C_JUROS})
        e->clear();
    DateEdit1->clear();
    Edit3->clear();
    Edit2->clear();
    LBL_DESCRICAO->clear();
    lanc_atual = 0;
    escolhida_ = {};
    Edit1->setFocus();
}

void TForm_baixaPag::RetirarBaixa1Click()
{
    // The row under the list's cursor decides which settlement is removed, not lanc_atual. It is
    // held as a copy, since the list is read again at the end.
    const finance::PayableRow row = finance::currentPayable(*CDS_BAIXAPAG);
    if (row.isEmpty())
        return;
    if (shell::session().alt_pagar != 1) {
        ui::message(QStringLiteral("Você não tem permissão para retirar Baixas do Contas a Pagar!"),
                    shell::identity::caption, ui::Icon::Warning);
        return;
    }
    if (ui::message(QStringLiteral("Tem certeza que deseja Retirar essa baixa?"), shell::identity::caption,
                    ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    try {
        // The log entry is written only when the call reports that a settlement was removed.
        if (ledger::removePayableSettlement(DM->CONEX, row.lanc))
            finance::gravarMonit(QStringLiteral("RETIRARAM A BAIXA DO CONTAS A PAGAR, DA PARCELA N: ") + row.parcela
                                 + QStringLiteral("Doc. Nº: ") + row.documento + QStringLiteral("  DO FORNECEDOR: ")
                                 + Edit1->text().trimmed() + QStringLiteral("  ") + row.nomeFornecedor);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    // Runs after a failure too, so the list shows what the database now holds.
    carregaLista();
}
