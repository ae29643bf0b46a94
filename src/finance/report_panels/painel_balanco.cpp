/*
 * Shows the panel where the user picks a class, a supplier, a grouping and whether to leave out
 * products with no stock, then prints the balance report. mostrarBalanco creates the panel, loads
 * its lists from the database and places it in the window. On the print button, filtro turns the
 * controls into a FiltroBalanco, which selects the rows, and its grouping shapes the report.
 * Database and report errors are caught here and shown to the user.
 */
#include "finance/report_panels/painel_balanco.h"

#include "data/unt_mod.h"
#include "finance/finance_window.h"
#include "finance/report_panels/rel_balanco.h"
#include "finance/unt_carne.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/report/elements.h"
#include "platform/ui/wait_cursor.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/print_door.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace finance {

namespace {

const QString kTodos = QStringLiteral(" Todos");

void encherLista(QComboBox* lista, const relatorios::Statement& nomes, const QString& coluna)
{
    lista->clear();
    lista->addItem(kTodos);
    db::SqlQuery query(DM->CONEX, nomes.sql);
    query.open();
    for (; !query.eof(); query.next())
        lista->addItem(query.field(coluna).asString());
    lista->setCurrentIndex(0);
}

// " Todos" (trimmed) is no choice.
QString escolha(const QComboBox* lista)
{
    // An empty list counts as no choice too, which covers a list that was never loaded. A real
    // choice is returned untrimmed, exactly as it was read from the table.
    const QString texto = lista->currentText();
    return texto.trimmed().isEmpty() || texto.trimmed() == kTodos.trimmed() ? QString() : texto;
}

} // namespace

PainelBalanco::PainelBalanco(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_balanco"));
    setFrameShape(QFrame::Panel);
    auto* titulo = finance::boldLabel(QStringLiteral("IMPRESSÃO RELATÓRIO DE BALANÇO"), this);
    const auto lista = [this](const char* nome) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(nome));
        combo->setMinimumWidth(260);
        return combo;
    };
    ComboBox2 = lista("ComboBox2");
    ComboBox3 = lista("ComboBox3");
    ComboBox4 = lista("ComboBox4");
    // The order matters: filtro takes index 1 as grouping by supplier and anything else as
    // grouping by class.
    ComboBox4->addItems({QStringLiteral("Classe de produtos"), QStringLiteral("Fornecedores")});
    CheckBox_semestoq = new QCheckBox(QStringLiteral("Não incluir produtos com estoque Zerado"), this);
    Button4 = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    Button4->setObjectName(QStringLiteral("Button4"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(titulo, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Escolha a Classe"), this), 1, 0);
    grid->addWidget(ComboBox2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Escolha o Fornecedor"), this), 2, 0);
    grid->addWidget(ComboBox3, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Agrupar por"), this), 3, 0);
    grid->addWidget(ComboBox4, 3, 1);
    grid->addWidget(CheckBox_semestoq, 4, 0, 1, 2);
    grid->addWidget(Button4, 5, 1, Qt::AlignRight);
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

PainelBalanco::~PainelBalanco() = default;

void PainelBalanco::carregarListas()
{
    encherLista(ComboBox2, relatorios::nomesDasClasses(), QStringLiteral("NOME_CLA"));
    encherLista(ComboBox3, relatorios::nomesDosFornecedores(), QStringLiteral("NOME_FOR"));
}

relatorios::FiltroBalanco PainelBalanco::filtro() const
{
    return {escolha(ComboBox2), escolha(ComboBox3), CheckBox_semestoq->isChecked(),
            ComboBox4->currentIndex() == 1 ? relatorios::Agrupamento::Fornecedor : relatorios::Agrupamento::Classe};
}

void PainelBalanco::Button4Click()
{
    try {
        const relatorios::FiltroBalanco escolhido = filtro();
        // Declared outside the inner block so that the rows the report was built on are still
        // there while it prints.
        db::ClientDataSet rows;
        rows.setConnection(&DM->CONEX);
        rows.setReadOnly(true);
        rows.setPacketRecords(-1);
        std::unique_ptr<report::Report> report;
        {
            // The wait cursor ends with this block, before the print step begins.
            ui::WaitCursor wait;
            db::openWith(rows, relatorios::balanco(escolhido));
            TRel_balanco rel(rows, escolhido.agrupamento);
            // rel lives only inside the block, so the report is moved out of it to survive. The
            // company name is set before the move, while rel still holds the report.
            rel.QRL_NOME_EMPRESA_BALANCO->setCaption(shell::company().razao_emp);
            report = std::move(rel.QRP_BALANCO);
        }
        // The balance keeps its own printer.
        shell::imprimirRelatorio(std::move(report), QStringLiteral("Relatório de Balanço da Empresa"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

PainelBalanco* mostrarBalanco(TForm_carne& window)
{
    window.setCaption(QStringLiteral("QUIRANOVA - RELATÓRIO PARA BALANÇO"));
    auto* panel = new PainelBalanco;
    // A failure to load is shown, but the panel opens all the same; lists left empty act as no
    // choice.
    try {
        panel->carregarListas();
    } catch (const std::exception& e) {
        shell::showError(e);
    }
    window.mostrarPainel(panel, 475);
    // Focus is set after the panel has been placed in the window.
    panel->ComboBox2->setFocus();
    return panel;
}

} // namespace finance
