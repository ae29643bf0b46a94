/*
 * Holds the SQL of the customer windows in two forms. Functions that take a connection run their
 * query at once and return plain values, with a fallback where no row comes back. The others only
 * build a Statement, the text together with its named values, which the caller opens; each name in
 * the list must match a parameter in the text. The column lists here also feed the printed
 * reports, so a column removed from a select may still be needed there.
 */
#include "registers/customers/customer_sql.h"

#include "platform/db/client_dataset.h"
#include "platform/db/like_pattern.h"
#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"

#include <cmath>
#include <stdexcept>

namespace customers {

// An instalment with any amount received is not counted, even if part is still owed. This differs
// from openInstalments, which goes by the payment date.
int unpaidInstalments(db::Connection& connection, int code)
{
    // Nothing received: a NULL total counts like 0.
    db::SqlQuery query(connection,
                       QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE CODCLI_REC = :CODIGO"
                                      " AND COALESCE(TOTAL_REC, 0) = 0"));
    query.setInt(QStringLiteral("CODIGO"), code);
    query.open();
    return query.eof() ? 0 : query.field(0).asInt();
}

// Only words the message; comparing the count with 0 is left to the caller.
QString unpaidRefusal(int count)
{
    return QStringLiteral(" Esse cliente possue ") + QString::number(count)
        + QStringLiteral(" Duplicatas não paga(s).\r\rPor questão de Segurança só será permitido a "
                         "Exclusão após serem pagas ou Exclusas do Contas a Receber");
}

QString levelRefusal()
{
    return QStringLiteral("Seu nível de acesso ao sistema não permite executar essa operação!");
}

bool customerExists(db::Connection& connection, int code)
{
    // The row itself is the answer, so a constant is selected. The second condition makes code 0
    // and negative codes answer false even if such a row is stored.
    db::SqlQuery query(connection, QStringLiteral("SELECT 1 FROM CLIENTES WHERE COD_CLI = :CODIGO AND COD_CLI > 0"));
    query.setInt(QStringLiteral("CODIGO"), code);
    query.open();
    return !query.eof();
}

int maxCustomerCode(db::Connection& connection)
{
    db::SqlQuery query(connection, QStringLiteral("SELECT MAX(COD_CLI) AS MAX_CODIGO FROM CLIENTES"));
    query.open();
    // MAX over an empty table still returns one row, holding NULL, so the null test is what gives
    // 0 there.
    return query.eof() || query.field(0).isNull() ? 0 : query.field(0).asInt();
}

void setCustomerGenerator(db::Connection& connection, int code)
{
    // The value is part of the command's text and not a bound parameter. Taking an int keeps
    // anything but a number out of it.
    db::SqlQuery query(connection, QStringLiteral("SET GENERATOR GEN_CLIENTES_ID TO %1").arg(code));
    query.execute();
}

int nextCustomerCode(db::Connection& connection)
{
    // Each call runs the procedure again, so keep the result for the customer being added instead
    // of asking twice.
    db::StoredProc proc(connection, QStringLiteral("SP_GEN_CLIENTES_ID"));
    proc.execute();
    return proc.output(QStringLiteral("ID")).asInt();
}

Defaults companyDefaults(db::Connection& connection)
{
    db::SqlQuery query(connection,
                       QStringLiteral("SELECT CIDADE_PADRAO_EMP,BAIRRO_PADRAO_EMP,UF_PADRAO_EMP,"
                                      " CEP_PADRAO_EMP FROM EMPRESA"));
    query.open();
    Defaults d;
    // Without a company row the four texts stay empty. Fields are read by their position in the
    // select, which starts with the city, while Defaults declares the district first.
    if (query.eof())
        return d;
    d.cidade = query.field(0).asString();
    d.bairro = query.field(1).asString();
    d.uf = query.field(2).asString();
    d.cep = query.field(3).asString();
    return d;
}

QStringList cityTexts(db::Connection& connection, const QString& excludedUse)
{
    // A row whose USO is NULL fails this comparison and is left out too.
    db::SqlQuery query(connection, QStringLiteral("SELECT CIDADE, UF FROM CIDADES WHERE USO <> :USO"));
    query.setString(QStringLiteral("USO"), excludedUse);
    query.open();
    QStringList texts;
    for (; !query.eof(); query.next())
        texts << query.field(0).asString().trimmed() + u'-' + query.field(1).asString().trimmed();
    return texts;
}

// "SANTOS-SP" gives SANTOS and SP. Without a dash both outputs keep their former values, so test
// the result before using them. A text that starts with the dash still returns true, with an empty
// city.
bool splitCity(const QString& text, QString& city, QString& state)
{
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0)
        return false;
    city = text.left(dash);
    state = text.mid(dash + 1);
    return true;
}

