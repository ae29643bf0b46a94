#pragma once
// What the counter asks of the grade picker: the product and the line's
// quantity. The picker's opener reads it, shows the picker and delivers one
// pick per grade row given a quantity (AUTOCOD_GD, DESCRICAO_GD, QUANT_INFO)
// to the tag the request names.

#include <QString>

#include <optional>
#include <vector>

namespace sales {

struct GradeRequest {
    qint64 codProd = 0;
    QString quantidade; // as typed
    QString tag; // where the shares go
    QString tipo; // the picker's kind: "Orcamento" checks no stock
};

GradeRequest& gradeRequest();

// Opener name of the grade picker.
inline const QString kGradeOpener = QStringLiteral("Form_grade_venda");

// One grade row given a quantity in the picker.
struct GradeShare {
    int grade = 0; // AUTOCOD_GD
    QString descricao;
    double quant = 0;
};

// Shows the picker over the product's grade rows; the shares typed there.
// Nothing when the product has no grade rows or the program no picker.
std::optional<std::vector<GradeShare>> askGrade(qint64 codProd, const QString& quantidade, const QString& tag,
                                                const QString& tipo = {});

// The item rows a line becomes: one per share given a quantity, or the line's
// own quantity (grade 0) when no grade was picked.
std::vector<GradeShare> itemShares(const std::optional<std::vector<GradeShare>>& shares, double quant);

} // namespace sales
