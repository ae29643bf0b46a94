#pragma once
// What the counter asks of the grade picker: the product and the line's
// quantity. The picker's opener reads it, shows the picker and delivers one
// pick per grade row given a quantity (AUTOCOD_GD, DESCRICAO_GD, QUANT_INFO)
// to the tag the request names.

#include <QString>

namespace sales {

// Opener name of the grade picker.
inline const QString kGradeOpener = QStringLiteral("Form_grade_venda");

struct GradeRequest {
    qint64 codProd = 0;
    QString quantidade; // as typed
    QString tag; // where the shares go
};

GradeRequest& gradeRequest();

} // namespace sales
