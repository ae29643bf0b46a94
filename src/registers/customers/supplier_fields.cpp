/*
 * Holds the state list and the e-mail, city and tax number rules that several registers share. The
 * functions keep no state: they work on the arguments, and the checks that fail tell the user
 * themselves.
 */
#include "registers/customers/supplier_fields.h"

#include "platform/db/field.h"
#include "platform/ui/dialogs.h"
#include "registers/customers/customer_sql.h"
#include "shell/tax_number.h"

#include <QWidget>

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
    return mail.isEmpty() || (mail.contains(u'@') && mail.contains(u'.'));
}

bool conferirEmail(const QString& email)
{
    if (emailAceito(email))
        return true;
    ui::showMessage(QStringLiteral("Esse e-mail está inválido!"));
    return false;
}

void gravarCidade(const QString& picked, db::Field& city, db::Field& state)
{
    QString cityText, stateText;
    // Without a split neither field is touched, so city and state change together or not at all.
    if (!customers::splitCity(picked, cityText, stateText))
        return;
    state.setAsString(stateText);
    city.setAsString(cityText);
}

std::optional<QString> conferirDocumento(const QString& typed, QWidget* edit)
{
    const shell::TaxNumberCheck check = shell::checkTaxNumberField(typed);
    // An empty result covers both an untested and a wrong number; only the wrong one shows a
    // message and moves the focus.
    if (!check.tested)
        return std::nullopt;
    if (!check.valid) {
        ui::showMessage(check.error);
        edit->setFocus();
        return std::nullopt;
    }
    return check.editMask;
}

} // namespace suppliers
