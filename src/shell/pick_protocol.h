#pragma once
// How a pick in the general search reaches the window that asked for it.
//
// The asking window
//   1. registers, while it exists, what a pick does to it (a handler that
//      writes the chosen values into its controls and runs its exit handler),
//      usually as a member:
//          shell::pick::ScopedHandler pickCliente_{shell::pick::customerTag(shell::pick::origin::C_RECEBER),
//              [this](const shell::pick::PickedRow& row) {
//                  Edit1->setText(row.value("COD_CLI"));
//                  Edit1Exit();
//              }};
//   2. sets shell::session().pesq_tabela to the kind (and, for customers,
//      pesq_origem to its origin),
//   3. shows Form_pesquisa modally.
// The search reads every value of the chosen row before the handler runs, so
// the handler may reuse the scratch datasets at once.

#include "platform/base/subscription.h"

#include <QHash>
#include <QString>

#include <functional>

namespace shell::pick {

// Kinds of the general search (TForm1.pesq_tabela).
namespace kind {
inline const QString CLIENTES = QStringLiteral("CLIENTES");
inline const QString PRODUTOS_FOR = QStringLiteral("PRODUTOS_FOR");
inline const QString COMPRAS_FOR = QStringLiteral("COMPRAS_FOR");
inline const QString PEDIDOS = QStringLiteral("PEDIDOS");
inline const QString FORNECEDOR_FOR = QStringLiteral("FORNECEDOR_FOR");
inline const QString APAGAR = QStringLiteral("APAGAR");
inline const QString BAIXA_PAG = QStringLiteral("BAIXA_PAG");
} // namespace kind

// Origins of a customer search (TForm1.pesq_origem).
namespace origin {
inline const QString CLIENTES = QStringLiteral("CLIENTES");
inline const QString C_RECEBER = QStringLiteral("C_RECEBER");
inline const QString FECHARVENDA = QStringLiteral("FECHARVENDA");
inline const QString C_CHEQUES = QStringLiteral("C_CHEQUES");
inline const QString C_CHEQUES_PESQ = QStringLiteral("C_CHEQUES_PESQ");
inline const QString C_CHEQUES_VENDAS = QStringLiteral("C_CHEQUES_VENDAS");
inline const QString RECIBO = QStringLiteral("RECIBO");
inline const QString ORCAMENTO = QStringLiteral("ORCAMENTO");
inline const QString BAIXA_REC = QStringLiteral("BAIXA_REC");
inline const QString CARNE = QStringLiteral("CARNE");
inline const QString ORDEMSERVICO = QStringLiteral("ORDEMSERVICO");
} // namespace origin

// True for the six supplier kinds.
bool isSupplierKind(const QString& kind);

// Where a pick goes: a customer search by its origin, a supplier search by its kind.
struct Tag {
    QString kind;
    QString origin; // customers only
    bool operator==(const Tag&) const = default;
};
inline Tag customerTag(const QString& origin)
{
    return {kind::CLIENTES, origin};
}
inline Tag supplierTag(const QString& supplierKind)
{
    return {supplierKind, {}};
}
// The tag the current hand-over fields name (origin dropped for supplier kinds).
Tag tagFor(const QString& pesqTabela, const QString& pesqOrigem);

// The chosen row as text, read before anything else runs. Empty values on an
// empty list.
class PickedRow {
public:
    PickedRow() = default;
    explicit PickedRow(QHash<QString, QString> values) : values_(std::move(values)) {}
    // The column's text ("" when the row has no such column). Names ignore case.
    QString value(const QString& column) const;
    const QHash<QString, QString>& values() const { return values_; }

private:
    QHash<QString, QString> values_; // upper-case column names
};

using Handler = std::function<void(const PickedRow&)>;

// Registers (or replaces) the handler of a tag; an empty handler removes it.
void registerHandler(const Tag& tag, Handler handler);
bool hasHandler(const Tag& tag);
// Runs the tag's handler; false when none is registered.
bool deliver(const Tag& tag, const PickedRow& row);

// Registers a handler while the token lives (a member of the asking window).
// Releasing removes it only when the registration is still its own.
[[nodiscard]] base::Subscription subscribe(const Tag& tag, Handler handler);

// The same as a member that is built with its handler.
class ScopedHandler {
public:
    ScopedHandler(const Tag& tag, Handler handler) : subscription_(subscribe(tag, std::move(handler))) {}

private:
    base::Subscription subscription_;
};

} // namespace shell::pick
