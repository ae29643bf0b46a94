// Labels: the rows of the work table per mode, the sheet layouts shaped to the
// model (positions in the prepared report), the selections and the model editor.

#include "registers/staff_fixture.h"

#include "platform/db/client_dataset.h"
#include "platform/report/report.h"
#include "platform/ui/date_edit.h"
#include "registers/printing/label_sheets.h"
#include "registers/printing/unt_etiqueta.h"
#include "registers/printing/unt_rel_etiquetas.h"
#include "shell/print_door.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <variant>

namespace {

// Tests fill the model and product tables, drive the label window and then look at two results:
// the rows left in TEMP and the report handed to the print dialog. The dialog is replaced by a
// function that keeps the report, so nothing waits for a user and the layout can be measured.
class LabelsTest : public StaffWindowTest {
protected:
    void SetUp() override
    {
        StaffWindowTest::SetUp();
        // The replacement takes ownership of the report, and a later print replaces the one held.
        // It captures `this`, which ties it to the life of the fixture.
        shell::printDialog() = [this](std::unique_ptr<report::Report> r, const QString& s) {
            printed = std::move(r);
            subtitle = s;
        };
    }
    void TearDown() override
    {
        // The dialog hook is shared by the whole program and still points into this fixture. Left
        // in place, a print in a later test would write to a destroyed object.
        shell::printDialog() = nullptr;
        StaffWindowTest::TearDown();
    }
    // Name, columns, gap, height and width vary by test. The margins are fixed at right 7, left 5,
    // top 12 and bottom 8, and the font size at 9; the layout tests expect these same margins.
    void addModel(const QString& name, int columns, double gap = 2, double height = 30, double width = 65)
    {
        exec(QStringLiteral("INSERT INTO ETIQUETAS (NOME_ETI, COL_ETI, ESP_ETI, ALT_ETI, LARG_ETI, M_PAG_DIR_ETI, "
                            "M_PAG_ESQ_ETI, M_PAG_SUP_ETI, M_PAG_INF_ETI, FONT_ETI) "
                            "VALUES (:P0, :P1, :P2, :P3, :P4, 7, 5, 12, 8, 9)"),
             {name, columns, gap, height, width});
    }
    // The defaults make an active product with one unit in stock, created on 1 January 2024. The
    // name "PROD n" matters too, because the layout test finds labels by that beginning.
    void addProduct(int code, double stock = 1, const QString& usar = QStringLiteral("S"), double price = 0,
                    const QDate& created = QDate(2024, 1, 1))
    {
        exec(QStringLiteral(
                 "INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, ESTOQ_PROD, USAR_PROD, PV_PRAZO_PROD, DATAC_PROD, "
                 "CODBARRA_PROD) VALUES (:P0, :P1, :P2, :P3, :P4, :P5, '7890010000014')"),
             {code, QStringLiteral("PROD %1").arg(code), stock, usar, price, created});
    }
    // Each box is set and its select handler is then called by hand. An empty search or model
    // skips that step and leaves the box as the window opened it, which the refusal test depends
    // on.
    std::unique_ptr<TForm_etiquetas> window(const QString& kind, const QString& search, const QString& model)
    {
        auto form = openWindow<TForm_etiquetas>();
        form->CB_TIPO->setCurrentText(kind);
        form->CB_TIPOSelect();
        if (!search.isEmpty()) {
            form->CB_PESQUISA->setCurrentText(search);
            form->CB_PESQUISASelect();
        }
        if (!model.isEmpty()) {
            form->CB_MODELO->setCurrentText(model);
            form->CB_MODELOSelect();
        }
        return form;
    }
    // TEMP rows as "CODIGO|C1|C2" in print order
    QStringList temp(const char* columns = "COALESCE(CODIGO,'') || '|' || COALESCE(C1,'') || '|' || COALESCE(C2,'')")
    {
        // The column text goes into the SELECT as it is, so a test can pass a whole expression.
        // The default wraps each column in COALESCE because joining text with a null gives null,
        // and a blank label would then lose its separators.
        db::SqlQuery query(dm->CONEX, QStringLiteral("SELECT %1 FROM TEMP ORDER BY CV3").arg(QLatin1String(columns)));
        QStringList rows;
        for (query.open(); !query.eof(); query.next())
            rows << query.field(0).asString();
        return rows;
    }
    std::unique_ptr<report::Report> printed;
    QString subtitle;
};

// Top-left corners (mm) of the texts starting with `prefix`, in drawing order.
std::vector<QPointF> corners(const report::PreparedPage& page, const QString& prefix)
{
    // Items that are not text give a null pointer and are passed over. The order of the page items
    // is kept, so the caller can use the index as the label number.
    std::vector<QPointF> result;
    for (const auto& item : page.items)
        if (const auto* text = std::get_if<report::TextRun>(&item); text && text->text.startsWith(prefix))
            result.push_back(text->rect.topLeft());
    return result;
}

TEST_F(LabelsTest, ProductRowsWithStartPositionPriceAndCode)
{
    addModel(QStringLiteral("A4 2 COL"), 2);
    // Only product 12 gets a price above a thousand, to show the grouping in the price text.
    for (int code = 11; code <= 15; ++code)
        addProduct(code, 1, QStringLiteral("S"), code == 12 ? 1234.5 : 1);
    auto form = window(QStringLiteral("PRODUTOS"), QStringLiteral("Código"), QStringLiteral("A4 2 COL"));
    form->ED_COD1->setText(QStringLiteral("11"));
    form->ED_COD2->setText(QStringLiteral("15"));
    // Starting at position 3 leaves the first two labels of the sheet empty: two blank rows plus
    // five products make the seven rows expected below.
    form->ED_POSICAO->setText(QStringLiteral("3"));
    form->CHK_PRECO->setChecked(true);
    form->imprimir();
    const QStringList rows = temp();
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], QStringLiteral("||"));
    EXPECT_EQ(rows[1], QStringLiteral("||"));
    // Index 3 is the second product, after two blanks and product 11. The code is padded to five
    // digits and the price uses a point for thousands and a comma for decimals.
    EXPECT_EQ(rows[3], QStringLiteral("00012|PROD 12|R$ 1.234,50"));
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->title(), QStringLiteral("QRP_ETI_PRODUTO1"));
    EXPECT_EQ(subtitle, QStringLiteral("Relatório de Etiquetas"));

    form->CHK_PRECO->setChecked(false);
    form->ED_POSICAO->setText(QStringLiteral("1"));
    // The second barcode choice selects the other product layout, which is seen in the report
    // title.
    form->CB_BARRAS->setCurrentIndex(1);
    form->imprimir();
    EXPECT_EQ(temp().value(0), QStringLiteral("00011|PROD 11|")) << "no price text unticked, no blank for position 1";
    EXPECT_EQ(printed->title(), QStringLiteral("QRP_ETI_PRODUTO2"));
}

