/*
 * Gives the supplier and technician screens their list of state codes and a minimal e-mail check;
 * neither keeps any state.
 */
#include "registers/supplier_fields.h"

namespace suppliers {

QStringList ufList()
{
    return {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
            QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
            QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
            QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
            QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
            QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
            QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
}

bool emailAceito(const QString& email)
{
    const QString mail = email.trimmed();
    // Only the presence of both characters is tested, wherever they stand: "a@b" fails for want of
    // a dot, while spaces alone pass as blank after trimming.
    return mail.isEmpty() || (mail.contains(u'@') && mail.contains(u'.'));
}

}  // namespace suppliers
