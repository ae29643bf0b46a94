/*
 * Builds the customer SELECT for a filter, or a refusal text in its place, and turns a list of
 * recipients into a letter report. The two selection functions do not touch the database: they
 * return SQL with its parameters, and the caller runs it. buildLetters does query, reopening one
 * instalment statement for each recipient, and renders every letter's variable text into rows in
 * memory that the report prints. Nothing is kept between calls, and the current date comes in as
 * an argument, so the SQL condition and the days late agree on what "today" is.
 */
#include "registers/printing/letters.h"

#include "platform/base/format.h"
#include "platform/base/money.h"
#include "platform/db/like_pattern.h"
#include "platform/db/sql_query.h"
#include "platform/report/memory_source.h"

namespace letters {

namespace {

// Shared by both selections, so the caller can read the same columns by name whichever search
// produced the list.
const char* const kColumns =
    "COD_CLI,NOME_CLI,END_CLI,COMPL_CLI,BAIRRO_CLI,CIDADE_CLI,ESTADO_CLI,CEP_CLI,DATANASC_CLI,FONE1_CLI";

// Aniversario and Atraso have no column to compare with text and give an empty string.
// textSelection must not be called with them, as its condition would lack a left side.
QString column(Filter filter)
{
    switch (filter) {
    case Filter::Codigo:
        return QStringLiteral("COD_CLI");
    case Filter::Nome:
        return QStringLiteral("NOME_CLI");
    case Filter::CpfCnpj:
        return QStringLiteral("CPFCNPJ_CLI");
    case Filter::Bairro:
        return QStringLiteral("BAIRRO_CLI");
    case Filter::Cidade:
        return QStringLiteral("CIDADE_CLI");
    case Filter::Estado:
        return QStringLiteral("ESTADO_CLI");
    default:
        return {};
    }
}

// Each condition starts with AND because it is appended to an existing WHERE. Only the two unpaid
// cases mention :HOJE, so the code that binds parameters has to make the same distinction. An
// instalment due today counts as still to fall due, not as late.
QString instalmentCondition(Include include)
{
    switch (include) {
    case Include::Atrasadas:
        return QStringLiteral(" AND DATAPAG_REC IS NULL AND VENC_REC<:HOJE");
    case Include::Pagas:
        return QStringLiteral(" AND DATAPAG_REC IS NOT NULL");
    case Include::AVencer:
        return QStringLiteral(" AND DATAPAG_REC IS NULL AND VENC_REC>=:HOJE");
    case Include::Nenhuma:
        break;
    }
    return {};
}

} // namespace

// The order must match the Filter enumerators, because the form casts the list index straight to
// Filter: entry 3, "Bairro", is Filter::Bairro.
QStringList filterEntries()
{
    return {QStringLiteral("Código"),           QStringLiteral("Nome"),
            QStringLiteral("CPF/CNPJ"),         QStringLiteral("Bairro"),
            QStringLiteral("Cidade"),           QStringLiteral("Estado"),
            QStringLiteral("Data Aniversário"), QStringLiteral("Clientes em Atraso")};
}

Selection textSelection(Filter filter, const QString& text, bool equal)
{
    Selection s;
    const QString col = column(filter);
    // Ends in AND, so each branch below has to append a condition. Customers with code zero or
    // below are left out of every text search.
    const QString base = QStringLiteral("select %1 FROM CLIENTES WHERE COD_CLI>0 AND ").arg(QLatin1String(kColumns));
    if (filter == Filter::Codigo) {
        bool ok = false;
        const qlonglong code = text.toLongLong(&ok);
        // An exact code is bound as a number, so text that does not convert, including one too
        // large for 64 bits, is refused here instead of failing in the database.
        if (!ok && equal) {
            s.refusal = QStringLiteral("Para pesquisar por Código, informe somente números.");
            return s;
        }
        if (equal) {
            s.sql = base + QStringLiteral("COD_CLI=:P0 ORDER BY NOME_CLI");
            s.params << code;
        } else {
            // A partial code stays text and is checked digit by digit, which keeps leading zeros
            // and refuses an empty box. Digits hold no LIKE wildcard, so no escaping is needed: 12
            // becomes %12% and finds 12, 112 and 1205.
            bool digits = !text.isEmpty();
            for (QChar ch : text)
                digits = digits && ch.isDigit();
            if (!digits) {
                s.refusal = QStringLiteral("Para pesquisar por Código, informe somente números.");
                return s;
            }
            s.sql = base + QStringLiteral("CAST(COD_CLI AS VARCHAR(12)) LIKE :P0 ORDER BY NOME_CLI");
            s.params << QStringLiteral("%") + text + QStringLiteral("%");
        }
        return s;
    }
    if (equal) {
        s.sql = base + col + QStringLiteral("=:P0 ORDER BY NOME_CLI");
        s.params << text;
    } else {
        // likeLiteral on the text and kLikeEscape in the statement belong together; change one
        // only with the other.
        s.sql = base + col + QStringLiteral(" LIKE :P0") + QLatin1String(db::kLikeEscape)
            + QStringLiteral(" ORDER BY NOME_CLI");
        s.params << QStringLiteral("%") + db::likeLiteral(text) + QStringLiteral("%");
    }
    return s;
}

Selection birthdaySelection(const QString& first, const QString& last)
{
    Selection s;
    const auto parse = [](const QString& box) {
        const QStringList parts = box.trimmed().split(u'/');
        // Anything but two parts around one slash gives an invalid date, as do parts that are not
        // numbers and days the month lacks, such as 31/04. All of them end in the same refusal.
        if (parts.size() != 2)
            return QDate();
        bool okDay = false, okMonth = false;
        const int day = parts[0].trimmed().toInt(&okDay);
        const int month = parts[1].trimmed().toInt(&okMonth);
        return okDay && okMonth ? QDate(2000, month, day) : QDate(); // 2000: a leap year
    };
    const QDate from = parse(first);
    const QDate to = parse(last);
    if (!from.isValid() || !to.isValid()) {
        s.refusal = QStringLiteral("Informe dia e mês válidos (dd/mm)!");
        return s;
    }
    // The query compares one month and a range of days, so a span such as 25/03 to 05/04 cannot be
    // expressed by it. Both end days are included.
    if (from.month() != to.month()) {
        s.refusal = QStringLiteral("MESES DIFERENTES...\r\rNão é permitido fazer pesquisas de meses diferentes, mas, a "
                                   "pesquisa pode ser feita em qualquer mês, desde que os dias da pesquisa sejam do "
                                   "mesmo mês.");
        return s;
    }
    s.sql = QStringLiteral("select %1 FROM CLIENTES WHERE COD_CLI>0 AND EXTRACT(MONTH FROM DATANASC_CLI)=:P0 "
                           "AND EXTRACT(DAY FROM DATANASC_CLI)>=:P1 AND EXTRACT(DAY FROM DATANASC_CLI)<=:P2 "
                           "ORDER BY NOME_CLI")
                .arg(QLatin1String(kColumns));
    s.params << from.month() << from.day() << to.day();
    return s;
}

// Due on the 1st and unpaid on the 11th gives 10. Due today gives no value, so a result is at
// least 1.
std::optional<int> atraso(const QDate& vencimento, const QDate& pagamento, const QDate& today)
{
    if (vencimento.isValid() && vencimento < today && !pagamento.isValid())
        return static_cast<int>(vencimento.daysTo(today));
    return std::nullopt;
}

std::unique_ptr<report::Report> buildLetters(db::Connection& connection, const std::vector<Recipient>& recipients,
                                             const QString& corpo, const QString& final, Include include,
                                             const QDate& today, const QString& empresa)
{
    // addRow below passes its values by position in this order, while the report's data texts pick
    // them by name.
    auto rows = std::make_shared<report::MemorySource>(QStringList{"NOME", "ENDERECO", "CIDADE", "PARCELAS"});
    // Stays null for Nenhuma, which is what the loop tests to skip the lookup.
    std::unique_ptr<db::SqlQuery> instalments;
    if (include != Include::Nenhuma)
        instalments = std::make_unique<db::SqlQuery>(
            connection,
            QStringLiteral("SELECT N_PARC, VLR_REC, VENC_REC, DATAPAG_REC FROM RECEBER WHERE CODCLI_REC=:COD")
                + instalmentCondition(include) + QStringLiteral(" ORDER BY VENC_REC"));
    for (const Recipient& r : recipients) {
        QString lines;
        if (instalments && r.codigo > 0) {
            instalments->setInt(QStringLiteral("COD"), r.codigo);
            // The condition for Pagas has no :HOJE to bind.
            if (include != Include::Pagas)
                instalments->setDate(QStringLiteral("HOJE"), today);
            // Written before the first row is read, so a customer without matching instalments
            // still gets the heading, while one with code 0 gets an empty block.
            lines = QStringLiteral("PARC\tVALOR\tVENCE EM\tATRASO\tDATA PAGTO\n");
            for (instalments->open(); !instalments->eof(); instalments->next()) {
                const QDate due = instalments->field(2).asDate();
                // A null payment date becomes an invalid QDate, which atraso takes as unpaid and
                // the last column prints as blank.
                const QDate paid = instalments->field(3).isNull() ? QDate() : instalments->field(3).asDate();
                const auto late = atraso(due, paid, today);
                // Unpaid, due 05/03 and printed on 15/03, the row shows "10 dias" and no payment
                // date. A paid instalment leaves ATRASO blank even if it was paid late.
                lines += instalments->field(0).asString() + u'\t' + base::money(instalments->field(1).asDouble())
                    + u'\t' + due.toString(QStringLiteral("dd/MM/yyyy")) + u'\t'
                    + (late ? QString::number(*late) + QStringLiteral(" dias") : QString()) + u'\t'
                    + (paid.isValid() ? paid.toString(QStringLiteral("dd/MM/yyyy")) : QString()) + u'\n';
            }
            instalments->close();
            if (include == Include::Atrasadas)
                lines += QStringLiteral(
                    "\n( * ) Valores de Juros serão calculados no ato do pagamento de acordo com os dias em Atraso");
        }
        const labels::Customer& a = r.address;
        rows->addRow({a.nome,
                      a.endereco + (r.complemento.isEmpty() ? QString() : QStringLiteral(" - ") + r.complemento),
                      a.bairro + QStringLiteral(" - ") + a.cidade + QStringLiteral(" - ") + a.uf
                          + QStringLiteral("  CEP: ") + a.cep,
                      lines});
    }
    auto r = std::make_unique<report::Report>(include == Include::Nenhuma ? QStringLiteral("QRP_CARTA2")
                                                                          : QStringLiteral("QRP_CARTA"));
    r->page().setPaper(report::Paper::A4);
    r->page().setMargins(15, 15, 15, 15);
    r->setDataSource(rows);
    // An A4 page is 297 mm high; less two margins of 15 that leaves 267, so a band of 260 fits on
    // one page. The same margins leave the 180 of width used below.
    report::Band& band = r->addBand(report::BandType::Detail, 260);
    band.setForceNewPage(true);
    auto& shop = band.addLabel(QStringLiteral("QRL_NOMELOJA"), empresa, {0, 0, 180, 7});
    shop.setBold(true);
    shop.setFontSize(13);
    band.addLabel(QStringLiteral("QRL_A"), QStringLiteral("À"), {0, 14, 10, 5});
    band.addDataText(QStringLiteral("QRD_NOME"), QStringLiteral("NOME"), {0, 19, 180, 5}).setBold(true);
    band.addDataText(QStringLiteral("QRD_ENDERECO"), QStringLiteral("ENDERECO"), {0, 24, 180, 5});
    band.addDataText(QStringLiteral("QRD_CIDADE"), QStringLiteral("CIDADE"), {0, 29, 180, 5});
    // The templates keep their formatting on paper.
    const auto richText = [&band](const char* name, const QString& html, const QRectF& mm) {
        auto& text = band.add<report::RichText>(QString::fromLatin1(name));
        text.setHtml(html);
        text.setGeometry(mm);
        text.setStretch(false); // the instalments and the closing have their places
    };
    // The blocks have fixed places: body from 40 to 130, instalments from 132 to 202, closing from
    // 205 to 255. Enlarging one means moving those after it and keeping the end within the band's
    // 260.
    richText("QRR_CORPO", corpo, {0, 40, 180, 90});
    auto& table = band.addDataText(QStringLiteral("QRD_PARCELAS"), QStringLiteral("PARCELAS"), {0, 132, 180, 70});
    table.setWordWrap(true);
    richText("QRR_FINAL", final, {0, 205, 180, 50});
    return r;
}

} // namespace letters
