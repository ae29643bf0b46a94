/*
 * Offers two ways to reach a sale that is ready to be committed. sale() fills the data module's
 * datasets and closing() opens the closing window over them, while closedSale() builds the
 * finished value by hand and commit() passes it straight to the writer. Both ways rely on the
 * products and session values of SetUp. TearDown clears the global hooks and the company's cards,
 * so one test's settings don't reach the next.
 */
#pragma once
// A sale as the counter leaves it in the data module, and a closing over it:
// what the commit tests start from.

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/test_responder.h"
#include "sales/closed_sale.h"
#include "sales/sale_commit.h"
#include "sales/sale_conclusion.h"
#include "sales/unt_fechavenda.h"
#include "sales/unt_vendar.h"
#include "shell/company_data.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "support/window/window_fixture.h"

#include "customer_row.h"

#include <QComboBox>

#include <memory>
#include <vector>

namespace salestest {

using qn::test::WindowTest;

// valor is the price of one unit, so {1, 2, 10.0} means two of product 1 at 10 and a line total of
// 20.
struct ItemSpec {
    int produto;
    double qt;
    double valor;
};

class SaleCommitTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        shell::session().tipo_venda = QStringLiteral("Produtos");
        shell::session().venda_pdv.clear();
        // closedSale() puts the same number into operador, so change the two together.
        shell::session().cod_oper = 3;
        // Called for each test because TearDown empties global hooks after each one.
        sales::registerSaleCommit();
        product(1, QStringLiteral("CADERNO"), 10);
        product(2, QStringLiteral("LAPIS"), 50);
    }
    void TearDown() override
    {
        // These hooks outlive the fixture. One left set would still be called in a later test,
        // when whatever it captured may be gone.
        TForm_fechaVenda::concluirVenda() = nullptr;
        TForm_vendaR::reimpressao() = nullptr;
        sales::beforeCommitHook() = nullptr;
        shell::company().cartoes = {};
        // The base goes last, so the resets above run while its environment still stands.
        WindowTest::TearDown();
    }

    // Gives the first column of the first row, or -1 when there is no row, which lets a test tell
    // a missing row from a stored 0.
    double scalar(const QString& sql)
    {
        db::SqlQuery q(dm->CONEX, sql);
        q.open();
        return q.eof() ? -1 : q.field(0).asDouble();
    }
    void product(int cod, const QString& nome, double estoque)
    {
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, UND_PROD, ESTOQ_PROD,"
                                      " PV_VISTA_PROD) VALUES (:C, :N, 'UN', :E, 1)"));
        q.setInt(QStringLiteral("C"), cod);
        q.setString(QStringLiteral("N"), nome);
        q.setDouble(QStringLiteral("E"), estoque);
        q.execute();
    }
    // The sale as the counter leaves it in the data module.
    double sale(qint64 numero, const std::vector<ItemSpec>& items)
    {
        auto& m = *dm->CDS_VENDASMESTRE;
        if (!m.isActive())
            m.open();
        // No post follows for the master row, so it stays in insert state, whereas each item row
        // below is posted.
        m.append();
        m.fieldByName(QStringLiteral("AUTOCOD_VEN"))->setAsInteger(numero);
        m.fieldByName(QStringLiteral("MODO_VEN"))->setAsString(QStringLiteral("VAR"));
        auto& it = *dm->CDS_VENDASR;
        if (!it.isActive())
            it.open();
        double total = 0;
        for (const ItemSpec& i : items) {
            it.append();
            auto set = [&it](const char* name) { return it.fieldByName(QString::fromLatin1(name)); };
            set("AUTOCOD_VD")->setAsInteger(0);
            set("COD_VD")->setAsInteger(numero);
            set("CODPROD_VD")->setAsInteger(i.produto);
            set("NOMEPROD_VD")->setAsString(QStringLiteral("PRODUTO %1").arg(i.produto));
            set("QT_VD")->setAsFloat(i.qt);
            set("VLR_VD")->setAsFloat(i.valor);
            set("TOTAL_VD")->setAsFloat(i.qt * i.valor);
            set("COMISSAO_AV_PROD")->setAsFloat(0);
            set("COMISSAO_AP_PROD")->setAsFloat(0);
            it.post();
            // Two at 10 and three at 1.50 add up to 24.50. The caller passes this sum on to
            // closing().
            total += i.qt * i.valor;
        }
        return total;
    }
    // numero should be the one given to sale(), and total what sale() returned. The same amount
    // serves as total and subtotal, in keeping with the discount of 0. The caller owns the window.
    std::unique_ptr<TForm_fechaVenda> closing(const QString& pagamento, double total, qint64 numero)
    {
        sales::ClosingHandOver h;
        h.total = total;
        h.sub_total = total;
        h.pagamento = pagamento;
        h.cod_venda = QString::number(numero);
        h.ind_desconto = QStringLiteral("0");
        return openWindow<TForm_fechaVenda>(h);
    }
    // A cash sale of the counter as the closing would leave it, built by hand.
    sales::ClosedSale closedSale(qint64 numero, const std::vector<ItemSpec>& items)
    {
        sales::ClosedSale s;
        s.tipo = QStringLiteral("Produtos");
        s.codVenda = s.pedido = numero;
        s.data = QDate::currentDate();
        s.operador = 3;
        s.vendedor = QStringLiteral("0");
        s.formaPagto = s.meioPagto = QStringLiteral("Dinheiro");
        s.formPg = QStringLiteral("A VISTA");
        s.nParcelas = QStringLiteral("1");
        s.especie = QStringLiteral("Dinheiro");
        double total = 0;
        for (const ItemSpec& i : items) {
            sales::SaleItem item;
            item.produto = i.produto;
            item.nome = QStringLiteral("PRODUTO %1").arg(i.produto);
            item.qt = i.qt;
            item.valor = i.valor;
            item.total = i.qt * i.valor;
            s.itens.push_back(item);
            total += item.total;
        }
        s.subTotal = total;
        // The total is held as Currency, while subTotal and vlrCaixa are doubles. All three come
        // from one sum, so the sale has no discount and is paid fully in cash.
        s.total = base::Currency::fromDouble(total);
        s.vlrCaixa = total;
        s.mestre.present = true;
        s.mestre.modo = QStringLiteral("VAR");
        return s;
    }
    // Pre-sale 40 as a counter stored it (two of product 1 at 10), closed
    // in cash as a cashier who fetched it would conclude it.
    sales::ClosedSale storedPreSale()
    {
        // The stored total of 20 must agree with the detail row, two at 10, and with the items
        // passed to closedSale() below.
        exec(QStringLiteral("INSERT INTO VENDAS (AUTOCOD_VEN, N_PED_VEN, TIPO_VEN, VLR_TOTAL_VEN, MODO_VEN, STATUS_VEN)"
                            " VALUES (40, 40, 'Produtos', 20, 'VAR', 'PRE-VENDA')"));
        exec(QStringLiteral("INSERT INTO VENDAS_DET (AUTOCOD_VD, COD_VD, CODPROD_VD, QT_VD, VLR_VD, TOTAL_VD)"
                            " VALUES (401, 40, 1, 2, 10, 20)"));
        sales::ClosedSale s = closedSale(40, {{1, 2, 10.0}});
        // closedSale() sets no row key. 401 ties the item to the detail row inserted above.
        s.itens.front().autocod = 401;
        return s;
    }
    // Writes the sale; its failures (in order) are kept for failures().
    bool commit(const sales::ClosedSale& s)
    {
        // Emptied first, so failures() speaks only of the latest commit.
        failures_.clear();
        // Any outcome but Committed gives false.
        return sales::commitSale(dm->CONEX, s, [this](const QString& text) { failures_ << text; })
            == sales::CommitOutcome::Committed;
    }
    const QStringList& failures() const { return failures_; }

    std::vector<QString> texts() const
    {
        std::vector<QString> all;
        for (const auto& message : responder->messages())
            all.push_back(message.text);
        return all;
    }
    QStringList failures_;
    // In Qt, setting the index from code does not emit activated, so the signal is emitted by hand
    // to reach the slots a user's choice would. An unknown text gives index -1, and the assertion
    // then leaves this helper before the signal goes out. The calling test still runs on.
    static void choose(QComboBox* combo, const QString& value)
    {
        combo->setCurrentIndex(combo->findText(value));
        ASSERT_GE(combo->currentIndex(), 0) << value.toStdString();
        emit combo->activated(combo->currentIndex());
    }
};

} // namespace salestest
