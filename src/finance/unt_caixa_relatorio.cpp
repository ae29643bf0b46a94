// The cash book's "Relatórios": the options of the backup window's cash
// panel, and the cash report printed from them.

#include "finance/unt_caixa.h"

#include "data/unt_mod.h"
#include "finance/cash_book_rules.h"
#include "finance/cash_report.h"
#include "finance/expense_categories.h"
#include "finance/unt_rel_caixa.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/report/elements.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "registers/common/window_doors.h"
#include "shell/error_door.h"
#include "shell/program_message.h"
#include "shell/session.h"
#include "tools/unt_backrest.h"

#include <QComboBox>

// The options window lives on the stack and showModal keeps this method running until it closes,
// so the reference the lambda holds to it stays valid. Each print request from the panel runs
// imprimirRelatorio while that window is still open.
void TForm_caixa::Button1Click()
{
    TForm_bacrest options(this);
    for (int i = 0; i < CMB_CATEGORIA->count(); ++i)
        options.CATEGORIA->addItem(CMB_CATEGORIA->itemText(i));
    for (int i = 0; i < CMB_OPERADOR->count(); ++i)
        options.OPERADOR->addItem(CMB_OPERADOR->itemText(i));
    options.CATEGORIA->setCurrentIndex(0);
    options.OPERADOR->setCurrentIndex(0);
    options.mostrar(TForm_bacrest::Painel::MovCaixa);
    connect(&options, &TForm_bacrest::imprimirMovCaixa, this, [this, &options] { imprimirRelatorio(options); });
    CMB_CATEGORIA->setCurrentIndex(-1);
    ui::showModal(&options);
}

void TForm_caixa::imprimirRelatorio(TForm_bacrest& options)
{
    finance::CashReportFilter filter;
    filter.from = options.DATA_INI->date();
    filter.to = options.DATA_FIM->date();
    // Either date missing stops here with a message; the options window is left open, so the user
    // can fill the date in and print again.
    if (!filter.from.isValid() || !filter.to.isValid()) {
        shell::tell(QStringLiteral("Informe a data inicial e a data final do relatório!"));
        return;
    }
    const QString operador = options.OPERADOR->currentText();
    filter.operatorCode = finance::operatorCodeOf(operador);
    // The report shows what the list shows: another operator's cash needs the same right.
    if (filter.operatorCode != shell::session().cod_oper && !finance::maySeeOthersCash(shell::session())) {
        shell::tell(finance::otherOperatorsViewRefusal());
        return;
    }
    // This text is the panel's word for "no filter" in both combos: kind and category stay unset
    // in the filter when it is selected, so it must match the items there letter for letter.
    const QString todas = QStringLiteral("Todas");
    const QString categoria = options.CATEGORIA->currentText();
    const QString especie = options.ESPECIE->currentText();
    if (especie != todas)
        filter.kind = especie;
    try {
        base::Currency saldo;
        {
            ui::WaitCursor wait;
            // A category whose key is not found must not stay unset, because unset already stands
            // for "Todas" and the heading would name one category over the rows of them all.
            if (categoria != todas) {
                filter.category = finance::categoryKey(DM->CONEX, categoria);
                if (!filter.category)
                    filter.category = -1; // gone meanwhile: nothing of it
            }
            finance::openCashReport(*CDS_RELCAIXA, filter);
            saldo = finance::cashReportBalance(DM->CONEX, filter);
        }
        // The rows sit in the member CDS_RELCAIXA, not in a local, because only the report is
        // moved out of rel, which ends with this block.
        TRel_caixa rel(*CDS_RELCAIXA);
        rel.QRL_EMPRESA->setCaption(registers::nomeEmpresa());
        rel.QRL_OPERADOR->setCaption(operador);
        rel.QRL_DATA1->setCaption(base::shortDate(filter.from));
        rel.QRL_DATA2->setCaption(base::shortDate(filter.to));
        rel.QRL_FILTRO->setCaption(QStringLiteral("Categoria: ") + categoria + QStringLiteral("     Espécie: ")
                                   + especie);
        rel.QRL_SALDO->setCaption(saldo.format());
        registers::imprimirRelatorio(std::move(rel.QRP_CAIXA), QStringLiteral("RELATÓRIO DE CAIXA"));
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}
