#pragma once
// The employee payments report (QRP_RELATORIO_PAGTO of the report container
// TRel_diversos3): payments grouped by employee, each with its period, and the
// total paid.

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
    // rows: CODFUNC_PGD, NOME_VDD, CODPG_PGD, STATUSMOV, DATAMOV, DESCRICAO, VALOR,
    // ordered by employee.
    explicit TRel_relatorio_pagto(db::ClientDataSet& rows);
    ~TRel_relatorio_pagto();
    TRel_relatorio_pagto(const TRel_relatorio_pagto&) = delete;
    TRel_relatorio_pagto& operator=(const TRel_relatorio_pagto&) = delete;

    std::unique_ptr<report::Report> QRP_RELATORIO_PAGTO;
    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_PERIODO = nullptr;
};
