/*
 * Splits a product's quantity over its grade entries, through a replaceable function if one is set
 * and otherwise through the grade window. Setting an empty function brings the window back.
 */
#include "purchasing/grade_spread.h"

#include "platform/base/format.h"
#include "platform/ui/dialogs.h"
#include "purchasing/entry_text.h"
#include "registers/products/unt_mostrar_grade.h"

namespace purchasing {

namespace {

GradeSpreader& current()
{
    static GradeSpreader spreader;
    return spreader;
}

std::map<int, double> picker(const GradeAsk& ask)
{
    TForm_grade grade;
    grade.carregar(ask.product, base::floatToStr(ask.quantity));
    if (ask.use == GradeUse::Order)
        grade.tipo_origem = TForm_grade::kPedido;
    else
        grade.ocultarEstoque();
    // The dialog's result isn't looked at; what counts is the distribution the form holds once it
    // closes.
    ui::showModal(&grade);
    std::map<int, double> spread;
    // Shares with the same autocod add up: 2 and 3 become one entry of 5.
    for (const auto& share : grade.distribuicao())
        spread[share.autocod] += share.quant;
    return spread;
}

} // namespace

void setGradeSpreader(GradeSpreader spreader)
{
    current() = std::move(spreader);
}

std::map<int, double> spreadGrade(const GradeAsk& ask)
{
    return current() ? current()(ask) : picker(ask);
}

} // namespace purchasing
