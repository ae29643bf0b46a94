/*
 * Holds the statements for the service catalogue and builds the search that finds service orders.
 * The catalogue functions return fixed text for the caller to bind, while locate() returns the
 * text together with the one value to bind as :VALOR. Captions, the empty-text rule and the search
 * itself all hang on the Locate enum, so a new kind has to be added to each of them.
 */
#include "sales/services/catalogue_sql.h"

#include "sales/services/order_values.h"

namespace sales::services::catalogue_sql {

QString catalogue()
{
    return QStringLiteral("SELECT AUTOCOD, DESC_SERV, VALOR FROM CAD_SERVICO ORDER BY AUTOCOD");
}

QString search()
{
    // The CAST gives the parameter its own type and a length of 100 characters instead of leaving
    // both to be taken from the column.
    return QStringLiteral("SELECT AUTOCOD, DESC_SERV, VALOR FROM CAD_SERVICO"
                          " WHERE DESC_SERV STARTING WITH CAST(:TEXTO AS VARCHAR(100)) ORDER BY DESC_SERV");
}

QString byCode()
{
    return QStringLiteral("SELECT AUTOCOD, DESC_SERV, VALOR FROM CAD_SERVICO WHERE AUTOCOD = :AUTOCOD");
}

QString usedInOrders()
{
    // FIRST 1 stops at the first hit, since the question is whether the service is used and not
    // how often.
    return QStringLiteral("SELECT FIRST 1 AUTOCOD FROM SERVICO WHERE COD_SERV = :AUTOCOD");
}

QStringList locateCaptions()
{
    // The captions stand in the order of the Locate values, so a list position and its enum value
    // agree; reorder both together.
    return {QStringLiteral("Nº da Ordem"),          QStringLiteral("Nome do Cliente"),
            QStringLiteral("Código do Cliente"),    QStringLiteral("ID"),
            QStringLiteral("Data Abertura"),        QStringLiteral("Nome Cliente Avulso"),
            QStringLiteral("Todas Ordem em Aberto")};
}

bool needsText(Locate kind)
{
    // Id and NomeAvulso take an empty text too: a STARTING WITH on an empty prefix matches each
    // row where the column is not NULL. locate() does not repeat this check, so it belongs before
    // the call.
    return kind == Locate::Numero || kind == Locate::NomeCliente || kind == Locate::CodigoCliente;
}

Statement locate(Locate kind, const QString& text, const QDate& date)
{
    // An order with a customer code above 0 shows the registered name; a code of 0 or NULL falls
    // to the ELSE and shows the name typed on the order.
    const QString select = QStringLiteral(
        "SELECT O.AUTOCOD, O.CODCLI_ORD,"
        " CASE WHEN O.CODCLI_ORD > 0 THEN C.NOME_CLI ELSE O.CLIENTE_AVULSO_ORD END AS NOME_CLIENTE,"
        " O.DATA_ABR, O.CONCLUIDO FROM ORDEM_SERV O LEFT JOIN CLIENTES C ON C.COD_CLI = O.CODCLI_ORD WHERE ");
    const QString order = QStringLiteral(" ORDER BY O.AUTOCOD");
    const QString typed = text.trimmed();
    // A number that is none matches no order.
    const auto code = [&typed]() -> QVariant {
        bool ok = false;
        const qint64 value = typed.toLongLong(&ok);
        // The value must also fit a 32-bit integer: "3000000000" parses as a qint64 but is bound
        // as -1, just like "12a".
        return ok && value >= -2147483648LL && value <= 2147483647LL ? QVariant(value) : QVariant(qint64(-1));
    };
    switch (kind) {
    case Locate::Numero:
        return {select + QStringLiteral("O.AUTOCOD = :VALOR") + order, code()};
    case Locate::NomeCliente:
        return {select + QStringLiteral("C.NOME_CLI STARTING WITH CAST(:VALOR AS VARCHAR(60))") + order,
                typed.toUpper()};
    case Locate::CodigoCliente:
        return {select + QStringLiteral("O.CODCLI_ORD = :VALOR") + order, code()};
    case Locate::Id:
        return {select + QStringLiteral("O.ID_ORD STARTING WITH CAST(:VALOR AS VARCHAR(25))") + order, typed.toUpper()};
    case Locate::DataAbertura:
        return {select + QStringLiteral("O.DATA_ABR = :VALOR") + order, date};
    case Locate::NomeAvulso:
        return {select + QStringLiteral("O.CLIENTE_AVULSO_ORD STARTING WITH CAST(:VALOR AS VARCHAR(60))") + order,
                typed.toUpper()};
    case Locate::EmAberto:
        // Leaves the switch for the final return, which lists orders by the open state and ignores
        // both the text and the date.
        break;
    }
    return {select + QStringLiteral("O.CONCLUIDO = :VALOR") + order, kAberta};
}

} // namespace sales::services::catalogue_sql
