/*
 * Prepares the text and the addresses of reminders for overdue instalments. reminderRows copies a
 * list into plain rows, overdue picks the ones that count, and the other functions turn those into
 * lines or addresses. corpoDoAviso then merges the lines and a greeting into the template read by
 * modeloDoAviso. Today's date and the time are passed in, so all parts of one reminder can use the
 * same moment.
 */
#include "finance/overdue_reminder.h"

#include "platform/base/cp1252.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"

#include <QDir>
#include <QFile>

namespace finance {

std::vector<ReminderRow> reminderRows(db::ClientDataSet& list)
{
    std::vector<ReminderRow> rows;
    if (!list.isActive())
        return rows;
    // The list may have been read only in part; without this rowCount() would leave out the later
    // packets.
    list.fetchAll();
    // Positions are looked up once, before the loop; -1 marks a column the list does not have.
    const auto column = [&list](const char* name) {
        const db::Field* f = list.findField(QString::fromLatin1(name));
        return f ? f->index() : -1;
    };
    const int cliente = column("CODCLI_REC");
    const int email = column("E_MAIL_CLI");
    const int valor = column("VLR_REC");
    const int recebido = column("TOTAL_REC");
    const int venc = column("VENC_REC");
    rows.reserve(std::size_t(list.rowCount()));
    for (int r = 0; r < list.rowCount(); ++r) {
        ReminderRow row;
        row.cliente = cliente < 0 ? 0 : list.valueAt(r, cliente).toInt();
        row.email = email < 0 ? QString() : list.valueAt(r, email).toString().trimmed();
        row.valor = list.valueAt(r, valor).toDouble();
        row.recebido = list.valueAt(r, recebido).toDouble();
        row.vencimento = list.valueAt(r, venc).toDate();
        rows.push_back(row);
    }
    return rows;
}

// An instalment due today is not overdue yet, and any amount received, even a part of the value,
// takes the row out.
bool overdue(const ReminderRow& row, const QDate& hoje)
{
    return !(row.recebido > 0) && row.vencimento.isValid() && hoje > row.vencimento;
}

QString saudacao(const QTime& agora)
{
    if (agora > QTime(0, 0) && agora < QTime(10, 0))
        return QStringLiteral("Bom dia,");
    if (agora > QTime(12, 0) && agora < QTime(18, 0))
        return QStringLiteral("Boa tarde,");
    if (agora > QTime(18, 0))
        return QStringLiteral("Boa Noite,");
    return {};
}

// Without a cliente the rows of all customers are listed.
QStringList parcelasEmAtraso(const std::vector<ReminderRow>& rows, std::optional<int> cliente, const QDate& hoje)
{
    QStringList lines;
    for (const ReminderRow& row : rows) {
        if ((cliente && row.cliente != *cliente) || !overdue(row, hoje))
            continue;
        lines << QStringLiteral("R$ ") + base::formatFloat(QStringLiteral("#,##0.00"), row.valor)
                + QStringLiteral(" Venceu: ") + base::shortDate(row.vencimento) + QStringLiteral(" ==> ")
                + QString::number(row.vencimento.daysTo(hoje)) + QStringLiteral(" Dias em Atraso");
    }
    return lines;
}

// parcelas has three cases: none blanks both the heading and the placeholder, an empty list
// removes the placeholder line, and a filled one puts its lines there. Placeholders must stand
// alone on their line, without spaces around them.
QStringList corpoDoAviso(const QStringList& modelo, const QTime& agora, const std::optional<QStringList>& parcelas)
{
    QStringList body;
    for (const QString& line : modelo) {
        if (line == QLatin1String("<saudacao>")) {
            // An empty greeting drops the line altogether, so no blank line opens the message.
            const QString greeting = saudacao(agora);
            if (!greeting.isEmpty())
                body << greeting;
        } else if (line == QLatin1String("<parcelas>")) {
            if (parcelas)
                body << *parcelas;
            else
                body << QString();
        } else if (line.trimmed() == QLatin1String("Parcelas em atraso:") && !parcelas) {
            // The heading is blanked, not removed, so the layout of the template keeps its line
            // count.
            body << QString();
        } else {
            body << line;
        }
    }
    return body;
}

// A file that cannot be opened and an empty one both give an empty list.
QStringList modeloDoAviso(const QString& pasta)
{
    QFile file(QDir(pasta).filePath(QStringLiteral("aviso_cobr1.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = base::decodeText(file.readAll());
    // The file is opened without text mode, so the line ends arrive as stored; a leftover carriage
    // return would keep the placeholders from matching.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // One final line end is dropped, so "a\nb\n" gives two lines and not a third, empty one.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // Splitting an empty text would give one empty line, hence the separate case.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Gives one entry per overdue row, so a customer with three such instalments appears three times.
// The test for "@" and "." only filters out blank or plainly incomplete entries.
QStringList enderecosEmAtraso(const std::vector<ReminderRow>& rows, const QDate& hoje)
{
    QStringList addresses;
    for (const ReminderRow& row : rows)
        if (overdue(row, hoje) && row.email.contains(QLatin1Char('@')) && row.email.contains(QLatin1Char('.')))
            addresses << row.email;
    return addresses;
}

} // namespace finance
