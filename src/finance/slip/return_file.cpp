/*
 * Reads a bank's return file into titles, all or nothing: one problem anywhere refuses the whole
 * file. readReturn splits the bytes into lines, takes the layout from the length of the first one,
 * has checkShape mark the lines whose columns can be relied on, and passes them to read400 or
 * read240. Those add problems to a shared list and carry on, so that the user sees them together;
 * the titles they return count only if that list is still empty at the end. Conditions that make
 * reading pointless throw at once.
 */
#include "finance/slip/return_file.h"

#include "finance/slip/bank_rules.h"
#include "finance/slip/cnab_layouts.h"

namespace slip {

// The base class is built before the member, so the list is joined into the message before it is
// moved from.
ReturnRefused::ReturnRefused(const QString& summary, QStringList problems)
    : Error(problems.isEmpty() ? summary : summary + u'\n' + problems.join(u'\n')), problems_(std::move(problems))
{}

namespace {

const QString kRefused = QStringLiteral("O arquivo não é um retorno válido deste banco:");

QStringList splitLines(const QByteArray& bytes)
{
    // Latin-1 gives one character per byte, so positions in the string are the file's columns.
    QStringList lines = QString::fromLatin1(bytes).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // Some banks end the file with the end-of-file character (hex 1A).
    while (!lines.isEmpty()) {
        // Only the end of the file is trimmed: the empty piece after the last line end, blank
        // lines and the end-of-file character go, while a blank line between records stays and
        // fails the length check. A file of nothing but these ends up as an empty list.
        QString& last = lines.last();
        while (last.endsWith(QChar(0x1A)) || last.endsWith(u'\r'))
            last.chop(1);
        if (!last.trimmed().isEmpty())
            break;
        lines.removeLast();
    }
    return lines;
}

// Lengths and characters of every line; false when a line cannot be read further.
std::vector<bool> checkShape(const QStringList& lines, int width, QStringList& problems)
{
    std::vector<bool> readable(size_t(lines.size()), true);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.size() != width) {
            problems << QStringLiteral("Linha %1: tem %2 caracteres, deveria ter %3.")
                            .arg(i + 1)
                            .arg(line.size())
                            .arg(width);
            // The readers index fixed columns, so a line of another length must be skipped by
            // them; its problem is already noted, and the file will be refused anyway.
            readable[size_t(i)] = false;
            continue;
        }
        for (const QChar c : line)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                problems << QStringLiteral("Linha %1: tem caracteres de controle.").arg(i + 1);
                readable[size_t(i)] = false;
                break;
            }
    }
    return readable;
}

ReturnTitle titleFrom(const cnab::LineReader& r)
{
    ReturnTitle t;
    // CONTROLE is where titleValues writes the payer's name, so the name is looked for there
    // first.
    t.sacado = r.text("CONTROLE");
    t.documento = r.text("DOCUMENTO");
    t.valor = r.money("VALOR");
    t.vencimento = r.date("VENCIMENTO");
    t.ocorrencia = r.digits("OCORRENCIA");
    t.descricaoOcorrencia = cnab::occurrenceText(t.ocorrencia);
    return t;
}

void paymentFrom(const cnab::LineReader& r, ReturnTitle& t, QStringList& problems)
{
    t.moraJuros = r.money("MORA");
    t.desconto = r.money("DESCONTO");
    t.recebido = r.money("RECEBIDO");
    t.dataOcorrencia = r.date("DATA_OCORRENCIA");
    // Settling an amount without its date would leave the instalment open,
    // to be settled again by the next reading.
    const QString date = r.text("DATA_OCORRENCIA");
    // An empty text means the layout has no such field or the field is blank, and digits() has
    // already reported the blank one; only a date of all zeros is left to report here.
    if (t.recebido.raw() > 0 && !date.isEmpty() && date.count(u'0') == date.size())
        problems << QStringLiteral("Linha %1: o valor recebido não tem a data do pagamento.").arg(r.lineNumber());
}

