#pragma once
// Fixed lists and small rules shared by the supplier, technician and customer fields.

#include <QStringList>

#include <optional>

class QWidget;
namespace db {
class Field;
}

namespace suppliers {

// The 27 federative units.
QStringList ufList();
// False for a non-blank e-mail without "@" or without ".".
bool emailAceito(const QString& email);
// Shows "Esse e-mail está inválido!" when the e-mail is not accepted; false then.
bool conferirEmail(const QString& email);
// A city picked as "CIDADE-UF" goes to its two fields; any other text stays as typed.
void gravarCidade(const QString& picked, db::Field& city, db::Field& state);
// A typed CPF/CNPJ: a wrong one is shown and its edit takes the focus back.
// The mask that shows a right one; none for a wrong one or a text not tested.
std::optional<QString> conferirDocumento(const QString& typed, QWidget* edit);

} // namespace suppliers
