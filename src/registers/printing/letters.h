#pragma once
// Business letters: the customer selection by filter (the typed text always a
// bound parameter), the instalments a letter includes, and the letter report
// (one page per customer: address, body, instalments, closing).

#include "platform/report/report.h"
#include "registers/printing/label_sheets.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace letters {

enum class Filter { Codigo, Nome, CpfCnpj, Bairro, Cidade, Estado, Aniversario, Atraso };
QStringList filterEntries();

struct Selection {
    QString sql;
    QVariantList params; // bound in order as :P0, :P1, ...
    QString refusal; // not empty: show it and search nothing
};

// The statement of a text filter; "Que seja igual" (equal) or "Que contenha".
Selection textSelection(Filter filter, const QString& text, bool equal);
// Birthday search between two "dd/mm" boxes; day and month are checked
// against a leap year, so 29/02 can be searched.
Selection birthdaySelection(const QString& first, const QString& last);

// Days late of an instalment: today minus the due date while unpaid and due
// before today; none otherwise.
std::optional<int> atraso(const QDate& vencimento, const QDate& pagamento, const QDate& today);

enum class Include { Atrasadas, Pagas, AVencer, Nenhuma };

struct Recipient {
    int codigo = 0; // 0: no instalments are looked up
    labels::Customer address;
    QString complemento;
};

// The letter report: one page per recipient. corpo and final are the
// templates as HTML (plain text reads as itself).
std::unique_ptr<report::Report> buildLetters(db::Connection& connection, const std::vector<Recipient>& recipients,
                                             const QString& corpo, const QString& final, Include include,
                                             const QDate& today, const QString& empresa);

} // namespace letters
