/*
 * Runs the quotes window: entering, browsing, saving, deleting, printing and mailing a quote. The
 * lines live in produtos_ and servicos_; the grid datasets are rebuilt from them by mostrarLinhas,
 * and the totals on screen are recomputed from them after each change. A quote is first opened by
 * NOVO or by the search, which sets aberto_, and editar() then switches from browsing to editing.
 * While updating_ is set, handlers ignore the changes the code itself makes to the fields. stamp_
 * holds the stored state last seen, is empty for a quote not yet stored, and must be replaced
 * after every successful write.
 */
#include "sales/quotes/unt_orca.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/base/user_settings.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "sales/grade_request.h"
#include "sales/quotes/quote_mail.h"
#include "sales/quotes/quote_math.h"
#include "sales/quotes/quote_sql.h"
#include "sales/quotes/quote_store.h"
#include "sales/quotes/unt_rel_orcamento.h"
#include "sales/sale_rules.h"
#include "sales/sale_sql.h"
#include "sales/services/service_lookup.h"
#include "sales/services/unt_servico.h"
#include "shell/error_door.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/unt_pesquisa.h"
#include "shell/window_openers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

using base::Currency;
using namespace sales::quotes;

namespace {

// Name of the registry value that keeps the last quote type between sessions.
const QString kTipoOrc = QStringLiteral("TIPO_ORC");

Currency cur(const ui::CurrencyEdit* e)
{
    return Currency::fromDouble(e->value());
}

double pct(const QLineEdit* e)
{
    return base::parseAmount(e->text());
}

// Shows one part, products or services. writePct is false when the percentage was the source,
// which leaves the operator's text as typed, and true when it was derived from an amount. Callers
// set updating_ around the call so these assignments don't start another calculation.
void mostrarParte(const PartTotals& t, ui::CurrencyEdit* sub, QLineEdit* pctEdit, ui::CurrencyEdit* desc,
                  ui::CurrencyEdit* total, bool writePct)
{
    sub->setValue(t.sub.toDouble());
    if (writePct)
        pctEdit->setText(sales::percentText(t.pct));
    desc->setValue(t.desc.toDouble());
    total->setValue(t.total.toDouble());
}

} // namespace

TForm_orca::TForm_orca(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_orca"));
    setCaption(QStringLiteral("QUIRANOVA - ORÇAMENTO"));
    buildHead();
    buildServices();
    buildProducts();
    buildButtons();
    buildSearch();
    buildEmail();
    connectSignals();
    mapKeys();

    // Rows picked in the search windows arrive through these subscriptions. Each one fills the
    // code field and then calls its exit handler directly, so a picked code goes through the same
    // lookup as a typed one.
    subscriptions_.push_back(
        shell::pick::subscribe(shell::pick::Tag{kTagProduto, {}}, [this](const shell::pick::PickedRow& row) {
            E_CODPROD->setText(row.value(QStringLiteral("COD_PROD")));
            E_CODPRODExit();
            E_QUANT->setFocus();
        }));
    subscriptions_.push_back(shell::pick::subscribe(shell::pick::customerTag(shell::pick::origin::ORCAMENTO),
                                                    [this](const shell::pick::PickedRow& row) {
                                                        DBEdit1->setText(row.value(QStringLiteral("COD_CLI")));
                                                        DBEdit1Exit();
                                                    }));
    subscriptions_.push_back(shell::pick::subscribe(shell::pick::Tag{TForm_Servico::kServicoOrcamento, {}},
                                                    [this](const shell::pick::PickedRow& row) {
                                                        E_CODSERV->setText(row.value(QStringLiteral("AUTOCOD")));
                                                        E_CODSERVExit();
                                                    }));

    base::UserSettings registry(shell::identity::registryKey);
    // The stored value could be anything, so it is forced into the three positions of the type
    // list: 7 becomes 2 and -1 becomes 0.
    tipoLembrado_ = qBound(0, registry.readInteger(kTipoOrc, 0), 2);
    ZerarCampoTotal();
    ativa_btn(false);
    // The head stays locked until btn_novoClick or mostrar opens a quote.
    Panel_cabecalho->setEnabled(false);
}

TForm_orca::~TForm_orca() = default;

// --- state --------------------------------------------------------------------------------

bool TForm_orca::editando() const
{
    // There is no separate editing flag: the state of this button is the state of the window.
    // Enabling or disabling it anywhere but in ativa_btn would change what closing, deleting and
    // searching allow.
    return BTN_CONCLUIR->isEnabled();
}

void TForm_orca::ativa_btn(bool editing)
{
    btn_novo->setEnabled(!editing);
    BTN_EXCLUIR->setEnabled(!editing);
    BTN_LOC->setEnabled(!editing);
    btn_cancelar->setEnabled(editing);
    BTN_CONCLUIR->setEnabled(editing);
}

