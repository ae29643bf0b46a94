#pragma once
// The overdue reminder by e-mail: its body built from the template
// "aviso_cobr1.txt" line by line, the instalment lines of one customer and
// the addresses of a reminder to all.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

namespace db {
class ClientDataSet;
}

namespace finance {

// What a reminder reads of an instalment row.
struct ReminderRow {
    int cliente = 0;
    double valor = 0; // VLR_REC
    double recebido = 0; // TOTAL_REC
    QDate vencimento;
    QString email; // E_MAIL_CLI
};
// The rows of a list in its order (CODCLI_REC and E_MAIL_CLI when it has them).
std::vector<ReminderRow> reminderRows(db::ClientDataSet& list);

// Unpaid (nothing received) and due before hoje.
bool overdue(const ReminderRow& row, const QDate& hoje);

// "Bom dia,", "Boa tarde," or "Boa Noite," by the time; empty around noon
// and at the exact turns of 00:00:00 and 18:00:00.
QString saudacao(const QTime& agora);

// "R$ 50,00 Venceu: 01/03/2024 ==> 12 Dias em Atraso" for every overdue row
// of the customer (of every row when cliente is empty).
QStringList parcelasEmAtraso(const std::vector<ReminderRow>& rows, std::optional<int> cliente, const QDate& hoje);

// The body from the template's lines: "<saudacao>" becomes the greeting,
// "<parcelas>" the instalment lines and "Parcelas em atraso:" stays; for a
// reminder to all (parcelas empty) both become one empty line.
QStringList corpoDoAviso(const QStringList& modelo, const QTime& agora, const std::optional<QStringList>& parcelas);

// The template's lines, read as UTF-8 or cp1252; none when the file is missing.
QStringList modeloDoAviso(const QString& pasta);

// One address per overdue row whose address holds "@" and ".", in the list's
// order (a customer late on several rows comes several times).
QStringList enderecosEmAtraso(const std::vector<ReminderRow>& rows, const QDate& hoje);

} // namespace finance
