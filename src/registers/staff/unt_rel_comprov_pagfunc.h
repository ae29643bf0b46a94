#pragma once
// The receipt of one employee payment (QRP_COMPROV_PAGFUNC of the report
// container TRel_diversos3) over the payments window's rows: value,
// description, date and the signature line, one receipt per row shown.

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_comprov_pagfunc {
public:
    // rows: DATAMOV, DESCRICAO, VALOR.
    explicit TRel_comprov_pagfunc(db::ClientDataSet& rows);
    ~TRel_comprov_pagfunc();
    TRel_comprov_pagfunc(const TRel_comprov_pagfunc&) = delete;
    TRel_comprov_pagfunc& operator=(const TRel_comprov_pagfunc&) = delete;

    std::unique_ptr<report::Report> QRP_COMPROV_PAGFUNC;
    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_NOMEFUNC = nullptr;
};
