/*
 * Splits the quantity of one entry line over a product's grade rows, in memory. carregar loads the
 * rows and the line's quantity, and the user types shares into QUANT_INFO, a field that is not in
 * the select and lives only in the dataset. Each post runs afterPost, which puts a share above the
 * row's stock back to 0 where the stock check applies. With rows loaded, queryClose asks that the
 * shares add up to the line's quantity, filling the current row itself when no share was given.
 * distribuicao then reads the shares for the caller.
 */
#include "registers/products/unt_mostrar_grade.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/subscribe.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "shell/program_identity.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace grade {

// Both sides are rounded to whole ten-thousandths, so the noise of adding doubles does not count:
// 0.1 + 0.2 and 0.3 both give 3000, while 1.5 and 1.5002 give 15000 and 15002.
bool sameQuantity(double a, double b)
{
    return std::llround(a * 10000.0) == std::llround(b * 10000.0);
}

} // namespace grade

namespace {

const QString kStatement =
    QStringLiteral("select AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD from GRADE WHERE CODPROD_GD=:COD");
const QString kQuant = QStringLiteral("QUANT_INFO");

} // namespace

TForm_grade::TForm_grade(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form_grade"));
    setCaption(QStringLiteral("GRADE DE PRODUTOS"));
    CDS_MOSTRAR_GD = std::make_unique<db::ClientDataSet>();
    CDS_MOSTRAR_GD->setConnection(&DM->CONEX);
    CDS_MOSTRAR_GD->setCommandText(kStatement);
    CDS_MOSTRAR_GD->setParam(QStringLiteral("COD"), -1);
    CDS_MOSTRAR_GD->addInternalField(kQuant, db::FieldType::Double);
    DS_MOSTRAR_GD = new ui::DataSource(CDS_MOSTRAR_GD.get(), this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Quantidade:"), this));
    LBL_QUANTIDADE = new QLabel(QStringLiteral("0"), this);
    top->addWidget(LBL_QUANTIDADE);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("Tecle ESQ P/Concluir"), this));
    layout->addLayout(top);
    auto* hint = new QLabel(
        QStringLiteral(
            "Se toda a Quantidade for para única Referência, não precisa informar em QUANT a quantidade, basta "
            "pressionar a teclar ESQ."),
        this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* grids = new QHBoxLayout;
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setDataSource(DS_MOSTRAR_GD);
    DBGrid1->setRowSelect(true);
    DBGrid1->setColumns({{QStringLiteral("DESCRICAO_GD"), QStringLiteral("REFERÊNCIA ( Cor, tamanho )"), {}, 260},
                         {QStringLiteral("QT_GD"), QStringLiteral("TEMOS"), {}, 80},
                         {QString(), QString(), {}, 20}});
    // Both grids sit on one data source, so they share the current row: moving in QUANT also moves
    // the reference selected beside it.
    DBGrid2 = new ui::DBGrid(this);
    DBGrid2->setDataSource(DS_MOSTRAR_GD);
    DBGrid2->setInlineEditing(true);
    DBGrid2->setColumns({{kQuant, QStringLiteral("QUANT"), {}, 80}});
    DBGrid2->setMaximumWidth(130);
    grids->addWidget(DBGrid1, 1);
    grids->addWidget(DBGrid2);
    layout->addLayout(grids, 1);
    auto* note = new QLabel(
        QStringLiteral("( * ) Em QUANT informe a quantidade a usar da referência escolhida e pressione a tecla ESQ"),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);

    // Esc keeps a quantity being typed: the editor hands it over before the close.
    keys().map(Qt::Key_Escape, [this] {
        QWidget* focused = QApplication::focusWidget();
        if (focused && DBGrid2->isAncestorOf(focused))
            DBGrid2->setFocus();
        close();
    });
    ui::ignoreCtrlDelete(DBGrid1);
    // Posts made by code arrive here too, so a quantity filled in by queryClose meets the same
    // stock check as a typed one.
    subscriptions_.push_back(
        db::subscribe(*CDS_MOSTRAR_GD, db::DataSetEvent::AfterPost, [this](db::ClientDataSet&) { afterPost(); }));
    resize(560, 360);
}

// Defaulted here and not in the header, where db::ClientDataSet is only declared: unique_ptr needs
// the full type to delete it.
TForm_grade::~TForm_grade() = default;

void TForm_grade::carregar(qint64 codProd, const QString& quantidade)
{
    LBL_QUANTIDADE->setText(quantidade);
    CDS_MOSTRAR_GD->close();
    CDS_MOSTRAR_GD->setParam(QStringLiteral("COD"), codProd);
    CDS_MOSTRAR_GD->open();
    CDS_MOSTRAR_GD->fieldByName(QStringLiteral("DESCRICAO_GD"))->setReadOnly(true);
    CDS_MOSTRAR_GD->fieldByName(QStringLiteral("QT_GD"))->setReadOnly(true);
    CDS_MOSTRAR_GD->first();
}

