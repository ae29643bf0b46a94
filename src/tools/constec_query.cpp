#include "tools/constec_query.h"

#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/field.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"

#include <QSet>

namespace tools {

namespace {

const QString kSomenteSelect = QStringLiteral("Somente comandos SQL do tipo SELECT podem ser executados nesta área.");
const QString kNaoPermitido = QStringLiteral(
    "Este tipo de comando SQL não é permitido nesta área. Somente comandos SELECT, INSERT, DELETE e UPDATE "
    "podem ser executados.");

} // namespace

const QStringList& tabelasPrincipais()
{
    static const QStringList tables{
        QStringLiteral("BANCOS"),     QStringLiteral("CAD_SERVICO"),    QStringLiteral("CAIXA"),
        QStringLiteral("CARTOES"),    QStringLiteral("CATEGORIA_DESP"), QStringLiteral("CLASSE"),
        QStringLiteral("CLIENTES"),   QStringLiteral("COMPRAS"),        QStringLiteral("COMPRAS_DET"),
        QStringLiteral("CTL_CARTAO"), QStringLiteral("FUNCIONARIO"),    QStringLiteral("OPER_ACESSOS"),
        QStringLiteral("ORCA"),       QStringLiteral("ORCA_M"),         QStringLiteral("ORDEM_SERV"),
        QStringLiteral("PAGAR"),      QStringLiteral("PAGTO_FUNC"),     QStringLiteral("PAGTO_FUNC_DET"),
        QStringLiteral("PEDIDO_M"),   QStringLiteral("PEDIDOS"),        QStringLiteral("PRODUTOS"),
        QStringLiteral("RECEBER"),    QStringLiteral("SERVICO"),        QStringLiteral("SERVICO"),
        QStringLiteral("SUBCLASSE"),  QStringLiteral("VENDAS"),         QStringLiteral("VENDAS_DET")};
    return tables;
}

QString obterTipo(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Char:
    case db::FieldType::VarChar:
        return QStringLiteral("String");
    case db::FieldType::SmallInt:
    case db::FieldType::Blob:
        return QStringLiteral("Smallint");
    case db::FieldType::Integer:
        return QStringLiteral("Inteiro");
    case db::FieldType::Boolean:
        return QStringLiteral("Boolean");
    case db::FieldType::Float:
    case db::FieldType::Double:
        return QStringLiteral("Float");
    case db::FieldType::Date:
        return QStringLiteral("Date");
    case db::FieldType::Time:
        return QStringLiteral("Time");
    case db::FieldType::Timestamp:
        return QStringLiteral("DateTime");
    case db::FieldType::TextBlob:
        return QStringLiteral("Memo");
    case db::FieldType::Numeric:
        return QStringLiteral("Numeric");
    default:
        return QStringLiteral("Desconhecido");
    }
}

QStringList camposDaTabela(db::Connection& connection, const QString& tabela)
{
    QStringList items;
    if (!tabelasPrincipais().contains(tabela))
        return items; // only the fixed list's names reach the statement text
    db::SqlQuery query(connection, QStringLiteral("SELECT * FROM %1").arg(tabela));
    query.prepare();
    for (int i = 0; i < query.fieldCount(); ++i) {
        const db::FieldInfo info = query.fieldInfo(i);
        const QString name = info.name + QLatin1Char(' ');
        items << name.leftJustified(34) + obterTipo(info.type);
    }
    return items;
}

QString adicionarCampo(const QString& sql, const QString& item)
{
    const qsizetype blank = item.indexOf(QLatin1Char(' '));
    const QString field = blank < 0 ? item + QLatin1Char(' ') : item.left(blank + 1);
    const QString upper = sql.toUpper();
    if (!upper.contains(QLatin1String("SELECT")))
        return QStringLiteral("SELECT ") + field;
    return sql + (upper.contains(QLatin1String("WHERE")) ? QString() : QStringLiteral(",")) + field;
}

ConsultaResult executarConsulta(db::Connection& connection, const QString& sql, bool liberado, db::ClientDataSet& into)
{
    ConsultaResult result;
    db::SqlQuery query(connection, sql);
    const db::SqlQuery::Kind kind = query.kind();
    using K = db::SqlQuery::Kind;
    if (kind == K::Select || kind == K::SelectForUpdate) {
        result.isSelect = true;
        query.setReadOnly(true);
        query.open();
        into.close();
        into.setReadOnly(false);
        into.fieldDefs().clear();
        QSet<QString> names;
        for (int i = 0; i < query.fieldCount(); ++i) {
            const db::FieldInfo info = query.fieldInfo(i);
            QString name = info.name.isEmpty() ? QStringLiteral("CAMPO%1").arg(i + 1) : info.name;
            for (int n = 1; names.contains(name.toUpper()); ++n)
                name = info.name + QStringLiteral("_%1").arg(n);
            names.insert(name.toUpper());
            const int size = info.type == db::FieldType::Char || info.type == db::FieldType::VarChar ? info.size : 0;
            into.fieldDefs().add(name, info.type, size, info.scale);
        }
        into.createDataSet();
        into.disableControls();
        try {
            while (!query.eof()) {
                into.append();
                for (int i = 0; i < query.fieldCount(); ++i)
                    into.field(i)->setValue(query.field(i).toVariant());
                into.post();
                query.next();
            }
        } catch (...) {
            into.enableControls();
            throw;
        }
        into.enableControls();
        into.setReadOnly(true); // the result is looked at, never edited
        into.first();
        return result;
    }
    if (kind != K::Insert && kind != K::Update && kind != K::Delete) {
        result.refusal = kNaoPermitido;
        return result;
    }
    if (!liberado) {
        result.refusal = kSomenteSelect;
        return result;
    }
    db::Transaction transaction(connection);
    result.rowsAffected = query.execute();
    transaction.commit();
    return result;
}

QString totalDoCampo(db::ClientDataSet& rows, const QString& field)
{
    double total = 0.0;
    db::Field* column = rows.isActive() ? rows.findField(field) : nullptr;
    if (column && db::isNumeric(column->type())) {
        rows.disableControls();
        const int at = rows.recNo();
        for (rows.first(); !rows.eof(); rows.next())
            total += column->asFloat();
        if (at > 0)
            rows.setRecNo(at);
        rows.enableControls();
    }
    return base::formatFloat(QStringLiteral("#,##0.00"), total);
}

} // namespace tools
