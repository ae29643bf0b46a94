#include "sales/reports/panel_desempenho.h"

#include "platform/db/client_dataset.h"
#include "platform/ui/date_edit.h"
#include "sales/reports/desempenho_print.h"
#include "sales/reports/report_panel.h"
#include "sales/reports/unt_rel_desempenho.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace sales::reports;

TPanel_desempenho::TPanel_desempenho(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_desempenho"));
    const ControlesDesempenho c =
        montarDesempenho(*this, QStringLiteral("DESEMPENHO DE PRODUTOS"), QStringLiteral("Produtos Mais vendidos"),
                         QStringLiteral("Produtos Menos vendidos"));
    DateEdit3 = c.inicio;
    DateEdit4 = c.fim;
    RB_MAIS = c.primeira;
    CMB_MAIS = c.quantosPrimeira;
    RB_MENOS = c.segunda;
    CMB_MENOS = c.quantosSegunda;
    Button2 = c.imprimir;
    CDS_DESEMPENHO = novaConsulta();
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

TPanel_desempenho::~TPanel_desempenho() = default;

void TPanel_desempenho::Button2Click()
{
    const bool mais = RB_MAIS->isChecked();
    imprimirDesempenho(*CDS_DESEMPENHO, mais ? Desempenho::MaisVendidos : Desempenho::MenosVendidos,
                       (mais ? CMB_MAIS : CMB_MENOS)->currentText().toInt(), DateEdit3->date(), DateEdit4->date());
}
