// The order's products: lookup, inclusion, removal and the exchange of the
// products of a concluded order.

#include "sales/services/unt_ordem.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "sales/exchange.h"
#include "sales/grade_request.h"
#include "sales/kit_check.h"
#include "sales/sale_rules.h"
#include "sales/sale_sql.h"
#include "sales/services/order_store.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPalette>
#include <QScopeGuard>

using base::Currency;
using namespace sales::services;

namespace {

const QString kVendas = QStringLiteral("CONTROLE DE VENDAS");
const QString kJaPaga = QStringLiteral("Esta Ordem de Serviço já foi Paga. Não será possível incluir algo!");
const QString kSemAcesso =
    QStringLiteral("Seu nível de acesso ao sistema não permite Exclusão/Trocas de Produtos em Vendas Já concluídas!");

// A null column counts as zero, so a product with unfilled prices can still go through the price
// choice.
Currency valorDe(const db::Value& v)
{
    return Currency::fromDouble(v.isNull() ? 0.0 : v.asDouble());
}

} // namespace

// Besides the fields, this resets produto_, so found is false again and the next inclusion can't
// reuse the data of the product before it.
void TForm_ordem::limparEntradaProduto()
{
    E_CODPROD->clear();
    E_DESC->clear();
    E_QUANT->clear();
    CURR_PRECO->setValue(0);
    ED_SALDO->clear();
    estoque_produto = 0;
    produto_ = {};
}

