/*
 * Runs one of the performance lists and prints it, and builds the panel where the user picks list,
 * size and period. A click on the button reads the widgets, turns the ticked choice into a list
 * kind and passes the panel's own dataset to the printing function. That function selects the
 * statement, fills its parameters, opens the rows and lays the report over them. The dataset is
 * reused from one click to the next.
 */
#include "sales/reports/desempenho_print.h"

#include "platform/db/client_dataset.h"
#include "platform/report/client_dataset_source.h"
#include "platform/ui/date_edit.h"
#include "registers/common/window_doors.h"
#include "sales/reports/report_panel.h"
#include "sales/reports/sales_report_sql.h"
#include "sales/reports/unt_rel_desempenho.h"
#include "sales/services/headed_panel.h"
#include "shell/error_door.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sales::reports {

// The two period flags choose the statement and also which dates are set, so both must come from
// the same test. With MenosVendidos and only a start date, the period is {true, false}: the
// product statement is asked for the least sold, DATA1 is set and DATA2 is left alone.
void imprimirDesempenho(db::ClientDataSet& rows, Desempenho kind, int quantos, const QDate& inicio, const QDate& fim)
{
    const sql::Periodo periodo{inicio.isValid(), fim.isValid()};
    const bool produtos = kind == Desempenho::MaisVendidos || kind == Desempenho::MenosVendidos;
    try {
        // The rows are still open from the previous printing, so they are closed before the
        // statement changes.
        rows.close();
        // The last branch takes whatever kind is left, now MaisCompraCli; a new kind would land
        // there too unless it gets a case of its own.
        rows.setCommandText(produtos ? sql::produtosVendidos(periodo, kind == Desempenho::MenosVendidos)
                                : kind == Desempenho::MaisRendaCli ? sql::clientesRenda(periodo)
                                                                   : sql::clientesItens(periodo));
        rows.setParam(QStringLiteral("QUANTOS"), quantos);
        if (periodo.inicio)
            rows.setParam(QStringLiteral("DATA1"), inicio);
        if (periodo.fim)
            rows.setParam(QStringLiteral("DATA2"), fim);
        rows.open();

        TRel_desempenho rel(kind, quantos, std::make_shared<report::ClientDataSetSource>(rows));
        // The captions and the period go in before the report is moved out of rel below.
        rel.QRL_EMPRESA->setCaption(registers::nomeEmpresa());
        rel.periodo(inicio, fim);
        registers::imprimirRelatorio(std::move(rel.relatorio),
                                     produtos ? QStringLiteral("Relatório de Desempenho de Produtos")
                                              : QStringLiteral("Relatório de Desempenho de Clientes"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

// The widgets have the panel as parent, so Qt deletes them with it. The two radio buttons exclude
// each other because they share that parent.
PainelDesempenho::PainelDesempenho(const QString& objectName, const QString& titulo, Desempenho primeiraLista,
                                   const QString& textoPrimeira, Desempenho segundaLista, const QString& textoSegunda,
                                   QWidget* parent)
    : QFrame(parent),
      inicio(new ui::DateEdit(this)),
      fim(new ui::DateEdit(this)),
      primeira(new QRadioButton(textoPrimeira, this)),
      quantosPrimeira(listaDeQuantidades(this)),
      segunda(new QRadioButton(textoSegunda, this)),
      quantosSegunda(listaDeQuantidades(this)),
      botaoImprimir(new QPushButton(QStringLiteral("IMPRIMIR"), this)),
      CDS_DESEMPENHO(novaConsulta()),
      primeira_(primeiraLista),
      segunda_(segundaLista)
{
    setObjectName(objectName);
    // One list is ticked from the start, so imprimir can take "not the first" to mean the second.
    primeira->setChecked(true);
    QVBoxLayout* layout = sales::services::headPanel(this, titulo);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Período de:"), this));
    periodo->addWidget(inicio);
    periodo->addWidget(new QLabel(QStringLiteral("até"), this));
    periodo->addWidget(fim);
    periodo->addStretch();
    layout->addLayout(periodo);
    layout->addWidget(new QLabel(QStringLiteral("( ou não informe para qualquer período )"), this));
    auto* escolhas = new QGridLayout;
    escolhas->addWidget(primeira, 0, 0);
    escolhas->addWidget(quantosPrimeira, 0, 1);
    escolhas->addWidget(segunda, 1, 0);
    escolhas->addWidget(quantosSegunda, 1, 1);
    escolhas->setColumnStretch(2, 1);
    layout->addLayout(escolhas);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(botaoImprimir);
    layout->addLayout(botoes);
    connect(botaoImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
}

// Defined here, where ClientDataSet is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
PainelDesempenho::~PainelDesempenho() = default;

void PainelDesempenho::imprimir()
{
    // Read once, so the kind and the size come from the same row of choices. A size text that is
    // no number becomes 0.
    const bool primeiraLista = primeira->isChecked();
    imprimirDesempenho(*CDS_DESEMPENHO, primeiraLista ? primeira_ : segunda_,
                       (primeiraLista ? quantosPrimeira : quantosSegunda)->currentText().toInt(), inicio->date(),
                       fim->date());
}

} // namespace sales::reports