TEST_F(LabelsTest, OneLabelPerStockUnitAndTheSearches)
{
    addModel(QStringLiteral("M"), 3);
    addProduct(1, 3);
    // Stock 0 must give no label at all when labels are counted by stock.
    addProduct(2, 0);
    addProduct(3, 1);
    // Inactive and created later than the others. It has to be missing from the first search and
    // be the only hit of the date search.
    addProduct(4, 2, QStringLiteral("N"), 0, QDate(2024, 6, 1));
    auto form = window(QStringLiteral("PRODUTOS"), QStringLiteral("Mostrar Todos"), QStringLiteral("M"));
    form->CHK_ESTOQUE->setChecked(true);
    form->imprimir();
    EXPECT_EQ(temp("CODIGO"), QStringList({"00001", "00001", "00001", "00003"}))
        << "stock 3 gives 3, stock 0 none, stock 1 one; inactive products left out";
    // The message counts the products found, not the labels: three active products, although four
    // labels were made.
    EXPECT_EQ(responder->lastMessage().text.left(30), QStringLiteral("Foram filtrados 3 Registros pa"));

    form->CB_PESQUISA->setCurrentText(QStringLiteral("Data Cadastro"));
    form->CB_PESQUISASelect();
    form->DateEdit1->setDate(QDate(2024, 5, 1));
    form->DateEdit2->setDate(QDate(2024, 6, 30));
    // With the stock option off, product 4 gets a single label in spite of its stock of 2.
    form->CHK_ESTOQUE->setChecked(false);
    form->imprimir();
    EXPECT_EQ(temp("CODIGO"), QStringList({"00004"})) << "the date search includes inactive products";
}

