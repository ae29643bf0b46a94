#pragma once
// The employee payments report (QRP_RELATORIO_PAGTO of the report container
// TRel_diversos3): payments grouped by employee and, within, by pay period,
// with each employee's sub-total and the total paid.

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_relatorio_pagto {
public:
    // rows: CODFUNC_PGD, NOME_VDD, CODPG_PGD, DATAINICIO, DATAFECHA, DATAMOV,
    // DESCRICAO, VALOR, ordered by employee and period.
    explicit TRel_relatorio_pagto(db::ClientDataSet& rows);
    ~TRel_relatorio_pagto();
    TRel_relatorio_pagto(const TRel_relatorio_pagto&) = delete;
    TRel_relatorio_pagto& operator=(const TRel_relatorio_pagto&) = delete;

    std::unique_ptr<report::Report> QRP_RELATORIO_PAGTO;
    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_TIPO = nullptr; // the kind of period listed
    report::Label* QRL_DATA1 = nullptr;
    report::Label* QRL_DATA2 = nullptr;
};
