#include "platform/sheet/xlsx_writer.h"

#include "platform/base/paths.h"
#include "platform/base/safe_write.h"

#include <QFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <stdexcept>

namespace sheet {

struct XlsxWriter::Impl {
    QString path;
    // The library writes its zip here; close() moves it to path through the
    // write helper, so a full disk never leaves half a workbook there.
    QTemporaryFile scratch{base::privateTempDir() + QStringLiteral("/xlsx-XXXXXX.xlsx")};
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* worksheet = nullptr;
    lxw_format* money = nullptr;
    lxw_format* date = nullptr;
    lxw_format* bold = nullptr;
    std::map<int, int> widths;
    std::map<QString, lxw_format*> numberFormats;
    QByteArray title;
    bool closed = false;
};

namespace {
void check(lxw_error error, const char* what)
{
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(std::string(what) + ": " + lxw_strerror(error));
}
lxw_row_t toRow(int row)
{
    return static_cast<lxw_row_t>(std::max(row, 1) - 1);
}
lxw_col_t toCol(int column)
{
    return static_cast<lxw_col_t>(std::max(column, 1) - 1);
}
} // namespace

XlsxWriter::XlsxWriter(const QString& path, const QString& sheetName) : d(std::make_unique<Impl>())
{
    d->path = path;
    if (!d->scratch.open())
        throw std::runtime_error("cannot create workbook " + path.toStdString());
    d->scratch.close();
    d->workbook = workbook_new(QFile::encodeName(d->scratch.fileName()).constData());
    if (!d->workbook)
        throw std::runtime_error("cannot create workbook " + path.toStdString());
    d->worksheet = workbook_add_worksheet(d->workbook, sheetName.toUtf8().constData());
    d->money = workbook_add_format(d->workbook);
    format_set_num_format(d->money, "#,##0.00");
    d->date = workbook_add_format(d->workbook);
    format_set_num_format(d->date, "dd/mm/yyyy");
    d->bold = workbook_add_format(d->workbook);
    format_set_bold(d->bold);
}

XlsxWriter::~XlsxWriter()
{
    if (!d->closed && d->workbook)
        workbook_close(d->workbook);
}

void XlsxWriter::setTitle(const QString& title)
{
    d->title = title.toUtf8();
}

void XlsxWriter::noteWidth(int column, int chars)
{
    int& width = d->widths[column];
    width = std::max(width, chars);
}

void XlsxWriter::setNumber(int row, int column, double value)
{
    check(worksheet_write_number(d->worksheet, toRow(row), toCol(column), value, nullptr), "write number");
    noteWidth(column, QString::number(value, 'f', 2).size());
}

void XlsxWriter::setNumber(int row, int column, double value, const QString& numberFormat)
{
    lxw_format*& format = d->numberFormats[numberFormat];
    if (!format && !numberFormat.isEmpty()) {
        format = workbook_add_format(d->workbook);
        format_set_num_format(format, numberFormat.toUtf8().constData());
    }
    check(worksheet_write_number(d->worksheet, toRow(row), toCol(column), value, format), "write number");
    noteWidth(column, std::max<int>(QString::number(value, 'f', 2).size(), numberFormat.size()));
}

void XlsxWriter::setCurrency(int row, int column, double value)
{
    check(worksheet_write_number(d->worksheet, toRow(row), toCol(column), value, d->money), "write number");
    noteWidth(column, QString::number(value, 'f', 2).size() + 2);
}

void XlsxWriter::setText(int row, int column, const QString& value)
{
    check(worksheet_write_string(d->worksheet, toRow(row), toCol(column), value.toUtf8().constData(), nullptr),
          "write text");
    noteWidth(column, value.size());
}

void XlsxWriter::setDate(int row, int column, const QDate& value)
{
    lxw_datetime when{};
    when.year = value.year();
    when.month = value.month();
    when.day = value.day();
    check(worksheet_write_datetime(d->worksheet, toRow(row), toCol(column), &when, d->date), "write date");
    noteWidth(column, 10);
}

void XlsxWriter::setBold(int row, int column, const QString& value)
{
    check(worksheet_write_string(d->worksheet, toRow(row), toCol(column), value.toUtf8().constData(), d->bold),
          "write text");
    noteWidth(column, value.size());
}

void XlsxWriter::close()
{
    if (d->closed)
        return;
    for (const auto& [column, chars] : d->widths) {
        const double width = std::clamp(chars + 2, 6, 80);
        worksheet_set_column(d->worksheet, toCol(column), toCol(column), width, nullptr);
    }
    if (!d->title.isEmpty()) {
        lxw_doc_properties properties{};
        properties.title = d->title.data();
        workbook_set_properties(d->workbook, &properties);
    }
    d->closed = true;
    check(workbook_close(d->workbook), "save workbook");
    d->workbook = nullptr;
    QFile made(d->scratch.fileName());
    QString error;
    if (!made.open(QIODevice::ReadOnly) || !base::writeFileSafely(d->path, made.readAll(), &error))
        throw std::runtime_error("save workbook: cannot write " + error.toStdString());
}

} // namespace sheet
