#pragma once
// The searches of the mass e-mail window: the groups, their fields and the
// statements. Typed text and dates travel as bound parameters; column names
// come only from the fixed tables here.

#include "platform/ui/dataset_model.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace massmail {

enum class Grupo { Fornecedores, Clientes, Vendedores, Funcionarios };

QStringList grupos(); // "Fornecedores", "Clientes", "Vendedores", "Funcionários"
QStringList campos(Grupo grupo); // the fields offered, "Listar Todos" last
inline const QString kDataNascimento = QStringLiteral("Data Nascimento");
inline const QString kListarTodos = QStringLiteral("Listar Todos");

struct Pesquisa {
    QString sql;
    std::vector<std::pair<QString, QVariant>> parametros;
    std::vector<ui::GridColumn> colunas; // name, city, third, e-mail
    QString campoEmail;
    bool valida = false; // false: the field is not one of the group's
};

// texto for a text field; de/ate for "Data Nascimento"; neither for "Listar Todos".
Pesquisa pesquisa(Grupo grupo, const QString& campo, const QString& texto, const QDate& de, const QDate& ate);

} // namespace massmail