void TForm_grade::ocultarEstoque()
{
    stockShown_ = false;
    DBGrid1->setColumnVisible(1, false);
    DBGrid1->setColumnWidth(0, 378);
}

double TForm_grade::quantidade() const
{
    return base::parseAmount(LBL_QUANTIDADE->text());
}

// tipo_origem is read at each post, not at load, so a caller may set it after carregar but has to
// do so before showing the window.
bool TForm_grade::checaEstoque() const
{
    return stockShown_ && tipo_origem != kOrcamento && tipo_origem != kPedido;
}

void TForm_grade::formShow()
{
    DBGrid2->setFocus();
}

void TForm_grade::afterPost()
{
    if (checking_ || !checaEstoque())
        return;
    db::ClientDataSet& rows = *CDS_MOSTRAR_GD;
    const double informed = rows.fieldByName(kQuant)->asFloat();
    const double stock = rows.fieldByName(QStringLiteral("QT_GD"))->asFloat();
    // With 3 in stock, 3 passes and 4 goes back to 0. A row whose stock is below zero is not
    // checked.
    if (informed <= stock || stock < 0)
        return;
    // The post below raises AfterPost again; checking_ makes that nested call return at once.
    checking_ = true;
    ui::message(QStringLiteral("Você não pode informar uma quantidade Superior a que Tem no Estoque!"),
                shell::identity::caption, ui::Icon::Warning);
    rows.edit();
    rows.fieldByName(kQuant)->setAsFloat(0);
    rows.post();
    checking_ = false;
    refused_ = true;
}

double TForm_grade::sumInformed() const
{
    const db::ClientDataSet& rows = *CDS_MOSTRAR_GD;
    const int column = rows.fieldByName(kQuant)->index();
    // The caller takes only the rows above 0, so for a positive line a negative
    // row must not make up the sum.
    const bool sharesOnly = quantidade() > 0;
    double sum = 0;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const double q = rows.valueAt(row, column).toDouble();
        // For a line of 5, rows of 6 and -1 count as 6 and do not match; for a line of -5, a row
        // of -5 does count.
        if (!sharesOnly || q > 0)
            sum += q;
    }
    return sum;
}

bool TForm_grade::queryClose()
{
    // Taken and cleared at once: a refusal noted before this call holds up this close, but does
    // not by itself hold up the next.
    const bool wasRefused = refused_;
    refused_ = false;
    db::ClientDataSet& rows = *CDS_MOSTRAR_GD;
    if (!rows.isActive())
        return ui::Form::queryClose();
    try {
        rows.checkBrowseMode();
        if (!rows.isEmpty()) {
            const int column = rows.fieldByName(kQuant)->index();
            bool anyGiven = false;
            for (int row = 0; row < rows.rowCount(); ++row)
                anyGiven = anyGiven || rows.valueAt(row, column).toDouble() > 0;
            // Without a positive share the whole line goes to the current row: a line of 12.5 puts
            // 12.5 there. If that row has 10 in stock and the check applies, afterPost sets it
            // back to 0, the sum no longer matches and the window stays open.
            if (!anyGiven) {
                rows.edit();
                rows.fieldByName(kQuant)->setAsFloat(quantidade());
                rows.post();
            }
        }
        if (!grade::sameQuantity(sumInformed(), quantidade())) {
            ui::message(
                QStringLiteral("A distribuição das quantidades de produtos informada diverge da quantidade informada!"),
                shell::identity::caption, ui::Icon::Warning);
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    if (wasRefused)
        return false;
    return ui::Form::queryClose();
}

// Empty until carregar has opened the rows. Zero and negative rows give no share, so a caller has
// to cope with an empty list.
std::vector<TForm_grade::Parte> TForm_grade::distribuicao() const
{
    std::vector<Parte> shares;
    const db::ClientDataSet& rows = *CDS_MOSTRAR_GD;
    if (!rows.isActive())
        return shares;
    const int key = rows.fieldByName(QStringLiteral("AUTOCOD_GD"))->index();
    const int text = rows.fieldByName(QStringLiteral("DESCRICAO_GD"))->index();
    const int quant = rows.fieldByName(kQuant)->index();
    for (int row = 0; row < rows.rowCount(); ++row) {
        const double q = rows.valueAt(row, quant).toDouble();
        if (q > 0)
            shares.push_back({rows.valueAt(row, key).toInt(), rows.valueAt(row, text).toString(), q});
    }
    return shares;
}
