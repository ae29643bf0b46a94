/*
 * Registers the payment of a customer's instalments and can take a payment back. Leaving the
 * customer or order field opens the list and records its statement in sql_lista. Choosing an
 * instalment, by number or by double click, fills the fields and sets lanc_selecionado and
 * escolhida_, which have to describe the same row. Discount, interest and total are then adjusted,
 * and Button1Click checks the input, asks about any unpaid remainder, hands the settlement to the
 * ledger, reopens the list and clears the fields.
 */
#include "finance/unt_formbaixa.h"

#include "finance/recibo_da_parcela.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/receivable_sql.h"
#include "finance/unt_controlebaixa.h"
#include "finance/unt_extra_infor.h"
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
#include "shell/juros_ate_hoje.h"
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
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The list fetches this many rows at a time.
constexpr int kBaixaRecPacket = 1000;

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

} // namespace

TForm_baixarec::TForm_baixarec(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_baixarec"));
    setCaption(QStringLiteral("QUIRANOVA - CONTROLE BAIXAS"));
    // Created before buildWindow, which passes the raw pointer to the data source.
    CDS_BAIXAREC = finance::makeList(kBaixaRecPacket);
    buildWindow();
}

// Defined where db::ClientDataSet is a complete type, as the dataset member needs it for deletion.
TForm_baixarec::~TForm_baixarec() = default;