// Both dates are included. PC_VENDIDO is the item price less the sale's discount percentage: 200
// with 10 percent gives 200 - 200 * 10 / 100 = 180, and a NULL discount counts as 0. The joins
// drop items without a matching product or sale.
Statement profitInPeriod(const QDate& from, const QDate& to)
{
    return {
        QStringLiteral("SELECT VD.CODPROD_VD, P.NOME_PROD, P.CUST_PROD, P.CUSTF_PROD,"
                       " (VD.VLR_VD - VD.VLR_VD * COALESCE(V.IND_DESC_VEN, 0) / 100) AS PC_VENDIDO, VD.COD_VD, VD.QT_VD"
                       " FROM VENDAS_DET VD, PRODUTOS P, VENDAS V"
                       " WHERE VD.CODPROD_VD = P.COD_PROD AND VD.COD_VD = V.AUTOCOD_VEN"
                       " AND VD.DATA_VD >= :DE AND VD.DATA_VD <= :ATE"),
        {{QStringLiteral("DE"), from}, {QStringLiteral("ATE"), to}}};
}

// Any flag other than 'S' counts as inactive, but a NULL flag fails the comparison and is not
// listed.
Statement inactiveCustomers()
{
    return {QStringLiteral("Select COD_CLI,NOME_CLI, DATACAD_CLI,END_CLI,COMPL_CLI,BAIRRO_CLI, CIDADE_CLI,ESTADO_CLI"
                           " from clientes where ATIVO_CLI<>'S'"),
            {}};
}

namespace {

// Ends with the table name so that customerList can append a condition and the order. The fields
// of the three relListaClientes layouts come from here.
const char* const kListColumns =
    "select COD_CLI, TIPO_CLI, DATACAD_CLI, NOME_CLI, END_CLI, COMPL_CLI, BAIRRO_CLI, CIDADE_CLI, ESTADO_CLI,"
    " CEP_CLI, DATANASC_CLI, CPFCNPJ_CLI, RG_INSC_CLI, ESTCIVIL_CLI,FONE1_CLI, FONE2_CLI, FONE3_CLI,"
    " LIMITECRED_CLI, SALDO_CRED, VENC_ROT_CLI, PROF_CLI,TRAB_CLI,CARGO_CLI,RENDA_CLI,FONETRAB_CLI,E_MAIL_CLI"
    " from CLIENTES";

} // namespace

// The position in the list equals the enum value: entry 5 is the credit limit, as is
// ListField::LimiteCredito. Insert or reorder in both places.
QStringList listFieldCaptions()
{
    return {QStringLiteral("Cidade"),         QStringLiteral("Bairro"),       QStringLiteral("UF"),
            QStringLiteral("Endereço"),       QStringLiteral("Estado Civil"), QStringLiteral("Limite de Crédito"),
            QStringLiteral("Tipo Comercial"), QStringLiteral("Listar Todos")};
}

QString listFieldColumn(ListField field)
{
    switch (field) {
    case ListField::Cidade:
        return QStringLiteral("CIDADE_CLI");
    case ListField::Bairro:
        return QStringLiteral("BAIRRO_CLI");
    case ListField::UF:
        return QStringLiteral("ESTADO_CLI");
    case ListField::Endereco:
        return QStringLiteral("END_CLI");
    case ListField::EstadoCivil:
        return QStringLiteral("ESTCIVIL_CLI");
    case ListField::LimiteCredito:
        return QStringLiteral("LIMITECRED_CLI");
    case ListField::TipoComercial:
        return QStringLiteral("TIPO_CLI");
    // These two have no column; customerList relies on the empty result to refuse None.
    case ListField::None:
    case ListField::Todos:
        break;
    }
    return {};
}

QStringList limitOperators()
{
    return {QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("<>")};
}

Statement customerList(const ListFilter& filter)
{
    const QString columns = QString::fromLatin1(kListColumns);
    const QString order = QStringLiteral(" order by COD_CLI");
    if (filter.field == ListField::Todos)
        return {columns + order, {}};
    const QString column = listFieldColumn(filter.field);
    if (column.isEmpty())
        throw std::invalid_argument("no list field chosen");
    if (filter.field == ListField::LimiteCredito) {
        // The operator comes from the fixed list only.
        const QString op = limitOperators().contains(filter.limitOperator) ? filter.limitOperator : QStringLiteral("=");
        // The limit is compared as a number, so text and match are ignored here. An operator of
        // ">=" gives "where LIMITECRED_CLI >= :VALOR".
        return {columns + QStringLiteral(" where ") + column + u' ' + op + QStringLiteral(" :VALOR") + order,
                {{QStringLiteral("VALOR"), filter.amount}}};
    }
    // Upper case here and UPPER in the statement make the comparison ignore case; one without the
    // other would miss matches.
    const QString text = filter.text.toUpper();
    switch (filter.match) {
    case ListMatch::Equal:
        return {columns + QStringLiteral(" where UPPER(") + column + QStringLiteral(") = :VALOR") + order,
                {{QStringLiteral("VALOR"), text}}};
    case ListMatch::Contains:
    case ListMatch::StartsWith:
        break;
    }
    // The typed text is converted first and the wildcards are added after, so they keep their
    // meaning in the pattern. For SILVA, Contains binds %SILVA% and StartsWith binds SILVA%.
    const QString literal = db::likeLiteral(text);
    return {columns + QStringLiteral(" where UPPER(") + column + QStringLiteral(") LIKE :VALOR")
                + QLatin1String(db::kLikeEscape) + order,
            {{QStringLiteral("VALOR"), filter.match == ListMatch::Contains ? u'%' + literal + u'%' : literal + u'%'}}};
}