std::vector<ReturnTitle> read400(const Beneficiary& account, const QStringList& lines,
                                 const std::vector<bool>& readable, QStringList& problems)
{
    const BankInfo& bank = bankInfo(account.bank);
    // May also throw a plain Error when the bank refuses the wallet; readReturn turns that into a
    // ReturnRefused.
    const std::optional<cnab::Cnab400Layout> layout = cnab::bankFiles(account.bank).cnab400(account);
    if (!layout)
        throw ReturnRefused(QStringLiteral("O banco %1 não tem retorno CNAB 400.").arg(bank.name), {});
    std::vector<ReturnTitle> titles;
    const qsizetype last = lines.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        if (!readable[size_t(i)])
            continue;
        const QString& line = lines.at(i);
        const int number = int(i + 1);
        // Columns 395 to 400 hold the record's number, checked on header and trailer as well, so a
        // lost or repeated line shows up.
        const QString sequence = line.mid(394, 6);
        if (sequence != QString::number(number).rightJustified(6, u'0'))
            problems << QStringLiteral("Linha %1: o número sequencial do registro é %2.").arg(number).arg(sequence);
        if (i == 0) {
            // A return's header starts with 0 and then 2, and has the bank's code in columns 77 to
            // 79.
            if (!line.startsWith(QStringLiteral("02")) || line.mid(76, 3) != bank.code)
                problems << QStringLiteral("Linha 1: não é o cabeçalho de um retorno do banco %1.").arg(bank.code);
            continue;
        }
        if (i == last) {
            if (line.at(0) != u'9')
                problems << QStringLiteral("Linha %1: falta o registro final do arquivo.").arg(number);
            continue;
        }
        if (line.at(0) != layout->detailType) {
            problems << QStringLiteral("Linha %1: o tipo de registro \"%2\" não é de um título.")
                            .arg(number)
                            .arg(line.at(0));
            continue;
        }
        const cnab::LineReader r(line, number, layout->returnDetail, problems);
        ReturnTitle t = titleFrom(r);
        paymentFrom(r, t, problems);
        t.nossoNumero = withoutLeadingZeros(r.digits("NOSSO_NUMERO"));
        titles.push_back(t);
    }
    // With a single line the loop stops at the header check and never reaches the one for the
    // trailer, so its absence is reported here.
    if (lines.size() < 2)
        problems << QStringLiteral("O arquivo não tem o registro final.");
    return titles;
}

