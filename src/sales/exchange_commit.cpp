#include "sales/exchange_commit.h"

#include "sales/closing_caller.h"
#include "sales/sale_commit.h"
#include "sales/unt_fechavenda.h"

#include <QCheckBox>

namespace sales::troca {

bool concluirSemFechamento(bool imprimirComprovante)
{
    const ClosingHandOver h = currentHandOver();
    TForm_fechaVenda fechamento(h);
    fechamento.Tag = 1;
    fechamento.forma_pagto = h.meio_pagto_troca;
    fechamento.form_pg = h.forma_pagto_troca;
    fechamento.CHK_IMPRIMIR->setChecked(imprimirComprovante);
    // Nothing is left to check: closing it after the commit asks nothing.
    fechamento.checks_ok = true;
    return concluirVenda(fechamento);
}

} // namespace sales::troca