void TForm_orca::editar()
{
    // Called by every handler that changes the quote. It does nothing while the code fills the
    // fields, when no quote is open, or when editing has already begun.
    if (updating_ || !aberto_ || editando())
        return;
    ativa_btn(true);
}

// Also clears the customer's name, so it must not run after a loaded quote has been filled in.
void TForm_orca::ZerarCampoTotal()
{
    updating_ = true;
    for (ui::CurrencyEdit* e : {c_subtotal, c_vlrdesconto, CURR_TOTALPROD, CURR_SUBSERV, VLR_DESCSERV, CURR_TOTALSERV})
        e->setValue(0);
    IDDESC_PROD->setText(QStringLiteral("0"));
    IDDESC_SERV->setText(QStringLiteral("0"));
    CUR_TOTALGERAL->setValue(0);
    Nome_cliente->clear();
    updating_ = false;
}

void TForm_orca::MostrarCampos()
{
    // The index is -1 when no type is chosen or the stored type isn't in the list; the last valid
    // type then decides the layout.
    int tipo = DBComboBox1->currentIndex();
    if (tipo < 0 || tipo > 2)
        tipo = tipoLembrado_;
    Panel_servicos->setVisible(tipo != 0);
    Panel_produtos->setVisible(tipo != 2);
    tipoLembrado_ = tipo;
    // The size is settled before the position because the height has just changed with the panels.
    // With 768 pixels available and a height of 600 the window goes to y 84; a window taller than
    // the screen starts at 0 so that its top stays visible.
    adjustSize();
    if (QScreen* s = screen())
        move(x(), qMax(0, (s->availableGeometry().height() - height()) / 2));
}

void TForm_orca::formShow()
{
    MostrarCampos();
    // Nothing can be typed into a quote before NOVO opens one.
    btn_novo->setFocus();
}

// --- lines on screen --------------------------------------------------------------------------

void TForm_orca::mostrarLinhas()
{
    // The datasets are emptied and refilled in vector order. The delete handlers depend on this:
    // they use the current grid row directly as an index into the vectors.
    CDS_ORCA->emptyDataSet();
    for (const QuoteProduct& p : produtos_) {
        CDS_ORCA->append();
        CDS_ORCA->fieldByName(QStringLiteral("AUTOCOD_ORC"))->setAsInteger(p.autocod);
        CDS_ORCA->fieldByName(QStringLiteral("CODPROD_ORC"))->setAsInteger(p.produto);
        CDS_ORCA->fieldByName(QStringLiteral("NOMEPROD_ORC"))->setAsString(p.nome);
        CDS_ORCA->fieldByName(QStringLiteral("QUT_ORC"))->setAsFloat(p.qt);
        CDS_ORCA->fieldByName(QStringLiteral("PCUNT_ORC"))->setAsFloat(p.preco);
        // TOTAL_VD exists only for the grid; the store neither reads nor writes a total for
        // product lines.
        CDS_ORCA->fieldByName(QStringLiteral("TOTAL_VD"))->setAsFloat(p.qt * p.preco);
        CDS_ORCA->post();
    }
    CDS_SERVICO->emptyDataSet();
    for (const QuoteService& s : servicos_) {
        CDS_SERVICO->append();
        CDS_SERVICO->fieldByName(QStringLiteral("AUTOCOD"))->setAsInteger(s.autocod);
        CDS_SERVICO->fieldByName(QStringLiteral("COD_SERV"))->setAsInteger(s.servico);
        CDS_SERVICO->fieldByName(QStringLiteral("DESC_SERV"))->setAsString(s.descricao);
        CDS_SERVICO->fieldByName(QStringLiteral("QUT_SERV"))->setAsFloat(s.qt);
        CDS_SERVICO->fieldByName(QStringLiteral("VALOR"))->setAsFloat(s.valor);
        CDS_SERVICO->fieldByName(QStringLiteral("TOTAL_SERV"))->setAsFloat(s.total);
        CDS_SERVICO->post();
    }
}

namespace {

// Sums in Currency instead of double so that binary rounding errors don't build up over many
// lines.
Currency subtotalProdutos(const std::vector<QuoteProduct>& lines)
{
    Currency sum;
    for (const QuoteProduct& p : lines)
        sum += Currency::fromDouble(p.preco) * p.qt;
    return sum;
}

Currency subtotalServicos(const std::vector<QuoteService>& lines)
{
    Currency sum;
    for (const QuoteService& s : lines)
        sum += Currency::fromDouble(s.total);
    return sum;
}

} // namespace

void TForm_orca::totaisProdutos()
{
    updating_ = true;
    // With a subtotal of 200 and 10 percent the discount becomes 20 and the total 180. With 0
    // percent and a typed amount of 15, the 15 stays and the total becomes 185. The percentage
    // field isn't rewritten in either case.
    mostrarParte(afterLines(Part::Produtos, subtotalProdutos(produtos_), pct(IDDESC_PROD), cur(c_vlrdesconto)),
                 c_subtotal, IDDESC_PROD, c_vlrdesconto, CURR_TOTALPROD, false);
    updating_ = false;
    totalGeral();
}