std::vector<ReturnTitle> read240(const Beneficiary& account, const QStringList& lines,
                                 const std::vector<bool>& readable, QStringList& problems)
{
    const BankInfo& bank = bankInfo(account.bank);
    const cnab::BankFiles& files = cnab::bankFiles(account.bank);
    if (!files.cnab240)
        throw ReturnRefused(QStringLiteral("O banco %1 não tem retorno CNAB 240.").arg(bank.name), {});
    const cnab::Cnab240Layout& layout = cnab::cnab240();
    const cnab::Slice slice = files.ourNumber240Digits(account);
    std::vector<ReturnTitle> titles;
    // True between a segment T and its U. A title is added at T and completed at U, so while this
    // is set titles.back() is the title waiting for its payment.
    bool pendingT = false;
    // The number the next detail should have in its lot: it goes back to 1 at a lot's header or
    // trailer and rises with each detail, whatever its segment.
    int expectedInLot = 1;
    const qsizetype last = lines.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        if (!readable[size_t(i)])
            continue;
        const QString& line = lines.at(i);
        const int number = int(i + 1);
        const QChar kind = line.at(7);
        if (line.left(3) != bank.code)
            problems << QStringLiteral("Linha %1: não é um registro do banco %2.").arg(number).arg(bank.code);
        if (i == 0) {
            // Column 143 tells the direction of the file, and 2 marks a return.
            if (kind != u'0' || line.at(142) != u'2')
                problems << QStringLiteral("Linha 1: não é o cabeçalho de um arquivo de retorno.");
            continue;
        }
        // Comes before the checks of record type, so that a T followed by a trailer, a new lot or
        // another segment is also caught. The flag is cleared so that the same gap is reported
        // once.
        if (pendingT && !(kind == u'3' && line.at(13) == u'U')) {
            problems << QStringLiteral("Linha %1: falta o segmento U do título da linha anterior.").arg(number);
            pendingT = false;
        }
        if (i == last) {
            if (kind != u'9') {
                problems << QStringLiteral("Linha %1: falta o registro final do arquivo.").arg(number);
                continue;
            }
            const QString count =
                cnab::LineReader(line, number, layout.returnFileTrailer, problems).digits("QTD_REGISTROS");
            // The declared count covers all lines, headers and trailers included; an unreadable
            // count is already a problem and isn't compared.
            if (!count.isEmpty() && count.toInt() != lines.size())
                problems << QStringLiteral("Linha %1: o arquivo diz ter %2 registros e tem %3.")
                                .arg(number)
                                .arg(count.toInt())
                                .arg(lines.size());
            continue;
        }
        if (kind == u'1' || kind == u'5') {
            expectedInLot = 1;
            continue;
        }
        if (kind != u'3') {
            problems << QStringLiteral("Linha %1: o tipo de registro \"%2\" não cabe aqui.").arg(number).arg(kind);
            continue;
        }
        const QChar segment = line.at(13);
        // Segments other than T and U are read by the U layout just for their number in the lot;
        // nothing else is taken from them.
        const cnab::LineReader r(line, number, segment == u'T' ? layout.returnT : layout.returnU, problems);
        const QString inLot = r.digits("REG_LOTE");
        if (!inLot.isEmpty() && inLot.toInt() != expectedInLot)
            problems << QStringLiteral("Linha %1: o registro %2 do lote deveria ser o %3.")
                            .arg(number)
                            .arg(inLot.toInt())
                            .arg(expectedInLot);
        ++expectedInLot;
        if (segment == u'T') {
            ReturnTitle t = titleFrom(r);
            const QString name = r.text("NOME_SACADO");
            // The record's own name field wins over the one from CONTROLE, unless it is blank.
            if (!name.isEmpty())
                t.sacado = name;
            // The 20 characters of our number start at column 38, index 37, and the bank's slice
            // picks the digits out of them: offset 2 and length 10 would read columns 40 to 49.
            const QString field = line.mid(37 + slice.offset, slice.length);
            // Starts false for an empty slice, which the loop alone would let through as all
            // digits.
            bool digits = !field.isEmpty();
            for (const QChar c : field)
                digits = digits && c >= u'0' && c <= u'9';
            if (!digits)
                problems << QStringLiteral("Linha %1: o nosso número \"%2\" deveria ter só algarismos.")
                                .arg(number)
                                .arg(field.trimmed());
            t.nossoNumero = withoutLeadingZeros(field);
            titles.push_back(t);
            pendingT = true;
        } else if (segment == u'U') {
            if (!pendingT) {
                problems << QStringLiteral("Linha %1: segmento U sem o segmento T do título.").arg(number);
                // Without a T there is no title to complete: going on would write the payment into
                // the previous title, or into an empty list.
                continue;
            }
            paymentFrom(r, titles.back(), problems);
            pendingT = false;
        }
    }
    // As in CNAB 400, a lone header never gets to the trailer check.
    if (lines.size() < 2)
        problems << QStringLiteral("O arquivo não tem o registro final.");
    return titles;
}

} // namespace

std::vector<ReturnTitle> readReturn(const Beneficiary& account, const QByteArray& bytes)
{
    // Checked before splitting, so an oversized file is never turned into lines.
    if (bytes.size() > kMaxReturnFileSize)
        throw ReturnRefused(QStringLiteral("O arquivo é grande demais para um retorno de boletos."), {});
    const QStringList lines = splitLines(bytes);
    if (lines.isEmpty())
        throw ReturnRefused(QStringLiteral("O arquivo de retorno está vazio."), {});
    // The first line decides the layout, and checkShape then holds every other line to the same
    // width.
    const int width = int(lines.first().size());
    if (width != 400 && width != 240)
        throw ReturnRefused(kRefused,
                            {QStringLiteral("Linha 1: tem %1 caracteres; os registros de um retorno têm "
                                            "240 ou 400.")
                                 .arg(width)});
    QStringList problems;
    const std::vector<bool> readable = checkShape(lines, width, problems);
    std::vector<ReturnTitle> titles;
    try {
        titles =
            width == 400 ? read400(account, lines, readable, problems) : read240(account, lines, readable, problems);
    } catch (const ReturnRefused&) {
        // Must come before the handler for Error, its base class, which would rebuild the
        // exception without its list of problems.
        throw;
    } catch (const Error& e) {
        throw ReturnRefused(e.text(), {});
    }
    // Titles read so far are dropped here, so callers never get part of a file.
    if (!problems.isEmpty())
        throw ReturnRefused(kRefused, problems);
    return titles;
}

} // namespace slip
