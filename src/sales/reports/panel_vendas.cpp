/*
 * Collects the choices for the sales report and prints it. The search kind drives the form:
 * changing it relabels the choice row, shows either the code box or the list, and refills that
 * list. Printing reads the same index again, checks the input, turns the choices into the filter
 * that shapes the SQL, binds the matching parameters on CDS_VENDAS and passes the opened rows to
 * the report. The sellers are loaded by a separate call after construction, so the constructor
 * issues no query itself.
 */
#include "sales/reports/panel_vendas.h"

#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/report/client_dataset_source.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/dialogs.h"
#include "registers/common/window_doors.h"
#include "sales/reports/report_panel.h"
#include "sales/reports/sales_report_sql.h"
#include "sales/reports/unt_rel_vendas.h"
#include "sales/services/headed_panel.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/program_message.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace sales::reports;
using sql::Pesquisa;

TPanel_vendas::TPanel_vendas(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PANEL_VENDAS"));
    QVBoxLayout* layout = sales::services::headPanel(this, QStringLiteral("RELATÓRIO DE VENDAS"));
    DateEdit1 = new ui::DateEdit(this);
    DateEdit2 = new ui::DateEdit(this);
    CMB_VENDEDOR = new QComboBox(this);
    ComboBox1 = new QComboBox(this);
    // The order must match the Pesquisa enum, because both handlers cast the current index to it:
    // index 3, "Por Subclasse", becomes Pesquisa::PorSubclasse.
    ComboBox1->addItems({QStringLiteral("Todos"), QStringLiteral("Por Produto"), QStringLiteral("Por Classe"),
                         QStringLiteral("Por Subclasse"), QStringLiteral("Por Fornecedor")});
    LBL_PESQUISA = new QLabel(QStringLiteral("Relacionar todas as vendas:"), this);
    Edit1 = new QLineEdit(this);
    // With at most nine characters, a typed code cannot overflow the qint64 it is parsed into.
    Edit1->setMaxLength(9);
    Edit1->hide();
    ComboBox2 = new QComboBox(this);
    ComboBox2->setMinimumContentsLength(30);
    ComboBox2->hide();
    CMB_MODOVENDA = new QComboBox(this);
    // Button1Click reads these by position: index 0 adds no condition, 1 binds "VAR" and 2 binds
    // "ATA".
    CMB_MODOVENDA->addItems({QStringLiteral("Todos"), QStringLiteral("Varejo"), QStringLiteral("Atacado")});
    Button1 = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    CDS_VENDAS = novaConsulta();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Período de:"), this), 0, 0);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DateEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("até"), this));
    periodo->addWidget(DateEdit2);
    periodo->addStretch();
    grid->addLayout(periodo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Vendedor:"), this), 1, 0);
    grid->addWidget(CMB_VENDEDOR, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tipo de Pesquisa:"), this), 2, 0);
    grid->addWidget(ComboBox1, 2, 1);
    grid->addWidget(LBL_PESQUISA, 3, 0);
    auto* escolha = new QHBoxLayout;
    escolha->addWidget(Edit1);
    escolha->addWidget(ComboBox2, 1);
    grid->addLayout(escolha, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Modo de Venda:"), this), 4, 0);
    grid->addWidget(CMB_MODOVENDA, 4, 1);
    layout->addLayout(grid);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    layout->addLayout(botoes);
    // The choice row keeps its height while its boxes come and go.
    LBL_PESQUISA->setMinimumHeight(ComboBox2->sizeHint().height());

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TPanel_vendas::~TPanel_vendas() = default;

// Lets a database error propagate; abrirNoClasse, which runs this before showing the window,
// catches and reports it.
void TPanel_vendas::carregar()
{
    preencherComTodos(*CMB_VENDEDOR, QStringLiteral("SELECT AUTCOD_VDD, NOME_VDD FROM FUNCIONARIO ORDER BY NOME_VDD"));
}

void TPanel_vendas::ComboBox1Change()
{
    // Without a selection the index is -1, which matches no Pesquisa value and must not reach the
    // cast.
    if (ComboBox1->currentIndex() < 0)
        return;
    const auto pesquisa = Pesquisa(ComboBox1->currentIndex());
    // adicionarEntradas appends, so the entries of the previous kind have to go first.
    ComboBox2->clear();
    Edit1->setVisible(pesquisa == Pesquisa::PorProduto);
    ComboBox2->setVisible(pesquisa != Pesquisa::Todos && pesquisa != Pesquisa::PorProduto);
    // If a list query fails, the label and the visible box already belong to the new kind, and
    // ComboBox2 keeps just the rows added before the error.
    try {
        switch (pesquisa) {
        case Pesquisa::Todos:
            LBL_PESQUISA->setText(QStringLiteral("Relacionar todas as vendas:"));
            break;
        case Pesquisa::PorProduto:
            LBL_PESQUISA->setText(QStringLiteral("Cód. Produto:"));
            Edit1->setFocus();
            break;
        // Classes and subclasses are sorted by code and show it first, as in "3-NAME"; suppliers
        // are sorted by name and show "NAME-3".
        case Pesquisa::PorClasse:
            LBL_PESQUISA->setText(QStringLiteral("Informe a Classe:"));
            adicionarEntradas(*ComboBox2, QStringLiteral("SELECT AUTCOD_CLA, NOME_CLA FROM CLASSE ORDER BY AUTCOD_CLA"),
                              true);
            break;
        case Pesquisa::PorSubclasse:
            LBL_PESQUISA->setText(QStringLiteral("Informe a Subclasse:"));
            adicionarEntradas(*ComboBox2,
                              QStringLiteral("SELECT COD_SUBCLA, NOME_SUB FROM SUBCLASSE ORDER BY COD_SUBCLA"), true);
            break;
        case Pesquisa::PorFornecedor:
            LBL_PESQUISA->setText(QStringLiteral("Informe o Fornecedor:"));
            adicionarEntradas(*ComboBox2,
                              QStringLiteral("SELECT AUTCOD_FOR, NOME_FOR FROM FORNECEDOR ORDER BY NOME_FOR"));
            break;
        }
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// Each failed check tells the operator, moves the focus to the box concerned and returns before
// CDS_VENDAS is touched.
void TPanel_vendas::Button1Click()
{
    if (ComboBox1->currentIndex() < 0) {
        shell::tell(QStringLiteral("Informe o Tipo de Pesquisa que relacionará as vendas!"));
        ComboBox1->setFocus();
        return;
    }
    if (!periodoInformado(*DateEdit1, *DateEdit2)) {
        shell::tell(QStringLiteral("Informe as Datas do Período!"));
        DateEdit1->setFocus();
        return;
    }
    const auto pesquisa = Pesquisa(ComboBox1->currentIndex());
    QVariant codigo;
    if (pesquisa == Pesquisa::PorProduto) {
        // Blank or non-numeric text leaves numero false, so an empty product code stops here too.
        // Surrounding spaces are ignored for parsing, but the message quotes the text as typed.
        bool numero = false;
        const qint64 produto = Edit1->text().trimmed().toLongLong(&numero);
        if (!numero) {
            shell::tell(QStringLiteral("'%1' não é um valor inteiro válido").arg(Edit1->text()), ui::Icon::Error);
            Edit1->setFocus();
            return;
        }
        codigo = produto;
    } else if (pesquisa != Pesquisa::Todos) {
        codigo = codigoEscolhido(*ComboBox2);
    }
    const QVariant vendedor = codigoEscolhido(*CMB_VENDEDOR);
    const int modo = CMB_MODOVENDA->currentIndex(); // Todos, Varejo, Atacado

    sql::FiltroVendas filtro;
    filtro.pesquisa = pesquisa;
    filtro.porModo = modo > 0;
    filtro.porVendedor = vendedor.isValid();
    try {
        // The dataset is a member reused by each print, so the previous result is closed before
        // the new statement is set.
        CDS_VENDAS->close();
        CDS_VENDAS->setCommandText(sql::vendas(filtro));
        CDS_VENDAS->setParam(QStringLiteral("DATA1"), DateEdit1->date());
        CDS_VENDAS->setParam(QStringLiteral("DATA2"), DateEdit2->date());
        // Each optional parameter is bound under the same condition that makes sql::vendas write
        // its placeholder; change the two together.
        if (filtro.porModo)
            CDS_VENDAS->setParam(QStringLiteral("MODO"), modo == 1 ? QStringLiteral("VAR") : QStringLiteral("ATA"));
        if (filtro.porVendedor)
            CDS_VENDAS->setParam(QStringLiteral("VENDEDOR"), vendedor);
        if (pesquisa != Pesquisa::Todos)
            CDS_VENDAS->setParam(QStringLiteral("CODIGO"), codigo);
        CDS_VENDAS->open();

        TRel_vendas rel(std::make_shared<report::ClientDataSetSource>(*CDS_VENDAS));
        QString descricao;
        // Describes the search for the heading: class entry "3-NAME" gives "Por Classe = 3-NAME".
        // A product has no list entry, so its numeric code is formatted instead.
        if (pesquisa == Pesquisa::Todos)
            descricao = QStringLiteral("Relacionado Todas as vendas");
        else if (pesquisa == Pesquisa::PorProduto)
            descricao = ComboBox1->currentText() + QStringLiteral(" = ")
                + base::formatFloat(QStringLiteral("#00000"), codigo.toDouble());
        else
            descricao = ComboBox1->currentText() + QStringLiteral(" = ") + ComboBox2->currentText();
        // The captions must be set before QRP_VENDAS is moved out below, as rel no longer holds
        // the report after that.
        rel.QRL_TIPOPESQUISA->setCaption(descricao);
        // Takes the name stored beside the entry, so the heading shows the seller without the
        // "-code" suffix.
        rel.QRL_VENDEDOR->setCaption(nomeEscolhido(*CMB_VENDEDOR));
        rel.QRL_MODO->setCaption(CMB_MODOVENDA->currentText());
        rel.QRL_EMPRESA->setCaption(registers::nomeEmpresa());
        rel.QRL_DATA1->setCaption(DateEdit1->text());
        rel.QRL_DATA2->setCaption(DateEdit2->text());
        rel.QRL_RAZAOEMPRESA->setCaption(shell::company().razao_emp);
        registers::imprimirRelatorio(std::move(rel.QRP_VENDAS), QStringLiteral("Relatório de Vendas"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