namespace {

// Stops before FROM so that paidInstalments can add the ATRASO column.
const char* const kInstalmentColumns =
    "SELECT LANC_REC, DESCR_REC, N_PARC, VLR_REC, DESC_REC, JUROS_REC, VENC_REC, DATAPAG_REC, MEIO_PAGTO_REC,"
    " TOTAL_REC, CODPED_REC, CODVENDA_REC, STATUS_ROT, CM";

} // namespace

// HOJE must be bound because the ATRASO expression names it, although these rows all have a
// payment date and never fall back to it.
Statement paidInstalments(const QString& code, const QDate& hoje)
{
    return {
        QString::fromLatin1(kInstalmentColumns) + QStringLiteral(", ") + daysLateColumn()
            + QStringLiteral(" FROM RECEBER WHERE DATAPAG_REC IS NOT NULL AND CODCLI_REC = :CODIGO order by VENC_REC"),
        {{QStringLiteral("CODIGO"), code}, {QStringLiteral("HOJE"), hoje}}};
}

// The opposite test on DATAPAG_REC, so an instalment appears in one of the two lists and not in
// both.
Statement openInstalments(const QString& code)
{
    return {QString::fromLatin1(kInstalmentColumns)
                + QStringLiteral(" FROM RECEBER WHERE DATAPAG_REC IS NULL AND CODCLI_REC = :CODIGO order by VENC_REC"),
            {{QStringLiteral("CODIGO"), code}}};
}

// Newest sale first. AUTOCOD_VEN is selected because purchaseItemsSql needs it to find the items.
Statement purchases(const QString& code)
{
    return {QStringLiteral("SELECT V.AUTOCOD_VEN, V.N_PED_VEN, V.DATA_VEN, V.CODCLI_VEN, V.FORM_PG_VEN,"
                           " V.MEIO_PAGTO_VEN, V.N_PAR_VEN, V.VLR_ENT_VEN, V.VLR_DES_VEN, V.VLR_TOTAL_VEN,"
                           " C.NOME_CLI, V.TOTAL_SERV, V.TIPO_VEN FROM VENDAS V, CLIENTES C"
                           " WHERE V.CODCLI_VEN = C.COD_CLI AND V.CODCLI_VEN = :CODIGO ORDER BY V.DATA_VEN DESC"),
            {{QStringLiteral("CODIGO"), code}}};
}

// Returned as bare text because the parameter changes with each sale. The left join keeps items
// whose product no longer exists, with a NULL name. COALESCE is needed because a NULL in the
// concatenation would blank the whole name.
QString purchaseItemsSql()
{
    return QStringLiteral("SELECT V.COD_VD, V.CODPROD_VD,"
                          " (P.NOME_PROD || ' ' || COALESCE(V.DESCR_GRADE, '')) AS NOMEPROD_VD, V.QT_VD, V.VLR_VD,"
                          " P.CODBARRA_PROD FROM VENDAS_DET V LEFT JOIN PRODUTOS P ON V.CODPROD_VD = P.COD_PROD"
                          " WHERE V.COD_VD = :AUTOCOD_VEN");
}

QString daysLateColumn()
{
    // Due on the 10th and paid on the 13th gives 3. Paid on the 10th or before gives NULL and not
    // 0, so punctual instalments can be told apart.
    return QStringLiteral(
        "IIF(VENC_REC < COALESCE(DATAPAG_REC, :HOJE),"
        " CAST(DATEDIFF(DAY FROM VENC_REC TO COALESCE(DATAPAG_REC, :HOJE)) AS INTEGER), NULL) AS ATRASO");
}

int averageDays(const std::vector<int>& days)
{
    if (days.empty())
        return 0;
    // Summing in double avoids int overflow and whole-number division. Halves round away from
    // zero: 1 and 2 average 1.5 and give 2.
    double sum = 0;
    for (const int d : days)
        sum += d;
    return int(std::lround(sum / double(days.size())));
}

} // namespace customers