// Creates the widgets, then connects them. The handlers at the end refer to widgets through the
// members, so every field has to be created before any of them can run.
void TForm_baixarec::buildWindow()
{
    auto* title = new QLabel(QStringLiteral("BAIXA DUPLICATAS/BOLETOS A RECEBER"), this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    title->setAutoFillBackground(true);

    E_CODCLIENTE = finance::codeField(this);
    Image1 = finance::searchPicture(QStringLiteral("Pesquisar cliente (F7)"), this);
    LBL_NOMECLI = finance::boldLabel(QString(), this);
    Edit3 = new QLineEdit(this);
    // Uses the shared limit for instalment numbers. perguntaRestante meets the same kind of limit
    // when it derives a number for the remainder of a partial payment.
    Edit3->setMaxLength(finance::kParcelaLength);
    Edit3->setMaximumWidth(60);
    ui::setUpperCase(Edit3);
    Edit2 = new QLineEdit(this);
    Edit2->setMaximumWidth(90);
    ui::installNumericKeyFilter(Edit2);
    C_Valor = new ui::CurrencyEdit(this);
    C_Valor->setReadOnly(true);
    C_Valor->setFocusPolicy(Qt::NoFocus);
    // This box is more than a display. Its text is compared by the list's cell styler, parsed by
    // calculaJuros and passed on as the original due date in perguntaRestante, so it must keep
    // holding a plain short date or nothing.
    C_VENC = new QLineEdit(this);
    C_VENC->setReadOnly(true);
    C_VENC->setFocusPolicy(Qt::NoFocus);
    C_VENC->setMaximumWidth(100);
    LBL_DESCRICAO = new QLabel(this);
    c_desc = new ui::CurrencyEdit(this);
    C_JUROS = new ui::CurrencyEdit(this);
    C_VLRTOTAL = new ui::CurrencyEdit(this);
    DateEdit1 = new ui::DateEdit(this);
    Button1 = new QPushButton(QStringLiteral("CONFIRMAR"), this);
    Button1->setAutoDefault(false);
    // Two hidden boxes hold the difference between the amount paid and the amount due: this one is
    // written on confirmation, the next one when the user leaves the total field.
    C_DIF_PAGO = new ui::CurrencyEdit(this);
    C_DIF_PAGO->hide();
    C_DIF_PAGO_AMAIS = new ui::CurrencyEdit(this);
    C_DIF_PAGO_AMAIS->setDisplayFormat(QStringLiteral("#,##0.000000000"));
    C_DIF_PAGO_AMAIS->hide();

    auto* grid = new QGridLayout;
    grid->addWidget(plainLabel(QStringLiteral("CÓD. CLIENTE"), this), 0, 0);
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(E_CODCLIENTE);
    cliente->addWidget(Image1);
    cliente->addWidget(LBL_NOMECLI, 1);
    grid->addLayout(cliente, 0, 1, 1, 7);
    grid->addWidget(plainLabel(QStringLiteral("Nº DA PARC..:"), this), 1, 0);
    grid->addWidget(Edit3, 1, 1);
    grid->addWidget(plainLabel(QStringLiteral("Nº DO PEDIDO"), this), 1, 2);
    grid->addWidget(Edit2, 1, 3);
    grid->addWidget(plainLabel(QStringLiteral("[ Esse campo não é obrigatório informar na pesquisa ]"), this), 1, 4, 1,
                    4);
    grid->addWidget(plainLabel(QStringLiteral("VALOR"), this), 2, 0);
    grid->addWidget(C_Valor, 2, 1);
    grid->addWidget(plainLabel(QStringLiteral("VENCIMENTO:"), this), 2, 2);
    grid->addWidget(C_VENC, 2, 3);
    grid->addWidget(plainLabel(QStringLiteral("DESCRIÇÃO:"), this), 2, 4);
    grid->addWidget(LBL_DESCRICAO, 2, 5, 1, 3);
    grid->addWidget(plainLabel(QStringLiteral("DESCONTO"), this), 3, 0);
    grid->addWidget(c_desc, 3, 1);
    grid->addWidget(plainLabel(QStringLiteral("JUROS/MULTA"), this), 3, 2);
    grid->addWidget(C_JUROS, 3, 3);
    grid->addWidget(plainLabel(QStringLiteral("TOTAL PAGO"), this), 3, 4);
    grid->addWidget(C_VLRTOTAL, 3, 5);
    grid->addWidget(plainLabel(QStringLiteral("PAGOU EM..:"), this), 3, 6);
    grid->addWidget(DateEdit1, 3, 7);
    grid->addWidget(Button1, 3, 8);
    grid->setColumnStretch(5, 1);

    DS_BAIXAREC = new ui::DataSource(CDS_BAIXAREC.get(), this);
    DS_BAIXAREC->setAutoEdit(false);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_BAIXAREC);
    DBGrid1->setRowSelect(true);
    // The list takes focus by mouse only, so Tab stays within the entry fields. F9 for the list
    // depends on that focus.
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
    const QString money = QStringLiteral("#,##0.00");
    const QString date = QStringLiteral("dd/mm/yy");
    DBGrid1->setColumns({
        {.field = QStringLiteral("CODPED_REC"),
         .title = QStringLiteral("N.PED"),
         .displayFormat = QStringLiteral("#00000"),
         .width = 65},
        {.field = QStringLiteral("N_PARC"), .title = QStringLiteral("PARC"), .width = 45},
        {.field = QStringLiteral("VENC_REC"), .title = QStringLiteral("VENC."), .displayFormat = date, .width = 75},
        {.field = QStringLiteral("VLR_REC"), .title = QStringLiteral("VALOR"), .displayFormat = money, .width = 90},
        {.field = QStringLiteral("DESC_REC"), .title = QStringLiteral("Desconto"), .displayFormat = money, .width = 80},
        {.field = QStringLiteral("JUROS_REC"),
         .title = QStringLiteral("Juros/Multa"),
         .displayFormat = money,
         .width = 85},
        {.field = QStringLiteral("TOTAL_REC"),
         .title = QStringLiteral("VLR. RECEBIDO"),
         .displayFormat = money,
         .width = 100},
        {.field = QStringLiteral("DATAPAG_REC"),
         .title = QStringLiteral("DATA PAGTO"),
         .displayFormat = date,
         .width = 80},
        {.field = QStringLiteral("BOLETO_REC"), .title = QStringLiteral("BLT"), .width = 40},
        {.field = QStringLiteral("NS_NUM_REC"), .title = QStringLiteral("NOSSO NÚMERO"), .width = 120},
    });
    finance::paintSelectionYellow(*DBGrid1);
    // Rows whose due date equals the one in C_VENC are bold green on a yellow ground, which marks
    // the loaded instalment. The comparison is by date text, so others due the same day are marked
    // too. Remaining rows are red when due before hoje and black otherwise; one due today is still
    // black. The styler reads C_VENC at paint time, so changing that field needs a repaint to
    // show.
    DBGrid1->setCellStyler([this](const ui::CellContext& cell, ui::CellStyle& style) {
        const QDate due = cell.value(QStringLiteral("VENC_REC")).toDate();
        if (due.isValid() && base::shortDate(due) == C_VENC->text()) {
            QFont f = QApplication::font();
            f.setBold(true);
            style.font = f;
            style.foreground = QColor(Qt::darkGreen);
            style.background = QColor(252, 223, 129);
        } else {
            style.foreground = due.isValid() && due < hoje ? QColor(Qt::red) : QColor(Qt::black);
        }
    });
    connect(DBGrid1, &ui::DBGrid::picked, this, [this] { DBGrid1DblClick(); });

    auto* hints = new QHBoxLayout;
    hints->addWidget(plainLabel(QStringLiteral("Parcelas"), this));
    hints->addStretch();
    hints->addWidget(plainLabel(QStringLiteral("Duplo click nas Parcelas também chama para dar Baixa"), this));
    auto* keysHint = plainLabel(QStringLiteral("F7 no Juros: calcula os juros   F9 no Total Pago: total com juros   "
                                               "F9 na lista: juros até hoje   Botão direito na lista: opções"),
                                this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addLayout(hints);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(keysHint);
    resize(1000, 560);

    PopupMenu1 = new QMenu(this);
    RetirarBaixa1 =
        PopupMenu1->addAction(QStringLiteral("Retirar a Baixa dessa parcela"), this, [this] { RetirarBaixa1Click(); });
    PopupMenu1->addAction(QStringLiteral("Emitir Recibo desta parcela"), this, [this] {
        finance::emitirRecibo(finance::currentInstalment(*CDS_BAIXAREC), LBL_NOMECLI->text(), false);
    });
    // The details window is a local object: the call blocks while it is open, and it is destroyed
    // when the handler ends. The returned bool is ignored because the window has already told the
    // user why nothing was shown.
    ProdutosComprados1 = PopupMenu1->addAction(QStringLiteral("Produtos Comprado dessa parcela"), this, [this] {
        TForm_Extra_infor details(this);
        details.Mostrar_compra(finance::currentInstalment(*CDS_BAIXAREC).venda, E_CODCLIENTE->text().toInt());
    });
    InfoCliente1 = PopupMenu1->addAction(QStringLiteral("Obter informações do Cadastro do Cliente"), this, [this] {
        TForm_Extra_infor details(this);
        details.mostrarCliente(E_CODCLIENTE->text().toInt(), true);
    });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    // Fields are listed in the order they are filled in. C_Valor and C_VENC are left out because
    // they accept no focus.
    finance::chainSettlementFields(*this,
                                   {E_CODCLIENTE, Edit3, Edit2, c_desc, C_JUROS, C_VLRTOTAL, DateEdit1, Button1});

    // Leaving a field starts the lookups, so no search button is needed. The handlers return early
    // on empty input, since focus also leaves fields the user only passes through.
    ui::onExit(E_CODCLIENTE, [this] { E_CODCLIENTEExit(); });
    ui::onExit(Edit2, [this] { Edit2Exit(); });
    ui::onExit(Edit3, [this] { Edit3Exit(); });
    ui::onExit(C_VLRTOTAL, [this] { C_VLRTOTALExit(); });
    // Typing another customer code makes the instalment and order numbers meaningless, so both are
    // cleared. textEdited fires for user input only, not for setText, which lets preencher set the
    // code without losing those numbers.
    connect(E_CODCLIENTE, &QLineEdit::textEdited, this, [this] {
        if (!Edit3->text().isEmpty() || !Edit2->text().isEmpty()) {
            Edit3->clear();
            Edit2->clear();
        }
    });
    // Editing the discount or the interest recomputes the total, which overwrites any total typed
    // by hand earlier. The amount paid should therefore be entered last.
    connect(c_desc, &ui::CurrencyEdit::valueChanged, this, [this] { recalculaTotal(); });
    connect(C_JUROS, &ui::CurrencyEdit::valueChanged, this, [this] { recalculaTotal(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });

    finance::mapWindowKeys(*this);
    // Shared by the U, F7 and F9 keys: the interest has to be computed first because the total
    // includes it.
    const auto juros = [this] {
        calculaJuros();
        recalculaTotal();
    };
    // The condition limits the letter to the two amount fields. Elsewhere, as in the instalment
    // number, U has to remain ordinary text.
    keys().map(Qt::Key_U, juros, [this] { return c_desc->hasFocus() || C_JUROS->hasFocus(); });
    // The action of F7 depends on the focused field: customer search on the code, interest and
    // total on the interest field, and interest as of the entered payment date on the date field.
    // The condition below must list the same fields as the branches, or a branch would never be
    // reached.
    keys().map(
        Qt::Key_F7,
        [this, juros] {
            if (E_CODCLIENTE->hasFocus()) {
                Image1Click();
            } else if (C_JUROS->hasFocus()) {
                juros();
            } else {
                calculaJuros();
                C_VLRTOTAL->setValue((finance::amountOf(C_JUROS) + finance::amountOf(C_Valor)).toDouble());
            }
        },
        [this] { return E_CODCLIENTE->hasFocus() || C_JUROS->hasFocus() || DateEdit1->lineEdit()->hasFocus(); });
    // On the list, F9 only reports the interest of the current row and changes no field. On the
    // total field it fills in interest and total, which needs a loaded instalment; a zero in
    // C_Valor is taken as the sign that there is none.
    keys().map(
        Qt::Key_F9,
        [this, juros] {
            if (DBGrid1->hasFocus()) {
                CalcularJurosLista();
            } else if (C_Valor->value() == 0) {
                ui::showMessage(QStringLiteral(
                    "Nenhuma parcela foi selecionada... dê duplo click na parcela ou informe o Nº da mesma!"));
            } else {
                juros();
            }
        },
        [this] { return C_VLRTOTAL->hasFocus() || DBGrid1->hasFocus(); });
}

void TForm_baixarec::formShow()
{
    // When the access check refuses the user, nothing more is set up here.
    if (finance::refusedToLevel4(*this, ui::Icon::Warning))
        return;
    E_CODCLIENTE->setFocus();
}

// Loads an instalment handed over from outside, without opening the list. It sets both
// lanc_selecionado and escolhida_, so Button1Click treats the row like one chosen here. The total
// starts from the instalment's full value.
void TForm_baixarec::preencher(const finance::InstalmentRow& row)
{
    E_CODCLIENTE->setText(QString::number(row.cliente));
    C_Valor->setValue(row.valor);
    c_desc->setValue(row.desconto);
    DateEdit1->setDate(row.pagamento);
    C_VLRTOTAL->setValue(row.valor);
    C_VENC->setText(base::shortDate(row.vencimento));
    LBL_NOMECLI->setText(row.nomeCliente);
    // An instalment without an order number leaves the order field as it is.
    if (!row.pedido.isEmpty())
        Edit2->setText(row.pedido);
    LBL_DESCRICAO->setText(row.descricao);
    Edit3->setText(row.parcela);
    lanc_selecionado = row.lanc;
    escolhida_ = row;
}

// Gives the order number as an optional filter: "120" yields 120, while an empty field, other text
// or a number too large for int yields no value, and the list is then requested without an order.
std::optional<int> TForm_baixarec::pedidoDigitado() const
{
    bool ok = false;
    const int pedido = Edit2->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(pedido) : std::nullopt;
}

// The statement is stored so that Button1Click can reopen exactly the same list after a
// settlement, whatever has been typed in the fields since. It is stored before opening, so it
// names the new list even if the opening throws.
void TForm_baixarec::abreLista(const customers::Statement& statement)
{
    sql_lista = statement;
    customers::openWith(*CDS_BAIXAREC, statement);
}

void TForm_baixarec::Image1Click()
{
    shell::session().pesq_tabela = shell::pick::kind::CLIENTES;
    shell::session().pesq_origem = shell::pick::origin::BAIXA_REC;
    // The handler is a local object and lives only until this method returns, so the pick has to
    // arrive while openWindow is running. It also has to be registered, and the session's search
    // fields set, before that window opens.
    shell::pick::ScopedHandler pick(shell::pick::customerTag(shell::pick::origin::BAIXA_REC),
                                    [this](const shell::pick::PickedRow& row) {
                                        E_CODCLIENTE->setText(row.value(QStringLiteral("COD_CLI")));
                                        // Setting the code from here does not fire textEdited, so
                                        // the clearing done for typed codes is repeated. It comes
                                        // before the list is opened, otherwise the old order
                                        // number would narrow the new customer's list.
                                        if (!Edit3->text().isEmpty() || !Edit2->text().isEmpty()) {
                                            Edit3->clear();
                                            Edit2->clear();
                                        }
                                        // Setting the text does not count as leaving the field, so
                                        // the lookup is started by hand.
                                        E_CODCLIENTEExit();
                                    });
    shell::openWindow(QStringLiteral("Form_pesquisa"));
}

// Opens the customer's list and takes name and credit limit from it. Image1Click and
// RetirarBaixa1Click also call it, the latter to refresh the list. Database errors are shown here
// and not passed on. An empty code returns at once and leaves the current list in place.
void TForm_baixarec::E_CODCLIENTEExit()
{
    const QString typed = E_CODCLIENTE->text().trimmed();
    if (typed.isEmpty())
        return;
    try {
        abreLista(finance::settlementList(typed.toInt(), pedidoDigitado(), hoje));
        db::ClientDataSet& list = *CDS_BAIXAREC;
        if (list.isEmpty()) {
            ui::showMessage(QStringLiteral("Não há parcelas a vencer desse cliente informado!"));
            E_CODCLIENTE->setFocus();
            return;
        }
        // With both numbers filled, this only moves the list to that instalment and ignores the
        // result. The amount fields are not loaded; that is left to the exit of the number fields
        // or a double click.
        if (!Edit2->text().trimmed().isEmpty() && !Edit3->text().trimmed().isEmpty())
            localizaParcela(Edit3->text().trimmed(), Edit2->text().trimmed());
        LBL_NOMECLI->setText(list.fieldByName(QStringLiteral("NOME_CLI"))->asString());
        const db::Field* limite = list.fieldByName(QStringLiteral("LIMITECRED_CLI"));
        // A null limit, zero or a negative one all count as having no limit; a limit of 500 gives
        // false.
        sem_limite = limite->isNull() || limite->asFloat() <= 0;
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Moves the list to the matching row and tells whether there is one; on success the callers read
// that row through finance::currentInstalment. A closed list gives false.
bool TForm_baixarec::localizaParcela(const QString& parcela, const QString& pedido)
{
    db::ClientDataSet& list = *CDS_BAIXAREC;
    if (!list.isActive())
        return false;
    if (pedido.isEmpty())
        return list.locate(QStringLiteral("N_PARC"), parcela);
    // Instalment numbers repeat between orders, so a given order takes part in the match. If
    // orders 120 and 135 both have an instalment 2, asking for "2" and "135" can only land on the
    // second.
    return list.locate(QStringLiteral("N_PARC;CODPED_REC"), QVariantList{parcela, pedido.toLongLong()});
}

// Reopens the list for the customer with the order number applied, then loads the instalment if
// its number is already typed. The two number fields can therefore be filled in either order.
void TForm_baixarec::Edit2Exit()
{
    if (Edit2->text().trimmed().isEmpty())
        return;
    if (E_CODCLIENTE->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Informe pelo menos o código do cliente"));
        E_CODCLIENTE->setFocus();
        return;
    }
    try {
        abreLista(finance::settlementList(E_CODCLIENTE->text().trimmed().toInt(), pedidoDigitado(), hoje));
        db::ClientDataSet& list = *CDS_BAIXAREC;
        if (list.isEmpty()) {
            ui::showMessage(QStringLiteral("Não há parcelas a vencer desse cliente informado!"));
            E_CODCLIENTE->setFocus();
            return;
        }
        const db::Field* limite = list.fieldByName(QStringLiteral("LIMITECRED_CLI"));
        sem_limite = limite->isNull() || limite->asFloat() <= 0;
        LBL_NOMECLI->setText(list.fieldByName(QStringLiteral("NOME_CLI"))->asString());
        const QString parcela = Edit3->text().trimmed();
        // An instalment number missing from this order is passed over silently; Edit3Exit is the
        // one that reports it.
        if (!parcela.isEmpty() && localizaParcela(parcela, Edit2->text().trimmed()))
            preencheCampos(finance::currentInstalment(list), true);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Looks the number up in the list already open and runs no query. Without a number, a customer or
// an open list there is nothing to search, so it returns quietly.
void TForm_baixarec::Edit3Exit()
{
    const QString parcela = Edit3->text().trimmed();
    if (parcela.isEmpty() || E_CODCLIENTE->text().trimmed().isEmpty() || !CDS_BAIXAREC->isActive())
        return;
    if (!localizaParcela(parcela, Edit2->text().trimmed())) {
        // Forgetting the previous choice matters here: its amounts are still on screen, and with
        // the old key in place Button1Click could settle an instalment other than the number
        // typed.
        lanc_selecionado = 0;
        escolhida_ = {};
        ui::showMessage(QStringLiteral("Parcela não existe!"));
        Edit3->setFocus();
        return;
    }
    preencheCampos(finance::currentInstalment(*CDS_BAIXAREC), true);
}

// Loads a row into the fields and makes it the chosen one. Discount and interest are left alone,
// so a caller that wants the row's own values sets them afterwards, as DBGrid1DblClick does.
void TForm_baixarec::preencheCampos(const finance::InstalmentRow& row, bool totalDaLista)
{
    LBL_NOMECLI->setText(row.nomeCliente);
    C_Valor->setValue(row.valor);
    C_VENC->setText(base::shortDate(row.vencimento));
    LBL_DESCRICAO->setText(row.descricao);
    DateEdit1->setDate(row.pagamento);
    // With totalDaLista, an amount already received is preferred. For a value of 100.00 with 80.00
    // received the total shows 80.00 when the flag is true and 100.00 when it is false. A received
    // amount of zero gives the value in both cases.
    C_VLRTOTAL->setValue(totalDaLista && row.recebido != 0 ? row.recebido : row.valor);
    // Key and row copy are always set together: the key goes to the ledger, while the copy
    // supplies the earlier payment date, the due date and the number for the remainder.
    lanc_selecionado = row.lanc;
    escolhida_ = row;
    // The marking of rows depends on C_VENC, which has just changed, so the visible rows are
    // painted again.
    DBGrid1->viewport()->update();
}

void TForm_baixarec::DBGrid1DblClick()
{
    const finance::InstalmentRow row = finance::currentInstalment(*CDS_BAIXAREC);
    if (row.isEmpty())
        return;
    // The number fields are filled directly from the row, so no search by number takes place.
    // Focus then goes to the total, whose exit handler checks for overpayment.
    preencheCampos(row, false);
    C_JUROS->setValue(row.juros);
    c_desc->setValue(row.desconto);
    Edit3->setText(row.parcela);
    Edit2->setText(row.pedido);
    C_VLRTOTAL->setFocus();
}

// Value minus discount plus interest: 100.00 with 5.00 off and 2.50 interest gives 97.50. The
// arithmetic is done in base::Currency and converted to double only for the field, which avoids
// binary rounding in the sum.
void TForm_baixarec::recalculaTotal()
{
    C_VLRTOTAL->setValue(
        (finance::amountOf(C_Valor) - finance::amountOf(c_desc) + finance::amountOf(C_JUROS)).toDouble());
}

// Computes interest up to the payment date, or up to hoje while no valid date is entered, and
// replaces whatever the interest field held. The due date is read back from the text of C_VENC.
void TForm_baixarec::calculaJuros()
{
    const QDate referencia = DateEdit1->date().isValid() ? DateEdit1->date() : hoje;
    C_JUROS->setValue(shell::jurosDaEmpresa(C_Valor->value(), ui::DateEdit::parse(C_VENC->text()), referencia));
}

// Compares the amount paid with the amount due when the user leaves the total. It does nothing
// while no instalment is chosen. A shortfall is not questioned here; Button1Click deals with it on
// confirmation.
void TForm_baixarec::C_VLRTOTALExit()
{
    if (lanc_selecionado == 0)
        return;
    const base::Currency excess = finance::paidDifference(finance::amountOf(C_Valor), finance::amountOf(c_desc),
                                                          finance::amountOf(C_JUROS), finance::amountOf(C_VLRTOTAL));
    C_DIF_PAGO_AMAIS->setValue(excess.toDouble());
    const std::optional<base::Currency> juros =
        finance::interestForOverpayment(finance::amountOf(C_Valor), finance::amountOf(c_desc),
                                        finance::amountOf(C_JUROS), finance::amountOf(C_VLRTOTAL));
    // The question appears only when interestForOverpayment returns a value, for instance when
    // 110.00 is entered against 100.00 due. Yes turns the surplus into interest; any other answer
    // leaves the fields as typed.
    if (juros
        && ui::message(QStringLiteral("O valor da parcela está sendo superior ao valor A PAGAR, deseja considerar o "
                                      "Restante como Juros?"),
                       shell::identity::caption, ui::Icon::Warning, ui::Buttons::YesNo)
            == ui::Answer::Yes)
        C_JUROS->setValue(juros->toDouble());
    DateEdit1->setFocus();
}

// Information only: it uses the current row and hoje, not the payment date field, and stores
// nothing.
void TForm_baixarec::CalcularJurosLista()
{
    const finance::InstalmentRow row = finance::currentInstalment(*CDS_BAIXAREC);
    if (row.isEmpty())
        return;
    ui::showMessage(shell::jurosAteHojeTexto(row.parcela, row.vencimento, row.valor,
                                             shell::jurosDaEmpresa(row.valor, row.vencimento, hoje)));
}

// Asks how the unpaid part of a partial payment is to be carried on as a new instalment. An empty
// result goes with baixa_cancelada at 1, which is how Button1Click knows to abandon the
// settlement; a confirmed dialog sets it to 0.
std::optional<ledger::Remainder> TForm_baixarec::perguntaRestante()
{
    ledger::Remainder rest;
    // The remainder's number is derived from the chosen instalment's number. An empty result means
    // it would not fit, and the partial payment is refused before any dialog opens.
    rest.number = finance::remainderNumber(escolhida_.parcela);
    if (rest.number.isEmpty()) {
        ui::showMessage(QStringLiteral("O número da parcela restante passaria de 3 caracteres: a baixa parcial dessa "
                                       "parcela não é possível."));
        baixa_cancelada = 1;
        return std::nullopt;
    }
    Tform_controlebaixas dialog(this);
    // Set before preparar and before the dialog is shown, so the session already identifies a
    // receivable while the dialog works.
    shell::session().tipo_conta = QStringLiteral("REC");
    dialog.preparar(finance::receivableShortfall(finance::amountOf(C_Valor), finance::amountOf(c_desc),
                                                 finance::amountOf(C_JUROS), finance::amountOf(C_VLRTOTAL)),
                    escolhida_.vencimento, escolhida_.statusRot == QLatin1String("S"));
    ui::showModal(&dialog);
    baixa_cancelada = dialog.confirmado ? 0 : 1;
    if (!dialog.confirmado)
        return std::nullopt;
    // Amount and due date come from the dialog's fields, so they reflect what the user entered
    // there. dueText, in contrast, keeps the due date of the original instalment.
    rest.value = dialog.valorRestante();
    rest.due = dialog.vencimentoRestante();
    rest.dueText = C_VENC->text();
    return rest;
}

// Every check comes before the ledger call, so a refused entry changes nothing and keeps the
// fields for correction. Once the ledger has been called, every outcome, failures included, leads
// to the list being reopened and the fields cleared.
void TForm_baixarec::Button1Click()
{
    if (Edit3->text().trimmed().isEmpty() || lanc_selecionado == 0) {
        ui::showMessage(QStringLiteral("Informe a Parcela a dá Baixa!"));
        Edit3->setFocus();
        return;
    }
    if (DateEdit1->isNull()) {
        ui::showMessage(QStringLiteral("Informe a Data de pagamento!"));
        DateEdit1->setFocus();
        return;
    }
    if (E_CODCLIENTE->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Informe o código do cliente!"));
        E_CODCLIENTE->setFocus();
        return;
    }
    const QString jaBaixada = QStringLiteral("ATENÇÃO... ESSA PARCELA JÁ FOI DADO BAIXA ANTERIORMENTE, PARA MODIFICAR "
                                             "A BAIXA VOCÊ TERÁ QUE EXCLUÍ-LA ANTES?");
    // This test uses the row copy taken when the instalment was chosen. Another terminal may have
    // settled it since, which is why the ledger can still answer AlreadySettled and the text is
    // shared.
    if (escolhida_.pagamento.isValid()) {
        ui::message(jaBaixada, shell::identity::caption, ui::Icon::Error);
        ui::showMessage(QStringLiteral("Baixa cancelada!"));
        return;
    }
    const QDate pagamento = DateEdit1->date();
    if (!pagamento.isValid()) {
        ui::showMessage(QStringLiteral("Data Inválida"));
        DateEdit1->setFocus();
        return;
    }
    // A payment dated today is accepted; only later days are refused.
    if (pagamento > hoje) {
        ui::showMessage(
            QStringLiteral("A data de pagamento informada está maior que a date de Hoje... isso não é permitdo!"));
        DateEdit1->setFocus();
        return;
    }
    // Compares calendar years, not elapsed time. With a payment in the previous year, year plus
    // one equals the current year and no question is asked; two years back it is smaller and the
    // user must confirm. The default answer is No.
    if (pagamento.year() + 1 < hoje.year()
        && ui::message(QStringLiteral("O ano de Pagamento que você está informando é bem Anterior ao Ano Atual do "
                                      "Windows, deseja continuar informando essa data?"),
                       shell::identity::caption, ui::Icon::Information, ui::Buttons::YesNo, ui::Answer::No)
            != ui::Answer::Yes)
        return;

    const base::Currency diferenca = finance::paidDifference(finance::amountOf(C_Valor), finance::amountOf(c_desc),
                                                             finance::amountOf(C_JUROS), finance::amountOf(C_VLRTOTAL));
    C_DIF_PAGO->setValue(diferenca.toDouble());
    ledger::Settlement s;
    // A negative difference means less was paid than is due, such as 60.00 against 100.00. Only
    // then is a remainder asked for; an exact payment or an overpayment goes on without one.
    if (diferenca < base::Currency()) {
        s.remainder = perguntaRestante();
        if (baixa_cancelada == 1) {
            // The flag is lowered again so that the next confirmation doesn't start out cancelled.
            // The fields stay filled.
            baixa_cancelada = 0;
            return;
        }
    }
    s.lanc = lanc_selecionado;
    s.customerName = LBL_NOMECLI->text();
    s.number = Edit3->text().trimmed();
    s.order = Edit2->text().trimmed();
    s.discount = c_desc->value();
    s.interest = C_JUROS->value();
    s.paid = C_VLRTOTAL->value();
    // The value as shown on screen travels with the request, next to the amount paid. The Changed
    // outcome below covers an instalment whose value was altered elsewhere in the meantime.
    s.value = C_Valor->value();
    s.paidOn = pagamento;
    s.today = hoje;
    s.operatorCode = shell::session().cod_oper;
    const ledger::SettleResult result = ledger::settleReceivable(DM->CONEX, s);
    // The ledger answers with an outcome, not just success or failure, so each case has its own
    // message. Success is silent: the refreshed list shows the result.
    switch (result.outcome) {
    case ledger::SettleOutcome::Settled:
        break;
    case ledger::SettleOutcome::AlreadySettled:
        ui::message(jaBaixada, shell::identity::caption, ui::Icon::Error);
        ui::showMessage(QStringLiteral("Baixa cancelada!"));
        break;
    case ledger::SettleOutcome::Missing:
        ui::showMessage(QStringLiteral("Parcela não existe!"));
        break;
    case ledger::SettleOutcome::Changed:
        ui::showMessage(QStringLiteral(
            "O valor dessa parcela foi alterado em outro terminal. Chame-a novamente para dar a Baixa!"));
        break;
    case ledger::SettleOutcome::Failed:
        ui::message(result.failure, shell::identity::caption, ui::Icon::Error);
        ui::showMessage(QStringLiteral("Processo cancelado. Não foi possível realizar a baixa!"));
        break;
    }

    try {
        // Reopens the stored statement, not one built from the fields, so the user sees the same
        // selection as before. The search by key has to run before limpaCampos, which sets
        // lanc_selecionado to zero.
        customers::openWith(*CDS_BAIXAREC, sql_lista);
        DBGrid1->setFocus();
        CDS_BAIXAREC->locate(QStringLiteral("LANC_REC"), lanc_selecionado);
    } catch (const std::exception& e) {
        ui::message(QStringLiteral("Falha, no momento de gravar a baixa, DETALHE: ") + db::describeError(e),
                    shell::identity::caption, ui::Icon::Error);
    }
    limpaCampos();
}

// Prepares for the next instalment of the same customer: the customer's code and name are kept and
// everything about the instalment is dropped. Clearing the key and the row copy makes Button1Click
// refuse until a new choice is made.
void TForm_baixarec::limpaCampos()
{
    baixa_cancelada = 0;
    C_VENC->clear();
    for (ui::CurrencyEdit* e : {C_Valor, c_desc, C_JUROS, C_VLRTOTAL})
        e->clear();
    DateEdit1->clear();
    Edit3->clear();
    Edit2->clear();
    LBL_DESCRICAO->clear();
    sem_limite = false;
    lanc_selecionado = 0;
    escolhida_ = {};
    E_CODCLIENTE->setFocus();
}

// Works on the current row of the list, not on the instalment loaded in the fields. Confirmation
// and permission are both checked before the ledger is called.
void TForm_baixarec::RetirarBaixa1Click()
{
    const finance::InstalmentRow row = finance::currentInstalment(*CDS_BAIXAREC);
    if (row.isEmpty())
        return;
    if (ui::message(QStringLiteral("Tem certeza que deseja Retirar essa baixa?"), shell::identity::caption,
                    ui::Icon::Error, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    // A zero in alt_receber means the operator may not take back receivable payments.
    if (shell::session().alt_receber == 0) {
        ui::showMessage(QStringLiteral("Você não tem permissão para retirar Baixas do Contas a Receber!"));
        return;
    }
    try {
        const ledger::ReverseResult result =
            ledger::reverseSettlement(DM->CONEX, {row.lanc, LBL_NOMECLI->text(), hoje, shell::session().cod_oper});
        if (result.outcome == ledger::ReverseOutcome::NotSettled) {
            ui::showMessage(QStringLiteral("Essa parcela está em aberto: não há baixa para retirar."));
        } else if (result.outcome == ledger::ReverseOutcome::Reversed) {
            // The monitoring entry is written only when a payment was really reversed, so refused
            // or failed attempts leave none. It uses the row copy taken before the reversal.
            finance::gravarMonit(QStringLiteral("RETIRARAM A BAIXA DA PARCELA N: ") + row.parcela
                                 + QStringLiteral("Pedido: ") + row.pedido + QStringLiteral(" VALOR ")
                                 + base::floatToStr(row.valor) + QStringLiteral("  DO CLIENTE: ") + E_CODCLIENTE->text()
                                 + QStringLiteral("  ") + LBL_NOMECLI->text());
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    try {
        // Refreshes the list after every attempt, even a failed one, because another terminal may
        // have changed the rows. The list is built anew from the customer and order fields, not
        // from sql_lista.
        E_CODCLIENTEExit();
    } catch (const std::exception&) {
        // The list stays as it was.
    }
}
