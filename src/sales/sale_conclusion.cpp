/*
 * Takes a closed sale from the closing screen, completes it with the session, the data module's
 * datasets and the selling screen's hand-over, and passes it to the commit. Only a committed sale
 * goes on to the receipt, the success message and the clean-up; any other outcome returns with
 * screens, session and datasets as they were. The clean-up runs from the screens down to the
 * session and the datasets, because the screens still read the sale while they clear themselves.
 */
#include "sales/sale_conclusion.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "sales/closing_caller.h"
#include "sales/closing_rules.h"
#include "sales/item_inclusion.h"
#include "sales/receipt_print.h"
#include "sales/sale_commit.h"
#include "sales/sale_items.h"
#include "sales/sale_reprint.h"
#include "sales/unt_fechavenda.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QCheckBox>

#include <functional>
#include <optional>

namespace sales {

namespace {

// Works from the completed sale alone, so it needs the type, operator, items and order that
// concluir fills in before the commit.
receipt::ReceiptData receiptOf(const ClosedSale& s)
{
    receipt::ReceiptData r = receipt::withShopHeader();
    r.tipoVenda = s.tipo;
    r.pdv = s.pdv;
    r.emTroca = s.emTroca;
    // A rotating-account sale prints today's date instead of the sale's, and further down its
    // payment form always reads "A PRAZO".
    r.data = s.rotativo ? QDate::currentDate() : s.data;
    r.pedido = s.pedido;
    // Text that is empty or not a number gives seller 0.
    r.vendedor = s.vendedor.trimmed().toLongLong();
    r.nomeVendedor = s.nomeVendedor;
    r.operador = s.operador;
    r.nomeOperador = s.nomeOperador;
    r.cliente = s.cliente;
    // Code 0 is the walk-in customer, so nomeCli stays unset for it; nomeDigitado carries the name
    // in both cases.
    if (s.cliente != 0)
        r.nomeCli = s.nomeCliente;
    r.clienteAvulso = avulsoOf(s);
    r.nomeDigitado = s.nomeCliente;
    r.formaPagto = s.formaPagto;
    r.formPg = s.rotativo ? QStringLiteral("A PRAZO") : s.formPg;
    r.meioPagto = s.meioPagto;
    if (r.tipoVenda == QLatin1String("Produtos")) {
        // Item rows come from the counter's list for a products sale and from the service order
        // otherwise. A sale of another type with no order prints without item rows.
        for (const SaleItem& i : s.itens)
            r.itens.push_back({i.produto, i.nome, i.qt, i.und, i.valor, i.total});
    } else if (s.ordem) {
        r.ordem = s.ordem->numero;
        r.ordemEmTroca = s.ordem->emTroca;
        r.servicosOrdem = s.ordem->totalServicos;
        r.subServicos = s.ordem->subServicos;
        for (const ServiceOrderProduct& p : s.ordem->produtos)
            r.itens.push_back({p.produto, p.nome, p.qt, p.und, p.valor, p.total});
    }
    r.totalServicos = s.totalServicos;
    r.subTotal = s.subTotal;
    r.desconto = s.vlrDesconto;
    r.total = s.total.toDouble();
    r.entradaVenda = s.vlrEntrada;
    r.vlrEntrada = s.vlrEntrada;
    r.vlrCrediario = s.vlrCrediario;
    r.vlrCartao = s.vlrCartao;
    r.vlrCheque = s.vlrCheque;
    receipt::addDeliveryAndMessage(r, s.mestre.endEntrega);
    return r;
}

} // namespace

// Moves the dataset's own cursor and leaves it at the end. A closed dataset gives an empty list.
std::vector<SaleItem> saleItemsOf(db::ClientDataSet& list)
{
    std::vector<SaleItem> items;
    if (!list.isActive())
        return items;
    const ItemFields f(list); // found once, read row by row
    for (list.first(); !list.eof(); list.next()) {
        SaleItem i;
        // A null key becomes 0, so a row without a stored key can be told apart.
        i.autocod = f.autocod->isNull() ? 0 : f.autocod->asInteger();
        i.produto = f.produto->asInteger();
        i.nome = f.nome->asString();
        i.und = f.und->asString();
        i.qt = f.quant->asFloat();
        i.valor = f.valor->asFloat();
        i.total = f.total->asFloat();
        i.comissaoAv = f.comissaoAv->asFloat();
        i.comissaoAp = f.comissaoAp->asFloat();
        // Null and 0 both mean no grade and leave i.grade at its default.
        if (!f.grade->isNull() && f.grade->asInteger() != 0)
            i.grade = f.grade->asInteger();
        i.descrGrade = f.descrGrade->asString();
        i.usaCompos = f.usaCompos->asString();
        i.codBarra = f.codBarra->asString();
        items.push_back(i);
    }
    return items;
}

// Reads the master's current row as text. When the dataset is closed, present is false and the
// other fields keep their defaults.
SaleMaster saleMasterOf(db::ClientDataSet& master)
{
    SaleMaster m;
    m.present = master.isActive();
    if (!m.present)
        return m;
    auto f = [&master](const char* name) { return master.fieldByName(QString::fromLatin1(name))->asString(); };
    m.nNf = f("N_NF_VEN");
    m.vendedor = f("CODVENDOR_VEN");
    m.clienteAvulso = f("CLIENTE_AVULSO_VEN");
    m.endEntrega = f("END_ENTREGA_VEN");
    m.modo = f("MODO_VEN");
    return m;
}

// The sale is taken by value, so the fields completed here do not reach the caller's copy. Either
// callback may be empty.
bool concluir(ClosedSale sale, const std::function<void()>& fecharTela, const std::function<void()>& limparTela)
{
    // Held in an optional so that the wait cursor can end before the dialogs that follow the
    // commit, not only when the function returns.
    std::optional<ui::WaitCursor> cursor;
    cursor.emplace();
    auto& session = shell::session();
    // The selling screen that opened the closing: a service order's data and
    // the screens' clean-up come with it.
    const ClosingHandOver chamador = currentHandOver();
    // The session's type and PDV mark are copied into the sale because the clean-up clears them;
    // the later branches test the copies.
    sale.tipo = session.tipo_venda;
    sale.pdv = !session.venda_pdv.isEmpty();
    sale.operador = session.cod_oper;
    sale.nomeOperador = session.nome_oper;
    // Only a products sale reads the counter's items; a service order brings its products in
    // sale.ordem.
    if (sale.tipo == QLatin1String("Produtos"))
        sale.itens = saleItemsOf(*DM->CDS_VENDASR);
    sale.mestre = saleMasterOf(*DM->CDS_VENDASMESTRE);
    sale.idTroca = chamador.id_troca;
    sale.ordem = chamador.ordem;

    const CommitOutcome outcome = commitSale(DM->CONEX, sale, [](const QString& text) { shell::showError(text); });
    cursor.reset();
    // A connection that went was told once, saying nothing was written.
    if (outcome == CommitOutcome::RolledBack)
        shell::showError(QStringLiteral("Todo processo foi cancelado!"));
    // Leaving before any clean-up keeps the sale on screen and in the datasets after a failed
    // commit.
    if (outcome != CommitOutcome::Committed)
        return false;

    if (fecharTela)
        fecharTela();
    // After the commit: a print failure never costs the sale.
    if (sale.imprimir)
        receipt::printReceipt(receiptOf(sale), shell::settings().impri_vias);
    ui::message(QStringLiteral("     Venda Concluída com sucesso!     "), shell::identity::caption,
                ui::Icon::Information);
    // The selling screens clear themselves first (they read the data module's sale).
    if (sale.tipo != QLatin1String("Produtos")) {
        if (chamador.limparOrdem)
            chamador.limparOrdem();
    } else if (sale.pdv) {
        // A products sale made outside the PDV calls neither hand-over function; its screen can
        // only clear through the notification below, which goes out for all sales.
        if (chamador.limparPdv)
            chamador.limparPdv();
    }
    notifySaleCommitted();
    if (limparTela)
        limparTela();
    DM->acao.clear();
    session.clearAuthorization();
    session.clearDelivery();
    session.tipo_venda.clear();
    session.venda_pdv.clear();
    // The items and the master go last, once no screen needs them for its own clearing.
    resetSaleItems(*DM->CDS_VENDASR);
    DM->CDS_VENDASMESTRE->close();
    return true;
}

// The seller check comes first, and a refusal returns false before the closed sale is even built.
// The callbacks hold the form by reference and limparAposVenda runs after close, so the form must
// outlive its own closing.
bool concluirVenda(TForm_fechaVenda& f)
{
    if (const auto refusal = closing::rules::sellerRefusal(shell::settings().vd == 1, f.codigoVendedor())) {
        ui::message(refusal->text, shell::identity::caption, ui::Icon::Warning);
        return false;
    }
    return concluir(
        f.closedSale(), [&f] { f.close(); }, [&f] { f.limparAposVenda(); });
}

void registerSaleCommit()
{
    // The slot shares its name with the free function; inside the lambda the unqualified call
    // reaches the free one. Its result is dropped, as the user has already been told the outcome.
    TForm_fechaVenda::concluirVenda() = [](TForm_fechaVenda& f) { concluirVenda(f); };
    registerSaleReprint();
}

} // namespace sales