TEST_F(LabelsTest, SheetLayoutsFollowTheModel)
{
    for (int columns = 2; columns <= 5; ++columns) {
        SCOPED_TRACE(columns);
        // Each pass uses the same model name and product codes again, so the rows of the pass
        // before must go first.
        exec(QStringLiteral("DELETE FROM PRODUTOS"));
        exec(QStringLiteral("DELETE FROM ETIQUETAS"));
        // The width is small enough for the widest case: five labels of 36 and four gaps of 3 take
        // 192 mm, and 204 mm with the side margins.
        addModel(QStringLiteral("M"), columns, 3, 30, 36);
        // One product more than there are columns fills the first row and starts a second, so both
        // directions can be measured.
        for (int code = 1; code <= columns + 1; ++code)
            addProduct(code);
        auto form = window(QStringLiteral("PRODUTOS"), QStringLiteral("Mostrar Todos"), QStringLiteral("M"));
        form->imprimir();
        ASSERT_TRUE(printed);
        EXPECT_EQ(printed->page().columns(), columns);
        EXPECT_DOUBLE_EQ(printed->page().columnGap(), 3);
        const QMarginsF margins = printed->page().margins();
        // QMarginsF takes left, top, right, bottom, while the model row is inserted with the right
        // margin first.
        EXPECT_EQ(margins, QMarginsF(5, 12, 7, 8));
        const auto prepared = printed->prepare();
        const auto names = corners(prepared->page(1), QStringLiteral("PROD "));
        // Must stop here on a wrong count, because the checks below index up to `names[columns]`.
        ASSERT_EQ(static_cast<int>(names.size()), columns + 1);
        for (int i = 1; i < columns; ++i) {
            EXPECT_DOUBLE_EQ(names[i].y(), names[0].y());
            // Measured from left edge to left edge, so neighbours lie 39 mm apart.
            EXPECT_NEAR(names[i].x() - names[i - 1].x(), 36 + 3, 0.01) << "label width plus the gap";
        }
        EXPECT_DOUBLE_EQ(names[columns].x(), names[0].x()) << "the next row starts in the first column";
        EXPECT_NEAR(names[columns].y() - names[0].y(), 30, 0.01) << "one label height below";
        // Dropping the report makes the check in the next pass prove that a new one was printed.
        printed.reset();
    }
}