void TForm_orca::totaisServicos()
{
    updating_ = true;
    mostrarParte(afterLines(Part::Servicos, subtotalServicos(servicos_), pct(IDDESC_SERV), cur(VLR_DESCSERV)),
                 CURR_SUBSERV, IDDESC_SERV, VLR_DESCSERV, CURR_TOTALSERV, false);
    updating_ = false;
    totalGeral();
}

void TForm_orca::totalGeral()
{
    // Adds the two totals as shown, so it has to run after both parts have been brought up to
    // date.
    CUR_TOTALGERAL->setValue((cur(CURR_TOTALPROD) + cur(CURR_TOTALSERV)).toDouble());
}

// The typed percentage sets the amount and the total. editar() comes first so that a quote being
// browsed switches to editing and the change can be saved.
void TForm_orca::IDDESC_PRODExit()
{
    if (updating_ || !aberto_)
        return;
    editar();
    updating_ = true;
    mostrarParte(byPercent(Part::Produtos, cur(c_subtotal), pct(IDDESC_PROD)), c_subtotal, IDDESC_PROD, c_vlrdesconto,
                 CURR_TOTALPROD, false);
    updating_ = false;
    totalGeral();
}

// The reverse of IDDESC_PRODExit: the typed amount sets the percentage, which is why the
// percentage field is rewritten here.
void TForm_orca::c_vlrdescontoExit()
{
    if (updating_ || !aberto_)
        return;
    editar();
    updating_ = true;
    mostrarParte(byDiscount(cur(c_subtotal), cur(c_vlrdesconto)), c_subtotal, IDDESC_PROD, c_vlrdesconto,
                 CURR_TOTALPROD, true);
    updating_ = false;
    totalGeral();
}

void TForm_orca::IDDESC_SERVExit()
{
    if (updating_ || !aberto_)
        return;
    editar();
    // An emptied field is shown as 0, the value it is meant to count as.
    if (IDDESC_SERV->text().trimmed().isEmpty())
        IDDESC_SERV->setText(QStringLiteral("0"));
    updating_ = true;
    mostrarParte(byPercent(Part::Servicos, cur(CURR_SUBSERV), pct(IDDESC_SERV)), CURR_SUBSERV, IDDESC_SERV,
                 VLR_DESCSERV, CURR_TOTALSERV, false);
    updating_ = false;
    totalGeral();
}

void TForm_orca::VLR_DESCSERVExit()
{
    if (updating_ || !aberto_)
        return;
    editar();
    updating_ = true;
    mostrarParte(byDiscount(cur(CURR_SUBSERV), cur(VLR_DESCSERV)), CURR_SUBSERV, IDDESC_SERV, VLR_DESCSERV,
                 CURR_TOTALSERV, true);
    updating_ = false;
    totalGeral();
}

// --- head --------------------------------------------------------------------------------------

void TForm_orca::btn_novoClick()
{
    // Tests the button itself, so a call from elsewhere during editing can't wipe the quote on
    // screen.
    if (!btn_novo->isEnabled())
        return;
    aberto_ = true;
    // With an empty stamp the next save treats the quote as not stored, and with the number field
    // cleared below, numerar() will draw a new number.
    stamp_.clear();
    produtos_.clear();
    servicos_.clear();
    updating_ = true;
    DBEdit3->clear();
    DBDateEdit1->setDate(QDate::currentDate());
    DBEdit1->clear();
    E_MAIL->clear();
    DBC_PRAZO->setCurrentIndex(-1);
    DBDateEdit3->clear();
    DBMemo1->clear();
    // The type is set before MostrarCampos runs, since the visible panels follow from it.
    DBComboBox1->setCurrentIndex(tipoLembrado_);
    updating_ = false;
    mostrarLinhas();
    ZerarCampoTotal();
    Panel_cabecalho->setEnabled(true);
    ativa_btn(true);
    MostrarCampos();
    DBComboBox1->setFocus();
}

