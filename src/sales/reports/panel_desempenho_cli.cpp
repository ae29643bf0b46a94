#include "sales/reports/panel_desempenho_cli.h"

#include "platform/db/client_dataset.h"
#include "platform/ui/date_edit.h"
#include "sales/reports/desempenho_print.h"
#include "sales/reports/report_panel.h"
#include "sales/reports/unt_rel_desempenho.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace sales::reports;

TPanel_desempenho_cli::TPanel_desempenho_cli(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_desempenho_cli"));
    const ControlesDesempenho c = montarDesempenho(*this, QStringLiteral("DESEMPENHO DE CLIENTES"),
                                                   QStringLiteral("Clientes que + Geram Renda nas Compras"),
                                                   QStringLiteral("Clientes que + Compraram Produtos(itens)"));
    DateEdit9 = c.inicio;
    DateEdit10 = c.fim;
    RB_MAISRENDA = c.primeira;
    CMB_MAISRENDA = c.quantosPrimeira;
    RB_MAISCOMPRAS = c.segunda;
    CMB_MAISCOMPRAS = c.quantosSegunda;
    Button5 = c.imprimir;
    CDS_DESEMPENHO = novaConsulta();
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
}

TPanel_desempenho_cli::~TPanel_desempenho_cli() = default;

void TPanel_desempenho_cli::Button5Click()
{
    const bool renda = RB_MAISRENDA->isChecked();
    imprimirDesempenho(*CDS_DESEMPENHO, renda ? Desempenho::MaisRendaCli : Desempenho::MaisCompraCli,
                       (renda ? CMB_MAISRENDA : CMB_MAISCOMPRAS)->currentText().toInt(), DateEdit9->date(),
                       DateEdit10->date());
}
