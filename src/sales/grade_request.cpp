/*
 * Has the grade picker split a line's quantity and turns the answer into item rows. askGrade
 * leaves its question in the shared request, opens the picker and gathers the picks; itemShares
 * then takes its result. No value means no grades apply, while an empty list means nothing was
 * picked.
 */
#include "sales/grade_request.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/sql_query.h"
#include "sales/sale_sql.h"
#include "shell/pick_protocol.h"
#include "shell/window_openers.h"

namespace sales {

GradeRequest& gradeRequest()
{
    // One request serves the whole program, and askGrade overwrites every field of it.
    static GradeRequest request;
    return request;
}

std::optional<std::vector<GradeShare>> askGrade(qint64 codProd, const QString& quantidade, const QString& tag,
                                                const QString& tipo)
{
    if (!shell::hasOpener(kGradeOpener))
        return std::nullopt;
    db::SqlQuery g(DM->CONEX, sql::gradeRows());
    g.setInt(QStringLiteral("CODPROD"), codProd);
    g.open();
    if (g.eof())
        return std::nullopt;
    g.close();
    std::vector<GradeShare> shares;
    // Subscribed before the window opens, so no pick is missed. The callback writes to the local
    // list, so picks must arrive while openWindow runs.
    auto subscription = shell::pick::subscribe(shell::pick::Tag{tag, {}}, [&shares](const shell::pick::PickedRow& row) {
        shares.push_back({row.value(QStringLiteral("AUTOCOD_GD")).toInt(), row.value(QStringLiteral("DESCRICAO_GD")),
                          base::parseAmount(row.value(QStringLiteral("QUANT_INFO")))});
    });
    gradeRequest() = {codProd, quantidade, tag, tipo};
    shell::openWindow(kGradeOpener);
    return shares;
}

std::vector<GradeShare> itemShares(const std::optional<std::vector<GradeShare>>& shares, double quant)
{
    if (!shares)
        return {GradeShare{0, {}, quant}};
    // Shares of 2, 0 and 3 become two rows. An empty pick gives no rows, not the line's own
    // quantity.
    std::vector<GradeShare> rows;
    for (const GradeShare& share : *shares)
        if (share.quant > 0)
            rows.push_back(share);
    return rows;
}

} // namespace sales