void TForm_orca::DBEdit1Exit()
{
    const QString codigo = DBEdit1->text().trimmed();
    if (codigo.isEmpty())
        return;
    // Code 0 is the walk-in customer: nothing is looked up and the name is opened for typing. Any
    // other code makes the name read-only, because it then comes from the customer register.
    if (codigo == QLatin1String("0")) {
        Nome_cliente->setReadOnly(false);
        Nome_cliente->clear();
        Nome_cliente->setFocus();
        return;
    }
    Nome_cliente->setReadOnly(true);
    try {
        db::SqlQuery q(DM->CONEX, quote_sql::customer());
        bool ok = false;
        const qint64 cod = codigo.toLongLong(&ok);
        // Text that isn't a number, or is above the 32-bit limit, is searched as -1. So "abc" or
        // 3000000000 is meant to end in the warning below and not in a parameter error.
        q.setInt(QStringLiteral("COD_CLI"), ok && cod <= 2147483647 ? cod : -1);
        q.open();
        if (q.eof()) {
            DBEdit1->clear();
            Nome_cliente->clear();
            shell::warn(QStringLiteral("Cliente não existente"));
            DBEdit1->setFocus();
            return;
        }
        Nome_cliente->setText(q.field(QStringLiteral("NOME_CLI")).asString());
        // Choosing a customer replaces whatever address was in the field with the registered one.
        E_MAIL->setText(q.field(QStringLiteral("E_MAIL_CLI")).asString());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Returns the verdict as well as warning, so that BTN_CONCLUIRClick can stop a save on a bad
// address.
bool TForm_orca::E_MAILExit()
{
    if (addressValid(E_MAIL->text()))
        return true;
    shell::warn(QStringLiteral("Esse e-mail está inválido!"));
    E_MAIL->setFocus();
    return false;
}

void TForm_orca::pesquisarCliente()
{
    // NOVO is enabled exactly when nothing is being edited, so a customer can only be searched for
    // during editing.
    if (btn_novo->isEnabled())
        return;
    TForm_pesquisa* search = ensureFormPesquisa();
    // These session values tell the search window what to list and who is asking. The chosen row
    // returns through the customer subscription made in the constructor, which listens for this
    // same origin.
    shell::session().pesq_tabela = shell::pick::kind::CLIENTES;
    shell::session().pesq_origem = shell::pick::origin::ORCAMENTO;
    ui::showModal(search);
}

// --- products -----------------------------------------------------------------------------------

void TForm_orca::limparEntradaProduto()
{
    E_CODPROD->clear();
    E_DESC->clear();
    E_QUANT->clear();
    CurrencyEdit2->setValue(0);
    LBL_SALDOATUAL->setText(QStringLiteral("0"));
    // Resetting produto_ also clears its found flag, so BTN_INCLUIRPRODClick ignores further
    // clicks until another product has been looked up.
    produto_ = {};
}

void TForm_orca::pesquisarProduto()
{
    shell::session().pesq_tabela = kTagProduto;
    try {
        shell::openWindow(QStringLiteral("Form_consprod"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_orca::E_CODPRODExit()
{
    const QString codigo = E_CODPROD->text().trimmed();
    if (codigo.isEmpty())
        return;
    // Forgotten before the lookup: if the search fails or throws, the previous product can't be
    // added under the new code.
    produto_ = {};
    try {
        std::unique_ptr<db::SqlQuery> q;
        qint64 cod = 0;
        // The text is tried as a product code first. If it isn't one, or no product has it, it is
        // tried as a barcode, provided it has at most 20 characters. A longer text leaves q null
        // or without a row, and both lead to the warning.
        if (sales::asProductCode(codigo, cod)) {
            q = std::make_unique<db::SqlQuery>(DM->CONEX, sales::sql::productByCode());
            q->setInt(QStringLiteral("CODIGO"), cod);
            q->open();
        }
        if ((!q || q->eof()) && codigo.size() <= 20) {
            q = std::make_unique<db::SqlQuery>(DM->CONEX, sales::sql::productByBarcode());
            q->setString(QStringLiteral("CODBARRA"), codigo);
            q->open();
        }
        if (!q || q->eof()) {
            E_CODPROD->clear();
            shell::warn(QStringLiteral("Não existe produto com esse código"));
            E_CODPROD->setFocus();
            return;
        }
        produto_.found = true;
        produto_.cod = q->field(QStringLiteral("COD_PROD")).asInt64();
        produto_.usaGrade = q->field(QStringLiteral("USA_GRADE")).asString();
        produto_.estoque = q->field(QStringLiteral("ESTOQ_PROD")).asDouble();
        E_DESC->setText(q->field(QStringLiteral("NOME_PROD")).asString());
        LBL_SALDOATUAL->setText(base::floatToStr(produto_.estoque));
        // Only a suggestion: adicionarProduto takes the price from this field, so a price changed
        // by the operator is the one that goes into the line.
        CurrencyEdit2->setValue(q->field(QStringLiteral("PV_PRAZO_PROD")).asDouble());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_orca::numerar()
{
    // A quote draws its number once; later calls find the field filled and return. An error while
    // drawing passes to the caller.
    if (!DBEdit3->text().trimmed().isEmpty())
        return;
    const qint64 numero = drawQuoteNumber(DM->CONEX);
    // The number is padded to seven digits, so 123 shows as 0000123; orcamento() reads it back as
    // 123.
    DBEdit3->setText(base::formatFloat(QStringLiteral("#0000000"), double(numero)));
}

void TForm_orca::adicionarProduto(qint64 grade, const QString& nome, double quant)
{
    // Key 0 marks the line as not stored, which is what makes saveQuote insert it.
    produtos_.push_back({0, produto_.cod, nome, quant, CurrencyEdit2->value(), grade});
}

void TForm_orca::BTN_INCLUIRPRODClick()
{
    if (!aberto_ || !produto_.found)
        return;
    const QString texto = E_QUANT->text().trimmed();
    if (texto.isEmpty()) {
        shell::warn(QStringLiteral("Informe a quantidade!"));
        E_QUANT->setFocus();
        return;
    }
    const double quant = base::parseAmount(texto);
    const auto pergunta = [](const QString& text) {
        return ui::message(text, shell::identity::caption, ui::Icon::Question, ui::Buttons::YesNo) == ui::Answer::Yes;
    };
    // The two stock questions are independent. With a stock of 5 and 8 requested only the second
    // is asked; with a stock of 0 and 3 requested both are. A No to either leaves the entry as
    // typed.
    if (produto_.estoque <= 0
        && !pergunta(
            QStringLiteral("Este produto está com o estoque zerado, deseja mesmo assim colocar no orçamento?")))
        return;
    if (produto_.estoque < quant
        && !pergunta(
            QStringLiteral("Você está informando uma quantidade maior que a disponível no estoque, deseja continuar?")))
        return;
    if (quant <= 0) {
        shell::warn(QStringLiteral("Informe uma quantidade!"));
        E_QUANT->setFocus();
        return;
    }
    try {
        // The number is drawn before any line is added, so a failure here leaves the lines as they
        // were.
        numerar();
        if (produto_.usaGrade == QLatin1String("S")) {
            // A product with a grade is split by the operator: each share above 0 becomes its own
            // line with the grade's description after the name. Sharing 5 as 3, 2 and 0 gives two
            // lines.
            const auto shares = sales::askGrade(produto_.cod, texto, kTagGrade, QStringLiteral("Orcamento"));
            if (shares)
                for (const sales::GradeShare& s : *shares)
                    if (s.quant > 0)
                        adicionarProduto(s.grade, E_DESC->text() + QLatin1Char(' ') + s.descricao, s.quant);
        } else {
            adicionarProduto(0, E_DESC->text(), quant);
        }
        // Adding to a stored quote that is only being browsed moves it into editing, so the new
        // lines wait for BTN_CONCLUIR.
        editar();
        mostrarLinhas();
        totaisProdutos();
        limparEntradaProduto();
        E_CODPROD->setFocus();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- services ------------------------------------------------------------------------------------

void TForm_orca::limparEntradaServico()
{
    E_CODSERV->clear();
    E_DESCSERV->clear();
    E_QUTSERV->clear();
    CURR_PRECOSERV->setValue(0);
}

void TForm_orca::pesquisarServico()
{
    // The chosen service comes back through the kServicoOrcamento subscription made in the
    // constructor.
    sales::services::pesquisarServico(this, TForm_Servico::kServicoOrcamento);
}

void TForm_orca::E_CODSERVExit()
{
    const QString codigo = E_CODSERV->text().trimmed();
    if (codigo.isEmpty())
        return;
    try {
        const auto servico = sales::services::findService(DM->CONEX, codigo);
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

void TForm_orca::BTN_INCLUIRSERVClick()
{
    if (!aberto_)
        return;
    // The description is checked too, because it is filled by the lookup: a code without one was
    // not resolved to a service.
    if (E_CODSERV->text().trimmed().isEmpty() || E_DESCSERV->text().isEmpty()) {
        shell::warn(QStringLiteral("Favor informe o Código do Serviço!"));
        E_CODSERV->setFocus();
        return;
    }
    // A service is counted in whole units.
    const double quant = std::trunc(base::parseAmount(E_QUTSERV->text()));
    // By now the fraction has been cut off: two and a half goes on as 2, while a half has become 0
    // and is refused.
    if (quant <= 0) {
        shell::warn(QStringLiteral("Informe uma quantidade do serviço!"));
        E_QUTSERV->setFocus();
        return;
    }
    try {
        numerar();
        // The unit price and the line total are both derived from this one Currency value, so they
        // can't disagree about the price.
        const Currency preco = cur(CURR_PRECOSERV);
        servicos_.push_back({0, E_CODSERV->text().trimmed().toLongLong(), E_DESCSERV->text(), quant, preco.toDouble(),
                             sales::lineTotal(quant, preco).toDouble()});
        editar();
        mostrarLinhas();
        totaisServicos();
        limparEntradaServico();
        E_CODSERV->setFocus();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- store -------------------------------------------------------------------------------------

Quote TForm_orca::orcamento() const
{
    // Collects the quote from the screen as it stands, including the totals, which are not
    // recalculated. A blank customer code converts to 0, the walk-in customer, and a blank number
    // to 0, so numerar() has to run before the result is saved.
    Quote q;
    QuoteHead& h = q.head;
    h.numero = DBEdit3->text().trimmed().toLongLong();
    h.cliente = DBEdit1->text().trimmed().toLongLong();
    h.nomeCliente = Nome_cliente->text();
    h.email = E_MAIL->text().trimmed();
    h.data = DBDateEdit1->date();
    h.validade = DBDateEdit3->date();
    h.tipo = DBComboBox1->currentText();
    h.prazo = DBC_PRAZO->currentText();
    h.obs = DBMemo1->toPlainText();
    h.indDesc = pct(IDDESC_PROD);
    h.desc = c_vlrdesconto->value();
    h.totalProd = CURR_TOTALPROD->value();
    h.indDescServ = pct(IDDESC_SERV);
    h.descServ = VLR_DESCSERV->value();
    h.totalServ = CURR_TOTALSERV->value();
    q.produtos = produtos_;
    q.servicos = servicos_;
    return q;
}

QuoteDocument TForm_orca::documento() const
{
    // Also built from the screen, so a printed or mailed quote shows changes that haven't been
    // saved yet.
    QuoteDocument d;
    d.quote = orcamento();
    d.subProd = c_subtotal->value();
    d.descProd = c_vlrdesconto->value();
    d.totalProd = CURR_TOTALPROD->value();
    d.subServ = CURR_SUBSERV->value();
    d.descServ = VLR_DESCSERV->value();
    d.totalServ = CURR_TOTALSERV->value();
    d.totalGeral = CUR_TOTALGERAL->value();
    d.empresa = registers::nomeEmpresa();
    d.emitidoPor = Edit3->text();
    d.cargo = Edit4->text();
    return d;
}

// True means that the write did not happen and the caller must stop; the operator has been told by
// then. NotStored counts as not refused, which lets BTN_EXCLUIRClick go on and clear a quote that
// was never stored.
bool TForm_orca::recusado(const sales::services::StoreResult& r)
{
    if (r.outcome == Outcome::Changed) {
        shell::warn(QStringLiteral("Este orçamento foi alterado ou excluído em outro terminal enquanto estava na tela. "
                                   "Nada foi gravado; abra-o de novo."));
        return true;
    }
    if (r.outcome != Outcome::Failed)
        return false;
    for (const QString& falha : r.falhas)
        shell::showError(falha);
    return true;
}

void TForm_orca::BTN_CONCLUIRClick()
{
    if (DBComboBox1->currentIndex() < 0) {
        shell::warn(QStringLiteral("Favor informe o TIPO DE ORÇAMENTO!"));
        DBComboBox1->setFocus();
        return;
    }
    if (!aberto_ || !editando())
        return;
    // The address is checked again here, since saving must not depend on the field's own exit
    // check having passed.
    if (!E_MAILExit())
        return;
    try {
        // A quote with a head only still takes its number.
        numerar();
        const Saved saved = saveQuote(DM->CONEX, {orcamento(), stamp_});
        if (recusado(saved.result))
            return;
        // The returned lines carry the keys of the rows just inserted. Keeping the old ones, still
        // at key 0, would insert them a second time on the next save.
        produtos_ = saved.quote.produtos;
        servicos_ = saved.quote.servicos;
        // No service line was written for this type, so any entered before the type was changed
        // leave the screen.
        if (DBComboBox1->currentText() == kTipoProdutos)
            servicos_.clear();
        // The save changed the stored quote, so with the old stamp the next write would be refused
        // as changed elsewhere.
        stamp_ = saved.stamp;
        mostrarLinhas();
        tipoLembrado_ = DBComboBox1->currentIndex();
        shell::tell(QStringLiteral("Dados do Orçamento Gravado com sucesso!"));
        // Reached only after success; a refused or failed save stays in editing with everything
        // typed still on screen.
        ativa_btn(false);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_orca::btn_cancelarClick()
{
    // Closes the quote without reading the stored one back. It also serves as the clean-up after a
    // quote has been deleted.
    ativa_btn(false);
    aberto_ = false;
    stamp_.clear();
    produtos_.clear();
    servicos_.clear();
    updating_ = true;
    DBEdit3->clear();
    DBEdit1->clear();
    E_MAIL->clear();
    DBMemo1->clear();
    DBDateEdit3->clear();
    updating_ = false;
    mostrarLinhas();
    ZerarCampoTotal();
    Panel_cabecalho->setEnabled(false);
}

void TForm_orca::mostrar(const Quote& q)
{
    aberto_ = true;
    updating_ = true;
    const QuoteHead& h = q.head;
    DBEdit3->setText(base::formatFloat(QStringLiteral("#0000000"), double(h.numero)));
    DBDateEdit1->setDate(h.data);
    // A stored type missing from the list selects nothing, and MostrarCampos then falls back on
    // the remembered type.
    DBComboBox1->setCurrentIndex(quoteTypes().indexOf(h.tipo));
    DBEdit1->setText(QString::number(h.cliente));
    Nome_cliente->setText(h.nomeCliente);
    Nome_cliente->setReadOnly(h.cliente != 0);
    E_MAIL->setText(h.email);
    DBC_PRAZO->setCurrentIndex(h.prazo.isEmpty() ? -1 : DBC_PRAZO->findText(h.prazo));
    DBDateEdit3->setDate(h.validade);
    DBMemo1->setPlainText(h.obs);
    produtos_ = q.produtos;
    servicos_ = q.servicos;
    mostrarLinhas();
    // The stored totals as they were written.
    c_subtotal->setValue(subtotalProdutos(produtos_).toDouble());
    // The stored discounts and totals are shown without going through afterLines, so opening an
    // old quote doesn't change its figures. Only the subtotals are worked out from the lines.
    IDDESC_PROD->setText(sales::percentText(h.indDesc));
    c_vlrdesconto->setValue(h.desc);
    // The part that the type leaves out is shown as 0, so that totalGeral() below doesn't add a
    // leftover stored total.
    CURR_TOTALPROD->setValue(h.tipo == kTipoServicos ? 0 : h.totalProd);
    CURR_SUBSERV->setValue(subtotalServicos(servicos_).toDouble());
    IDDESC_SERV->setText(sales::percentText(h.indDescServ));
    VLR_DESCSERV->setValue(h.descServ);
    CURR_TOTALSERV->setValue(h.tipo == kTipoProdutos ? 0 : h.totalServ);
    updating_ = false;
    totalGeral();
    Panel_cabecalho->setEnabled(true);
    MostrarCampos();
}

bool TForm_orca::abrirOrcamento(qint64 numero)
{
    // An unknown number returns before anything is touched, leaving the current quote and its
    // stamp in place.
    const auto q = readQuote(DM->CONEX, numero);
    if (!q)
        return false;
    stamp_ = quoteStamp(DM->CONEX, numero);
    mostrar(*q);
    // A loaded quote starts in browsing; the first change made through editar() turns editing on.
    ativa_btn(false);
    return true;
}

// --- deletions -------------------------------------------------------------------------------

void TForm_orca::ExcluirProduto1Click()
{
    const int row = CDS_ORCA->currentRow();
    if (row < 0 || row >= int(produtos_.size()))
        return;
    if (ui::message(QStringLiteral("Deseja excluir esse Produto?"), shell::identity::caption, ui::Icon::Warning,
                    ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    const QuoteProduct linha = produtos_[std::size_t(row)];
    produtos_.erase(produtos_.begin() + row);
    // Recalculated before the store is called, because removeProductLine writes the head that
    // orcamento() reads from these fields.
    totaisProdutos();
    // During editing, or when the line or the quote isn't stored yet, the removal stays in memory;
    // saving later deletes the stored row through deleteMissing.
    if (editando() || linha.autocod == 0 || stamp_.isEmpty()) {
        mostrarLinhas();
        editar();
        return;
    }
    // A stored quote being browsed: the line and the new totals are stored at once.
    try {
        const Saved saved = removeProductLine(DM->CONEX, {orcamento().head, stamp_, linha.autocod});
        if (recusado(saved.result)) {
            // Nothing was stored, so the line goes back to its old position and the totals are
            // worked out again. The grid was not rebuilt yet and still shows it.
            produtos_.insert(produtos_.begin() + row, linha);
            totaisProdutos();
            return;
        }
        if (saved.stamp.isEmpty()) {
            // The products quote lost its last line and went with it.
            btn_cancelarClick();
            return;
        }
        stamp_ = saved.stamp;
        mostrarLinhas();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_orca::ExcluirServico1Click()
{
    const int row = CDS_SERVICO->currentRow();
    if (row < 0 || row >= int(servicos_.size()))
        return;
    if (ui::message(QStringLiteral("DESEJA EXCLUIR ESSE SERVIÇO?"), QStringLiteral("SERVIÇO"), ui::Icon::Warning,
                    ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes) {
        shell::tell(QStringLiteral("Exclusão CANCELADA!"));
        return;
    }
    // The whole list is kept so that a refused save can bring back the removed service in its
    // place.
    const std::vector<QuoteService> antes = servicos_;
    servicos_.erase(servicos_.begin() + row);
    totaisServicos();
    try {
        // The quote is stored at once with its new service totals.
        numerar();
        // Unlike the removal of a product, this saves the entire quote, so other changes pending
        // on screen are stored along with it.
        const Saved saved = saveQuote(DM->CONEX, {orcamento(), stamp_});
        if (recusado(saved.result)) {
            servicos_ = antes;
            mostrarLinhas();
            totaisServicos();
            return;
        }
        // The save may also have inserted lines that were new, so both lists are replaced to pick
        // up their keys.
        produtos_ = saved.quote.produtos;
        servicos_ = saved.quote.servicos;
        stamp_ = saved.stamp;
        mostrarLinhas();
        shell::tell(QStringLiteral("Serviço Excluído com Sucesso!"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_orca::BTN_EXCLUIRClick()
{
    if (!BTN_EXCLUIR->isEnabled() || !aberto_)
        return;
    if (ui::message(QStringLiteral("Deseja excluir esse Orçamento de compra?"), shell::identity::caption,
                    ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes) {
        shell::tell(QStringLiteral("Tentativa cancelada!"));
        ativa_btn(false);
        return;
    }
    const qint64 numero = DBEdit3->text().trimmed().toLongLong();
    try {
        // The stamp goes along, so a quote changed elsewhere since it was opened is not deleted. A
        // quote never stored comes back as NotStored: the screen is cleared, but no monitoring
        // entry is written.
        const auto r = deleteQuote(DM->CONEX, numero, stamp_);
        if (recusado(r))
            return;
        if (r.outcome == Outcome::Done && shell::settings().monitora == 1)
            DM->GravarMonit(QStringLiteral("EFETUARAM A EXCLUSÃO DE UM ORÇAMENTO DE Nº: ") + QString::number(numero),
                            shell::session().cod_oper);
        btn_cancelarClick();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- search --------------------------------------------------------------------------------------

void TForm_orca::BTN_LOCClick()
{
    if (!BTN_LOC->isEnabled())
        return;
    // Closing the dataset empties the results of the previous search before the panel appears.
    CDS_PESQG->close();
    PANEL_PESQUISA->move(8, Panel_servicos->isVisible() && Panel_produtos->isVisible() ? 180 : 40);
    PANEL_PESQUISA->show();
    PANEL_PESQUISA->raise();
    Edit1->setFocus();
}

void TForm_orca::BTN_CONSULTARClick()
{
    const int campo = ComboBox1->currentIndex();
    if (campo < 0)
        return;
    QString texto = Edit1->text().trimmed();
    // The position in the combo box is used directly as the enum value, so its items must follow
    // the order number, customer name, customer code.
    const auto field = static_cast<quote_sql::SearchField>(campo);
    if (field == quote_sql::SearchField::NomeCliente)
        texto = texto.toUpper();
    try {
        CDS_PESQG->close();
        CDS_PESQG->setCommandText(quote_sql::search(field));
        CDS_PESQG->setParam(QStringLiteral("TEXTO"), texto);
        CDS_PESQG->open();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_orca::BTN_TODOSClick()
{
    try {
        CDS_PESQG->close();
        CDS_PESQG->setCommandText(quote_sql::searchAll());
        CDS_PESQG->open();
        // The list is ordered by number, so the cursor lands on the highest quote number.
        CDS_PESQG->last();
        DBGrid2->setFocus();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_orca::DBGrid2DblClick()
{
    if (!CDS_PESQG->isActive() || CDS_PESQG->isEmpty())
        return;
    // Opening another quote replaces the lines and the head on screen, so unsaved changes have to
    // be settled first.
    if (editando()) {
        shell::warn(QStringLiteral("Favor, salve ou cancele os dados editados antes de Fechar"));
        return;
    }
    try {
        const qint64 numero = CDS_PESQG->fieldByName(QStringLiteral("COD_ORCM"))->asInt64();
        PANEL_PESQUISA->hide();
        abrirOrcamento(numero);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- documents --------------------------------------------------------------------------------

void TForm_orca::Button3Click()
{
    if (!aberto_)
        return;
    try {
        // The wait cursor lasts for this scope and is also released if printing throws.
        ui::WaitCursor wait;
        printQuote(documento());
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

void TForm_orca::Btn_emailClick()
{
    Panel_email->move(qMax(0, width() - Panel_email->width() - 8), 35);
    Panel_email->show();
    Panel_email->raise();
    Edit3->setFocus();
}

void TForm_orca::Button4Click()
{
    if (!aberto_)
        return;
    try {
        const MailOutcome r = sendQuote(*DM->CDS_CONTAEM, documento(), CheckBox1->isChecked());
        // A missing or refused address leads back to the address field. Without an account or a
        // type the panel stays open, and it is hidden once the message has been sent.
        if (r == MailOutcome::NoAddress || r == MailOutcome::Refused) {
            Panel_email->hide();
            E_MAIL->setFocus();
            return;
        }
        if (r == MailOutcome::Sent)
            Panel_email->hide();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- closing ---------------------------------------------------------------------------------

bool TForm_orca::queryClose()
{
    // Saving or cancelling ends editing and so allows closing. A quote that is only being browsed
    // closes without a question.
    if (editando()) {
        shell::warn(QStringLiteral("Favor, salve ou cancele os dados editados antes de Fechar"));
        return false;
    }
    return true;
}

void TForm_orca::formClose()
{
    base::UserSettings registry(shell::identity::registryKey);
    registry.createKey();
    // Keeps the last type shown, which the constructor reads back to preselect the type of a new
    // quote.
    registry.writeInteger(kTipoOrc, tipoLembrado_);
    // The shared search setting is cleared only if it is still this window's, so a value set by
    // another window survives.
    if (shell::session().pesq_tabela == kTagProduto)
        shell::session().pesq_tabela.clear();
}

namespace sales::quotes {

void abrirOrcamentos(QWidget* parent)
{
    // The window lives on the stack: showModal has to return before it is destroyed, and no quote
    // state carries over to the next opening except the remembered type.
    TForm_orca window(parent);
    ui::showModal(&window);
}

} // namespace sales::quotes