TEST_F(LabelsTest, BlankSaleLayoutKeepsTheSheetButPrintsNothing)
{
    addModel(QStringLiteral("M"), 3, 3, 30, 36);
    for (int code = 1; code <= 4; ++code)
        addProduct(code);
    auto form = window(QStringLiteral("PRODUTOS"), QStringLiteral("Mostrar Todos"), QStringLiteral("M"));
    // Printing once fills the work table; the report object below is then built from that table
    // and the model chosen in the window.
    form->imprimir();
    ASSERT_TRUE(printed);
    TRel_Etiquetas rel(labels::modelFrom(*form->CDS_ETI), *form->CDS_TEMP);
    EXPECT_EQ(rel.QRP_ETI_PRODUTO1->title(), QStringLiteral("QRP_ETI_PRODUTO1"));
    EXPECT_EQ(rel.QRP_ETI_PRODUTO2->title(), QStringLiteral("QRP_ETI_PRODUTO2"));
    EXPECT_EQ(rel.QRP_ETI_FORNECEDOR->title(), QStringLiteral("QRP_ETI_FORNECEDOR"));
    EXPECT_EQ(rel.QRP_ETI_CLIENTE->title(), QStringLiteral("QRP_ETI_CLIENTE"));
    const auto& blank = rel.QRP_ETI_VENDA;
    EXPECT_EQ(blank->title(), QStringLiteral("QRP_ETI_VENDA"));
    EXPECT_EQ(blank->page().columns(), 3);
    EXPECT_EQ(blank->page().margins(), QMarginsF(5, 12, 7, 8));
    const auto prepared = blank->prepare();
    // Pages are numbered from 1, and `page(1)` is read only once at least one is known to exist.
    ASSERT_GE(prepared->pageCount(), 1);
    // Items other than text are allowed; the test only forbids text.
    for (const auto& item : prepared->page(1).items)
        EXPECT_FALSE(std::holds_alternative<report::TextRun>(item));
}

TEST_F(LabelsTest, SuppliersAndCustomers)
{
    addModel(QStringLiteral("M"), 2);
    exec(QStringLiteral(
        "INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR, END_FOR, BAIRRO_FOR, CEP_FOR, CIDADE_FOR, UF_FOR) "
        "VALUES (3, 'DISTRIB', 'RUA B', 'CENTRO', '01000-000', 'SAO PAULO', 'SP')"));
    exec(QStringLiteral("INSERT INTO FORNECEDOR (AUTCOD_FOR, NOME_FOR) VALUES (40, 'LONGE')"));
    auto form = window(QStringLiteral("FONERCEDORES"), QStringLiteral("Código"), QStringLiteral("M"));
    // `isVisibleTo` asks whether the box would show if the window did, so the window need not be
    // on screen.
    EXPECT_FALSE(form->CHK_ESTOQUE->isVisibleTo(form.get()));
    // The code limits stay as the window set them. Supplier 3 is expected and supplier 40 is not.
    form->imprimir();
    EXPECT_EQ(temp("C1 || '/' || C2 || '/' || C3 || '/' || C4 || '/' || C5 || '/' || C6"),
              QStringList({"DISTRIB/RUA B/CENTRO/01000-000/SAO PAULO/SP"}));
    EXPECT_EQ(printed->title(), QStringLiteral("QRP_ETI_FORNECEDOR"));

    // three overdue instalments of one customer: one label
    exec(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI, END_CLI) VALUES (1, 'ANA', 'RUA C')"));
    exec(QStringLiteral("INSERT INTO CLIENTES (COD_CLI, NOME_CLI) VALUES (2, 'BIA')"));
    // A fixed date is passed in as today, so the delays of 60, 59 and 58 days do not depend on the
    // clock.
    const QDate today(2024, 6, 30);
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("INSERT INTO RECEBER (LANC_REC, CODCLI_REC, VENC_REC) VALUES (:P0, 1, :P1)"),
             {i, QDate(2024, 5, i)});
    // The single value is bound to both the due date and the payment date. The instalment is
    // therefore paid, and customer 2 must not appear.
    exec(QStringLiteral("INSERT INTO RECEBER (LANC_REC, CODCLI_REC, VENC_REC, DATAPAG_REC) VALUES (9, 2, :P0, :P0)"),
         {QDate(2024, 5, 1)});
    const auto customers = labels::overdueCustomers(dm->CONEX, QDate(2024, 5, 1), QDate(2024, 5, 31), 15, today);
    ASSERT_EQ(customers.size(), 1u);
    auto customer = openWindow<TForm_etiquetas>();
    // The customer list takes the place of the kind and search choices, so only the model is still
    // to be chosen.
    customer->setCustomerMode(customers);
    customer->CB_MODELO->setCurrentText(QStringLiteral("M"));
    customer->CB_MODELOSelect();
    customer->imprimir();
    EXPECT_EQ(temp("C1 || '/' || C2"), QStringList({"ANA/RUA C"}));
    EXPECT_EQ(printed->title(), QStringLiteral("QRP_ETI_CLIENTE"));
}

