// The free-receipt panel of the operator window.

#include "platform/report/report.h"
#include "platform/ui/currency_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/wait_cursor.h"
#include "shell/company_data.h"
#include "shell/error_door.h"
#include "shell/pick_protocol.h"
#include "shell/print_door.h"
#include "shell/rel_recibo.h"
#include "shell/session.h"
#include "shell/unt_operador_oficial.h"
#include "shell/window_openers.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The model list, modeloDe and CMB_MODELOChange compare against this same text, so the caption can
// change here without breaking the one-copy rule of that model.
const QString kModelo2 = QStringLiteral("Modelo 2");

// Maps the text shown in CMB_MODELO to the report model. "Modelo 1" is not tested by name: a text
// that matches neither comparison, an empty one included, ends as Modelo1. Renaming the "Bobina"
// entry in the list without changing it here would therefore print Modelo 1 with no error.
shell::ModeloRecibo modeloDe(const QString& text)
{
    if (text == kModelo2)
        return shell::ModeloRecibo::Modelo2;
    if (text == QLatin1String("Bobina"))
        return shell::ModeloRecibo::Bobina;
    return shell::ModeloRecibo::Modelo1;
}

} // namespace

void TForm_operador::buildReciboPanel()
{
    VrkExtenso1.SetMoedaSingular(QStringLiteral("Real"));
    VrkExtenso1.SetMoedaPlural(QStringLiteral("Reais"));

    Panel_recibo = new QWidget(this);
    Panel_recibo->setObjectName(QStringLiteral("Panel_recibo"));
    // An explicit hide keeps the panel from appearing together with its parent window, and it is
    // the state mostrandoRecibo reads.
    Panel_recibo->hide();
    auto* titulo = new QLabel(QStringLiteral("GERANDO RECIBO DE PAGAMENTOS"), Panel_recibo);
    QFont bold = titulo->font();
    bold.setBold(true);
    titulo->setFont(bold);
    LBL_LOJA = new QLabel(Panel_recibo);
    LBL_LOJA->setAlignment(Qt::AlignCenter);
    QFont grande = bold;
    // The shop name is drawn at 1.4 times the title size, so a 10 point font gives 14 points.
    grande.setPointSizeF(bold.pointSizeF() * 1.4);
    LBL_LOJA->setFont(grande);
    LBL_LOJA->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu can live on the stack because exec blocks until it is closed. The position arrives
    // in label coordinates and has to be mapped to the screen.
    connect(LBL_LOJA, &QLabel::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        menu.addAction(QStringLiteral("Trocar Cabeçalho do Recibo"), this, [this] { TrocarCabecalho(); });
        menu.exec(LBL_LOJA->mapToGlobal(at));
    });

    CurrencyEdit1 = new ui::CurrencyEdit(Panel_recibo);
    CAMPO1 = new QLineEdit(QStringLiteral("Recebi de"), Panel_recibo);
    CAMPO2 = new QLineEdit(Panel_recibo);
    // The same limit of 62 is applied to the picked customer name in Image7Click; change both
    // together.
    CAMPO2->setMaxLength(62);
    Image7 = new QToolButton(Panel_recibo);
    Image7->setText(QStringLiteral("..."));
    Image7->setToolTip(QStringLiteral("Pesquisar clientes"));
    // The button takes no focus on a click and is left out of the tab chain below, so the field
    // being edited stays the focused one.
    Image7->setFocusPolicy(Qt::NoFocus);
    CAMPO6 = new QLineEdit(Panel_recibo);
    Memo2 = new QPlainTextEdit(Panel_recibo);
    // Without this, Tab would insert a tab character in the memo and the tab chain would stop
    // here.
    Memo2->setTabChangesFocus(true);
    Memo2->setMaximumHeight(60);
    ComboBox1 = new QComboBox(Panel_recibo);
    ComboBox1->setEditable(true);
    CAMPO3 = new QLineEdit(Panel_recibo);
    CAMPO3->setMaxLength(40);
    CAMPO4 = new QLineEdit(Panel_recibo);
    CAMPO5 = new QLineEdit(Panel_recibo);
    DateEdit1 = new ui::DateEdit(Panel_recibo);
    CMB_MODELO = new QComboBox(Panel_recibo);
    CMB_MODELO->addItems({QStringLiteral("Modelo 1"), kModelo2, QStringLiteral("Bobina")});
    // addItems selects the first entry by itself; going back to -1 forces a deliberate choice,
    // which Button1Click checks. It happens before the signal is connected, as CMB_MODELOChange
    // uses CMB_VIAS, which is not created yet.
    CMB_MODELO->setCurrentIndex(-1);
    CMB_VIAS = new QComboBox(Panel_recibo);
    // Button1Click takes the number of copies as the index plus one, so the entries have to stay
    // consecutive and start at one.
    CMB_VIAS->addItems({QStringLiteral("01"), QStringLiteral("02")});
    Button1 = new QPushButton(QStringLiteral("IMPRIMIR"), Panel_recibo);
    Button1->setAutoDefault(false);

    auto* grid = new QGridLayout;
    // The row advances only with the last widget of each line, so a label and its field share one
    // row.
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Valor"), Panel_recibo), row, 0);
    grid->addWidget(CurrencyEdit1, row++, 1);
    auto* pagador = new QHBoxLayout;
    pagador->addWidget(CAMPO1);
    pagador->addWidget(CAMPO2, 3);
    pagador->addWidget(Image7);
    grid->addLayout(pagador, row++, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("CPF/CNPJ"), Panel_recibo), row, 0);
    grid->addWidget(CAMPO6, row++, 1);
    grid->addWidget(Memo2, row++, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Correspondente:"), Panel_recibo), row, 0);
    grid->addWidget(ComboBox1, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Complemente..."), Panel_recibo), row, 0);
    grid->addWidget(CAMPO3, row++, 1, 1, 3);
    grid->addWidget(CAMPO4, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Cidade/UF"), Panel_recibo), row, 0);
    grid->addWidget(CAMPO5, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data"), Panel_recibo), row, 2);
    grid->addWidget(DateEdit1, row++, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* imprimir = new QHBoxLayout;
    imprimir->addWidget(new QLabel(QStringLiteral("Modelo"), Panel_recibo));
    imprimir->addWidget(CMB_MODELO);
    imprimir->addWidget(new QLabel(QStringLiteral("Nº DE VIAS A IMPRIMIR"), Panel_recibo));
    imprimir->addWidget(CMB_VIAS);
    imprimir->addStretch();
    imprimir->addWidget(Button1);

    auto* layout = new QVBoxLayout(Panel_recibo);
    layout->addWidget(titulo);
    layout->addWidget(LBL_LOJA);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(imprimir);

    ui::onExit(CurrencyEdit1, [this] { CurrencyEdit1Exit(); });
    connect(CMB_MODELO, &QComboBox::currentIndexChanged, this, [this] { CMB_MODELOChange(); });
    connect(Image7, &QToolButton::clicked, this, [this] { Image7Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    const QList<QWidget*> ordem{CurrencyEdit1, CAMPO1, CAMPO2,    CAMPO6,     Memo2,    ComboBox1, CAMPO3,
                                CAMPO4,        CAMPO5, DateEdit1, CMB_MODELO, CMB_VIAS, Button1};
    // Links each widget to its successor: thirteen widgets give twelve tab links, and the bound i
    // + 1 keeps the last step from reading past Button1.
    for (qsizetype i = 0; i + 1 < ordem.size(); ++i) {
        setTabOrder(ordem[i], ordem[i + 1]);
        // Memo2 is left out because Enter has to remain a line break in a multi-line text.
        if (ordem[i] != Memo2)
            keys().enterGoesTo(ordem[i], ordem[i + 1]);
    }
}

// Passes out plain pointers to widgets this window still owns, so the result must not be used
// after the window is gone. buildReciboPanel has to run first.
shell::ReciboPanel TForm_operador::reciboPanel()
{
    return {Panel_recibo, LBL_LOJA, ComboBox1, CAMPO5, DateEdit1};
}

bool TForm_operador::mostrandoRecibo() const
{
    // isHidden reports the panel's own state; isVisible would also be false while the whole window
    // is not on screen.
    return !Panel_recibo->isHidden();
}

// Runs when the focus leaves the amount and rebuilds the phrase from its value. Text edited by
// hand in Memo2 is replaced on each exit, even if the amount did not change.
void TForm_operador::CurrencyEdit1Exit()
{
    VrkExtenso1.SetValor(CurrencyEdit1->value());
    Memo2->clear();
    Memo2->setPlainText(shell::fraseParaValor(CurrencyEdit1->value()));
}

void TForm_operador::CMB_MODELOChange()
{
    // Modelo 2 is fixed at one copy: with "02" chosen, switching to it goes back to "01" and locks
    // the list. Switching away unlocks the list but leaves "01" selected.
    const bool modelo2 = CMB_MODELO->currentText() == kModelo2;
    if (modelo2)
        CMB_VIAS->setCurrentIndex(0);
    CMB_VIAS->setEnabled(!modelo2);
}

void TForm_operador::Image7Click()
{
    // Table and origin must be set before the window opens, since the search form reads them when
    // it shows and again when it builds the tag for the chosen row.
    shell::session().pesq_tabela = shell::pick::kind::CLIENTES;
    shell::session().pesq_origem = shell::pick::origin::RECIBO;
    // The handler is registered for the length of this call, under the tag the search form
    // delivers to. A 70 character name loses its last 8. If the search is closed without a choice,
    // CAMPO2 keeps its text.
    shell::pick::ScopedHandler pick(
        shell::pick::customerTag(shell::pick::origin::RECIBO),
        [this](const shell::pick::PickedRow& row) { CAMPO2->setText(row.value(QStringLiteral("NOME_CLI")).left(62)); });
    shell::openWindow(QStringLiteral("Form_pesquisa"));
}

// The typed name replaces the shop's name on this receipt only.
void TForm_operador::TrocarCabecalho()
{
    QString nome;
    // Cancelling the question leaves the current name on the label.
    if (ui::inputQuery(QStringLiteral("TROCANDO COM NOME DA LOJA POR OUTRO"), QStringLiteral("Informe o Nome"), nome))
        LBL_LOJA->setText(nome);
}

void TForm_operador::Button1Click()
{
    if (CMB_MODELO->currentIndex() < 0) {
        shell::showWarning(QStringLiteral("Escolha o modelo do recibo a imprimir!"), CMB_MODELO);
        return;
    }
    const shell::CompanyData& company = shell::company();
    shell::ReciboValores v;
    v.valor = CurrencyEdit1->value();
    v.abertura = CAMPO1->text();
    v.pagador = CAMPO2->text();
    v.documento = CAMPO6->text();
    v.frase = Memo2->toPlainText();
    v.correspondente = ComboBox1->currentText();
    v.complemento = CAMPO3->text();
    v.complemento2 = CAMPO4->text();
    v.data = DateEdit1->date();
    // The name is read from the label, so one typed in TrocarCabecalho is printed, while the
    // address and the other company data still come from shell::company().
    v.empresa = LBL_LOJA->text();
    v.razao = company.razao_emp;
    v.endereco = company.end_emp;
    v.bairro = company.bairro_emp;
    v.local = CAMPO5->text();
    v.cidadeUf = company.cidade_uf_emp;
    v.fone = company.fone_emp;
    try {
        std::unique_ptr<report::Report> recibo;
        {
            // This inner block ends the wait cursor before imprimirRelatorio takes over.
            ui::WaitCursor wait;
            // Index 1, shown as "02", becomes two copies.
            recibo = shell::reciboReport(v, modeloDe(CMB_MODELO->currentText()), CMB_VIAS->currentIndex() + 1);
            shell::usarImpressoraDeRelatorios(*recibo);
        }
        // The report is moved out, so recibo is empty from here on. Errors from building or
        // printing both reach the catch below.
        shell::imprimirRelatorio(std::move(recibo), QStringLiteral("RECIBO"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