void TForm_ordem::pesquisarProduto()
{
    if (!E_CODPROD->isEnabled())
        return;
    // Tells the product window who is asking, so it has to be set before the window opens.
    shell::session().pesq_tabela = kProdutosOrdem;
    try {
        shell::openWindow(QStringLiteral("Form_consprod"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Looks the typed text up when the code field loses focus, fills the entry fields and leaves in
// produto_ what Button2Click needs. produto_.found becomes true only for an active product, and
// the inclusion depends on it.
void TForm_ordem::E_CODPRODExit()
{
    const QString codigo = E_CODPROD->text().trimmed();
    if (consultando_)
        return;
    if (codigo.isEmpty()) {
        E_DESC->clear();
        ED_SALDO->clear();
        E_QUANT->clear();
        CURR_PRECO->setValue(0);
        produto_ = {};
        return;
    }
    // The lookup's own focus moves leave the code field again.
    consultando_ = true;
    // The guard lowers the flag on each way out, exceptions and early returns included; left
    // raised, it would turn off later lookups.
    const auto fim = qScopeGuard([this] { consultando_ = false; });
    // Reset before the search, so a failed or refused lookup can't leave the previous product
    // marked as found.
    produto_ = {};
    try {
        std::unique_ptr<db::SqlQuery> q;
        qint64 cod = 0;
        // The text is tried as a product code first. If it isn't one, or finds nothing, it is
        // tried as a bar code of up to 20 characters, so a product code wins over an equal bar
        // code.
        if (sales::asProductCode(codigo, cod)) {
            q = std::make_unique<db::SqlQuery>(DM->CONEX, sales::sql::productByCode());
            q->setInt(QStringLiteral("CODIGO"), cod);
            q->open();
        }
        bool porBarra = false;
        if ((!q || q->eof()) && codigo.size() <= 20) {
            q = std::make_unique<db::SqlQuery>(DM->CONEX, sales::sql::productByBarcode());
            q->setString(QStringLiteral("CODBARRA"), codigo);
            q->open();
            porBarra = true;
        }
        if (!q || q->eof()) {
            shell::warn(QStringLiteral("Não existe produto com esse código"));
            E_CODPROD->clear();
            E_DESC->clear();
            E_QUANT->clear();
            CURR_PRECO->setValue(0);
            E_CODPROD->setFocus();
            return;
        }
        auto f = [&q](const char* name) -> const db::Value& { return q->field(QString::fromLatin1(name)); };
        E_DESC->setText(f("NOME_PROD").asString());
        const sales::ProductPrices precos{valorDe(f("PV_VISTA_PROD")),
                                          valorDe(f("PV_PRAZO_PROD")),
                                          valorDe(f("PV_VISTAAT_PROD")),
                                          valorDe(f("PV_PRAZOAT_PROD")),
                                          valorDe(f("PROMOCAO")),
                                          valorDe(f("PROMOCAOAT")),
                                          f("COMISSAO_AV_PROD").asDouble(),
                                          f("COMISSAO_AP_PROD").asDouble(),
                                          0,
                                          0};
        // Retail prices only: an order has no wholesale mode.
        const auto escolha = sales::choosePrice(precos, false, porBarra, shell::settings().vd_pesqavap);
        CURR_PRECO->setValue(escolha.price.toDouble());
        // The colour is set in both cases, because the red of an earlier product would otherwise
        // stay on the next one.
        QPalette p = CURR_PRECO->palette();
        p.setColor(QPalette::Text, escolha.red ? QColor(Qt::red) : palette().color(QPalette::Text));
        CURR_PRECO->setPalette(p);
        // Kept in the form until the inclusion, which writes them into the new row.
        comissao_av = escolha.comissaoAv;
        comissao_ap = escolha.comissaoAp;
        const double estoque = f("ESTOQ_PROD").asDouble();
        ED_SALDO->setText(base::floatToStr(estoque));

        // Returns before found is set. The description and price stay visible, but Button2Click
        // will look the product up again and stop.
        if (f("USAR_PROD").asString() == QLatin1String("N")) {
            ui::message(sales::inactiveProductText(), kVendas, ui::Icon::Error);
            E_CODPROD->setFocus();
            return;
        }
        // A product without stock is still accepted as found. The refusal comes in Button2Click,
        // where any quantity exceeds an estoque_produto of 0 unless the settings allow selling
        // without stock.
        if (estoque > 0) {
            estoque_produto = estoque;
        } else {
            estoque_produto = 0;
            ui::message(sales::noStockText(shell::settings().est_zero == 1), kVendas, ui::Icon::Warning);
        }
        produto_.found = true;
        produto_.cod = f("COD_PROD").asInt64();
        produto_.codBarra = f("CODBARRA_PROD").asString();
        produto_.und = f("UND_PROD").asString();
        produto_.usaGrade = f("USA_GRADE").asString();
        produto_.usaCompos = f("USA_COMPOSI_PROD").asString();
        E_QUANT->setFocus();
        // A scanned bar code adds one unit at once.
        if (codigo.size() > 12 && E_QUANT->text().trimmed().isEmpty()) {
            E_QUANT->setText(QStringLiteral("1"));
            // Lowered before the inclusion and not left to the guard, so focus changes and lookups
            // during Button2Click behave as with a click by hand.
            consultando_ = false;
            Button2Click();
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Adds the product in the entry fields to the order's dataset, as one row or one per grade. The
// quantity, payment and stock checks come before a sale number or row key is drawn. The rows stay
// in the dataset until the order is saved; editar marks the order as being edited.
void TForm_ordem::Button2Click()
{
    const QString quantTexto = E_QUANT->text().trimmed();
    const double quant = base::parseAmount(quantTexto);
    if (quantTexto.isEmpty() || quantTexto == QLatin1String("0") || quant <= 0) {
        shell::warn(QStringLiteral("Favor informe a quantidade!"));
        E_QUANT->setFocus();
        return;
    }
    if (E_CODPROD->text().trimmed().isEmpty()) {
        shell::warn(QStringLiteral("Favor informe o produto..!"));
        E_CODPROD->setFocus();
        return;
    }
    // The goods taken in an exchange come into the paid order.
    if (CMB_CONCLUIDO->currentText() == kConcluida && em_troca == 0) {
        shell::warn(kJaPaga);
        Button2->setFocus();
        return;
    }
    // Covers a click with no valid lookup behind it. A quantity is already typed at this point, so
    // the lookup's one-unit shortcut doesn't fire and the product isn't added twice.
    if (!produto_.found) {
        E_CODPRODExit();
        if (!produto_.found)
            return;
    }
    const bool semEstoque = shell::settings().est_zero == 1;
    // Compares this quantity alone with the stock; rows of the same product already in the order
    // are counted further down.
    if (quant > estoque_produto && !semEstoque) {
        shell::warn(QStringLiteral("Só existe [ ") + base::floatToStr(estoque_produto)
                    + QStringLiteral(" ] no estoque, não será possível vender a quantidade informada, pois seu "
                                     "Quiranova está configurado para Não Permitir Vender com Estoque Zero!"));
        E_QUANT->setFocus();
        return;
    }
    try {
        // Puts the product's own code in place of the scanned bar code once the product is known.
        if (sales::isBarcodeText(E_CODPROD->text()))
            E_CODPROD->setText(QString::number(produto_.cod));
        // A kit depends on its components too, so it has a check of its own on top of the stock of
        // the product itself.
        if (produto_.usaCompos == QLatin1String("S") && sales::kitRefused(produto_.cod, quant, E_CODPROD))
            return;
        // The first product draws the order's sale number; later ones find the field filled and
        // share it.
        if (E_COD_VENDA->text().trimmed().isEmpty())
            E_COD_VENDA->setText(QString::number(drawSaleNumber(DM->CONEX)));
        // An exchange brings goods into the order, so its type must be one that includes products.
        if (em_troca == 1)
            DBComboBox1->setCurrentText(kProdutosServicos);

        std::optional<std::vector<sales::GradeShare>> grade;
        if (produto_.usaGrade == QLatin1String("S"))
            grade = sales::askGrade(produto_.cod, E_QUANT->text(), kGradeOrdem);

        // Adds up the rows of this product already on screen, so several inclusions can't together
        // pass the balance.
        double naOrdem = 0;
        for (const OrderProduct& p : produtos())
            if (p.produto == produto_.cod)
                naOrdem += p.qt;
        // The rows already saved lowered the stock shown: only the others count against it.
        if (naOrdem > 0 && !semEstoque)
            naOrdem -= storedQuantity(DM->CONEX, DBEdit1->text().trimmed().toLongLong(), produto_.cod);
        // Say 3 units are saved and the balance shown is 7. The 3 are taken off the count, so
        // adding 5 compares 0 + 5 with 7 and passes. With 4 more unsaved units it compares 4 + 5
        // with 7 and is refused.
        if (naOrdem + quant > base::parseAmount(ED_SALDO->text()) && !semEstoque) {
            shell::warn(QStringLiteral("A inclusão da quantidade desse produto ultrapassa o Saldo Disponível, pois "
                                       "neste mesmo pedido já foram inclusos [ ")
                        + base::floatToStr(naOrdem) + QStringLiteral(" ] desse mesmo produto!"));
            E_CODPROD->setFocus();
            return;
        }

        // Taken from the edit and not from the lookup, so a price changed on screen is the one
        // that goes into the row.
        const Currency preco = Currency::fromDouble(CURR_PRECO->value());
        db::ClientDataSet& ds = *CDS_PRODSERV;
        // Appends one row under a key drawn for it. The key identifies the row in novosNaTroca_,
        // which is why two rows of the same product are still told apart. A gradeRow of 0 means
        // the product goes in without a grade.
        const auto incluir = [&](double q, qint64 gradeRow, const QString& descricao) {
            const qint64 chave = drawProductKey(DM->CONEX);
            ds.append();
            const auto set = [&ds](const char* name) { return ds.fieldByName(QString::fromLatin1(name)); };
            set("AUTOCOD_VD")->setAsInteger(chave);
            set("COD_VD")->setAsInteger(E_COD_VENDA->text().toLongLong());
            set("CODPROD_VD")->setAsInteger(produto_.cod);
            set("N_ORDS")->setAsInteger(DBEdit1->text().trimmed().toLongLong());
            QString nome = E_DESC->text();
            if (gradeRow != 0) {
                set("GRADE_VD")->setAsInteger(gradeRow);
                set("DESCR_GRADE")->setAsString(descricao);
                // The grade becomes part of the name, so a product "Camisa" with grade "M" is
                // shown and printed as "Camisa M".
                nome += QLatin1Char(' ') + descricao;
            }
            set("NOME_PROD_VD")->setAsString(nome);
            set("QT_VD")->setAsFloat(q);
            set("VLR_VD")->setAsFloat(preco.toDouble());
            set("UND_PROD")->setAsString(produto_.und);
            set("TOTAL_VD")->setAsFloat(sales::lineTotal(q, preco).toDouble());
            set("COMISSAO_AV_PROD")->setAsCurrency(Currency::fromDouble(comissao_av));
            set("COMISSAO_AP_PROD")->setAsCurrency(Currency::fromDouble(comissao_ap));
            set("USA_COMPOS")->setAsString(produto_.usaCompos);
            set("CODBARRA_VD")->setAsString(produto_.codBarra);
            ds.post();
            // Marks the row as new goods of the exchange; handOver, abrirAcertoTroca and
            // registrarTroca charge and list the rows by these keys.
            if (em_troca == 1)
                novosNaTroca_.push_back(chave);
        };
        if (grade) {
            // Shares of 2, 0 and 3 give two rows, of 2 and of 3.
            for (const sales::GradeShare& parte : *grade)
                if (parte.quant > 0)
                    incluir(parte.quant, parte.grade, parte.descricao);
        } else {
            incluir(quant, 0, {});
        }
        editar();
        limparEntradaProduto();
        E_CODPROD->setFocus();
        // An empty discount becomes an explicit 0 before the totals are worked out.
        if (IDDESC_PROD->text().trimmed().isEmpty())
            IDDESC_PROD->setText(QStringLiteral("0"));
        atualizarTotaisProdutos();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// --- removal -----------------------------------------------------------------------------

void TForm_ordem::EXCLUIR1Click()
{
    excluirProduto();
}

// Removes the current product row, for a plain deletion and for an exchange. The store is changed
// first and the dataset row goes after it, so a refusal leaves the screen as it was. In an
// exchange the value of the removed row becomes credit.
void TForm_ordem::excluirProduto()
{
    db::ClientDataSet& ds = *CDS_PRODSERV;
    if (!ds.isActive() || ds.isEmpty()) {
        ui::message(QStringLiteral("Não existe produto a excluir"), shell::identity::caption, ui::Icon::Warning);
        return;
    }
    const bool troca = em_troca == 1;
    // The question is read and then put back to the usual one, so the exchange's wording serves
    // for a single removal.
    const QString pergunta = msg_exclusao;
    msg_exclusao = QStringLiteral("Deseja excluir esse Produto?");
    if (ui::message(pergunta, shell::identity::caption, ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    if (perm_exc_trocar == 0 && shell::session().aut_exclusao == 0) {
        ui::message(kSemAcesso, shell::identity::caption, ui::Icon::Warning);
        return;
    }
    const auto linha = [&ds](const char* name) { return ds.fieldByName(QString::fromLatin1(name)); };
    // The row is copied because its name, code and price are still needed for the credit and the
    // monitoring text after the dataset row is gone.
    OrderProduct row;
    row.autocod = linha("AUTOCOD_VD")->asInt64();
    row.produto = linha("CODPROD_VD")->asInt64();
    row.nome = linha("NOME_PROD_VD")->asString();
    row.qt = linha("QT_VD")->asFloat();
    row.valor = linha("VLR_VD")->asFloat();
    const double totalItem = linha("TOTAL_VD")->asFloat();
    row.grade = linha("GRADE_VD")->asInt64();
    row.usaCompos = linha("USA_COMPOS")->asString();

    // The totals once the row is gone.
    const Currency sub = Currency::fromDouble(CURR_SUBPROD->value()) - Currency::fromDouble(totalItem);
    const double pct = base::parseAmount(IDDESC_PROD->text());
    const Currency desconto = pct != 0 ? sales::discountFromPercent(sub, pct) : Currency();
    // In an exchange the order's total isn't lowered here, because the returned goods are settled
    // through credito_troca.
    const Currency total = troca ? Currency::fromDouble(CURR_TOTALPROD->value()) : sub - desconto;

    auto& mestre = *DM->CDS_VENDASMESTRE;
    const bool comVenda = mestre.isActive() && !mestre.isEmpty();
    const double indDescVenda = comVenda ? mestre.fieldByName(QStringLiteral("IND_DESC_VEN"))->asFloat() : 0;
    ProductRemoval removal;
    removal.head = cabecalho();
    removal.head.totalProd = total.toDouble();
    removal.head.descProd = pct;
    removal.stamp = stamp_;
    removal.row = row;
    // A paid order's sale follows its products.
    removal.ajustarVenda = vendaPaga_ && comVenda;
    if (removal.ajustarVenda) {
        const double totalAntes = CURR_TOTALPROD->value();
        // Keeps the commission at the rate the sale had. With 10 of commission on a total of 200
        // the rate is 5, and a new total of 150 gives 7.50. A previous total of zero gives a rate
        // of 0 and avoids the division.
        const double taxa =
            totalAntes > 0 ? mestre.fieldByName(QStringLiteral("T_COMISSAO_VEN"))->asFloat() / totalAntes * 100 : 0;
        removal.comissaoVenda = total.toDouble() * taxa / 100;
        removal.descontoValor = desconto.toDouble();
        removal.total = total.toDouble();
        removal.percent = pct;
    }

    StoreResult r;
    try {
        ui::WaitCursor wait;
        r = removeProduct(DM->CONEX, removal);
    } catch (const std::exception& e) {
        // An exception is turned into a Failed result, so it takes the same path as a failure
        // reported by removeProduct.
        r = {Outcome::Failed,
             {QStringLiteral("Falha ao tentar excluir toda a venda!, DETALHE:") + db::describeError(e)}};
    }
    if (recusado(r)) {
        if (r.outcome == Outcome::Failed) {
            shell::showError(QStringLiteral("Falha ao tentar excluir toda a venda!"));
            // A failed removal ends the exchange, which also tells EfetuarTroca1Click not to show
            // its panel.
            if (troca)
                encerrarTroca();
        }
        return;
    }
    // An accepted result other than Done means nothing was written: the row just leaves the
    // dataset, with no credit, no monitoring entry and no new stamp.
    const bool gravado = r.outcome == Outcome::Done;
    // Both values are added to what is there, so several products can be given back in one
    // exchange before it is settled. The credit is based on the whole line, the list on the unit
    // price.
    if (troca && gravado) {
        lista_troca += sales::troca::linha(row.produto, row.nome, indDescVenda, row.valor);
        // Every unit given back is credited, as on the counter.
        credito_troca += sales::troca::credito(totalItem, indDescVenda);
    }
    ds.deleteRecord();
    updating_ = true;
    if (!troca && pct == 0)
        IDDESC_PROD->setText(QStringLiteral("0"));
    updating_ = false;
    atualizarTotaisProdutos();
    if (!gravado) {
        shell::tell(QStringLiteral("Produto Excluído com Sucesso!"));
        return;
    }
    if (shell::settings().monitora == 1)
        DM->GravarMonit(QStringLiteral("EXCLUIRAM O PRODUTO: ") + QString::number(row.produto) + QStringLiteral("  ")
                            + row.nome + QStringLiteral(" DA ORDEM DE SERVIÇO Nº ") + DBEdit1->text(),
                        shell::session().cod_oper);
    // The stamp is read again after the stored order changed. With the old one, btn_pagarClick
    // would take this form's own removal for a change made on another terminal.
    stamp_ = orderStamp(DM->CONEX, removal.head.numero);
    ui::message(QStringLiteral("Produto excluso com sucesso!\n\nO produto teve seu saldo no estoque atualizado com "
                               "sucesso. Ajustes Financeiros Deverão serem Feitos MANUALMENTE!"),
                shell::identity::caption, ui::Icon::Information);
}

// --- exchange of a concluded order's products ----------------------------------------------

void TForm_ordem::encerrarTroca()
{
    em_troca = 0;
    credito_troca = Currency();
    lista_troca.clear();
    novosNaTroca_.clear();
    msg_exclusao = QStringLiteral("Deseja excluir esse Produto?");
    Ativa_panel_concluirtroca(false);
}

// Starts an exchange by removing the selected product of a concluded order. The new goods are then
// included through Button2Click, and Button20Click settles the difference.
void TForm_ordem::EfetuarTroca1Click()
{
    if (CMB_CONCLUIDO->currentText() != kConcluida) {
        shell::warn(
            QStringLiteral("O pedido ainda não foi concluido, portanto, não precisa efetuar troca, basta excluir "
                           "o produto desejado!"));
        return;
    }
    // An order with a single product row is refused, as the exchange would leave it without
    // products; two rows are the least that pass.
    if (!CDS_PRODSERV->isActive() || CDS_PRODSERV->rowCount() <= 1) {
        shell::warn(QStringLiteral("A Troca de Produto só deve ser feito em casos de Pedidos de Vendas que possua mais "
                                   "que 1 produto vendido. Caso tenha apenas 1, o correto é excluir o Pedido por "
                                   "completo, onde assim, o sistema cancelará todas as ações do Financeiro gerado "
                                   "nesta compra!"));
        return;
    }
    if (perm_exc_trocar == 0 && shell::session().aut_acesso == 0) {
        ui::message(kSemAcesso, shell::identity::caption, ui::Icon::Warning);
        return;
    }
    // The mode and the question must be set before excluirProduto, which reads both to decide on
    // the credit and the total.
    em_troca = 1;
    msg_exclusao = QStringLiteral("Deseja Confirmar realmente a Exclusão do Produto para Troca?");
    excluirProduto();
    // Tested again because excluirProduto ends the exchange itself when the removal fails.
    if (em_troca == 1)
        Ativa_panel_concluirtroca(true);
}

void TForm_ordem::Button20Click()
{
    if (em_troca != 1)
        return;
    // The new goods must be stored before the settlement, since the sale is closed over them; with
    // unsaved changes it stops here.
    if (naoSalva())
        return;
    if (!ui::confirm(QStringLiteral("Somente execute essa ação, após já ter escolhido todos os produtos a Serem "
                                    "Trocados e incluído (e salvo) os Novos Produtos. Deseja realmente concluir todo o "
                                    "processo?"),
                     shell::identity::caption))
        return;
    abrirAcertoTroca();
}