TEST_F(LabelsTest, RefusalsBeforeAnythingIsPrinted)
{
    // The quote in the name would end an SQL string early if the name were pasted into the
    // statement; the last print of this test covers that.
    addModel(QStringLiteral("D'AGUA"), 2);
    addProduct(1);
    auto form = window(QStringLiteral("PRODUTOS"), QStringLiteral("Mostrar Todos"), {});
    form->imprimir();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor, informe o modelo da Etiqueta!"));
    form = window({}, {}, QStringLiteral("D'AGUA"));
    // Clears the kind explicitly, so the second refusal is about the missing kind and not the
    // missing model.
    form->CB_TIPO->setCurrentIndex(-1);
    form->imprimir();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Escolha em Gerar etiquetas de: o tipo das Etiquetas!"));
    // Checked after both refusals and before the valid print, while no report has been handed over
    // yet.
    EXPECT_FALSE(printed);
    form = window(QStringLiteral("PRODUTOS"), QStringLiteral("Mostrar Todos"), QStringLiteral("D'AGUA"));
    form->imprimir();
    EXPECT_TRUE(printed) << "a quote in the model name";
}

TEST_F(LabelsTest, TheModelEditor)
{
    auto form = openWindow<TForm_etiquetas>();
    form->editar();
    // The first press starts a new model and turns the same button into Cancel; a successful save
    // turns it back.
    form->novoOuCancelar();
    EXPECT_EQ(form->BTN_NOVO->text(), QStringLiteral("&Cancelar"));
    EXPECT_TRUE(form->BTN_SALVAR->isEnabled());
    EXPECT_FALSE(form->BTN_EXCLUIR->isEnabled());
    // Each save stops at the first missing field, in the order font size, name, columns. The test
    // fills one field at a time, so changing the order of the checks changes the messages expected
    // here.
    form->salvar();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe o Tamanho da Fonte"));
    form->CB_FONTE->setCurrentText(QStringLiteral("10"));
    form->salvar();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe o Nome da Etiqueta"));
    form->ED_NOME->setText(QStringLiteral("PIMACO"));
    form->salvar();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Favor informe o Número de Colunas para a Etiquetas"));
    form->CB_COLUNAS->setCurrentText(QStringLiteral("3"));
    // Typed with a decimal comma; the stored value is read back below as 4.50.
    form->ED_MESQ->setText(QStringLiteral("4,5"));
    form->ED_MDIR->setText(QStringLiteral("6"));
    form->salvar();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Dados da Etiqueta gravados com Sucesso!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME_ETI || '/' || CAST(M_PAG_ESQ_ETI AS VARCHAR(10)) || '/' || "
                                    "CAST(M_PAG_DIR_ETI AS VARCHAR(10)) FROM ETIQUETAS")),
              QStringLiteral("PIMACO/4.50/6.00"));
    EXPECT_EQ(form->BTN_NOVO->text(), QStringLiteral("&NOVO"));
    // Leaving the editor must bring the new model into the selection list without reopening the
    // window.
    form->voltar();
    EXPECT_EQ(form->CB_MODELO->count(), 1);

    form->CB_MODELO->setCurrentIndex(0);
    form->editar();
    // The answer is queued before the call because the question is asked inside it. No must keep
    // the model, and only the later Yes removes it.
    responder->answers({ui::Answer::No});
    form->excluir();
    EXPECT_EQ(responder->lastMessage().text, QStringLiteral("Tentativa cancelada!"));
    responder->answers({ui::Answer::Yes});
    form->excluir();
    EXPECT_EQ(rowCount("ETIQUETAS"), 0);
}

} // namespace
