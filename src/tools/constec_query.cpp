/*
 * Decides whether a typed SQL statement may run, runs it and helps with building one.
 * executarConsulta sorts statements by the query's kind and the text's tokens: selects are checked
 * for generators and copied row by row into the caller's dataset, while writes need liberado and
 * are committed at once. A refusal comes back in the result; database errors pass through as
 * exceptions. camposDaTabela and adicionarCampo share one item format, in which the first blank
 * ends the field name.
 */
#include "tools/constec_query.h"

#include "platform/db/client_dataset.h"
#include "platform/db/field.h"
#include "platform/db/sql_query.h"
#include "platform/db/sql_tokens.h"
#include "platform/db/transaction.h"

#include <QSet>

namespace tools {

namespace {

// Given for a write without liberado. kNaoPermitido answers what is neither a select nor a write,
// with or without liberado.
const QString kSomenteSelect = QStringLiteral("Somente comandos SQL do tipo SELECT podem ser executados nesta área.");
const QString kNaoPermitido = QStringLiteral(
    "Este tipo de comando SQL não é permitido nesta área. Somente comandos SELECT, INSERT, DELETE e UPDATE "
    "podem ser executados.");

const QString kGerador = QStringLiteral(
    "Somente consultas que não alteram dados podem ser executadas nesta área: este comando altera um gerador "
    "(GEN_ID ou NEXT VALUE FOR).");

// Procedures, views and functions that reach a generator, directly or through
// one another.
QSet<QString> generatorUsers(db::Connection& connection)
{
    struct Edge {
        QString dependent;
        QString dependedOn;
        int dependedOnType;
    };
    std::vector<Edge> edges;
    // TRIM removes the blank padding of catalog names, which could keep them from equalling a
    // token.
    db::SqlQuery query(connection,
                       QStringLiteral("SELECT TRIM(RDB$DEPENDENT_NAME) AS D, TRIM(RDB$DEPENDED_ON_NAME) AS O, "
                                      "RDB$DEPENDED_ON_TYPE AS T FROM RDB$DEPENDENCIES "
                                      "WHERE RDB$DEPENDENT_TYPE IN (1, 5, 15)"));
    for (query.open(); !query.eof(); query.next())
        edges.push_back({query.field(0).asString(), query.field(1).asString(), query.field(2).asInt()});
    constexpr int kGenerator = 14;
    QSet<QString> users;
    // Passes repeat until one adds nothing. Suppose view V uses procedure P and P uses a
    // generator: if V's edge comes first, pass one adds P, pass two adds V and pass three ends the
    // loop. Circular dependencies end too, as a name is added only once.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Edge& edge : edges)
            if (!users.contains(edge.dependent)
                && (edge.dependedOnType == kGenerator || users.contains(edge.dependedOn))) {
                users.insert(edge.dependent);
                grew = true;
            }
    }
    return users;
}

// Generators live outside transactions: a read-only select still moves them.
// GEN_ID(name, 0) only reads one.
bool movesGenerator(db::Connection& connection, const QStringList& tokens)
{
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == QLatin1String("GEN_ID")) {
            // In GEN_ID(G, 0) the tokens "(", G, ",", "0" and ")" sit at i + 1 to i + 5. value()
            // gives an empty string past the end, so a cut-off call counts as moving, and so does
            // a step other than a bare 0, such as 1 or 0 + 0.
            const bool reads = tokens.value(i + 1) == QLatin1String("(") && tokens.value(i + 3) == QLatin1String(",")
                && tokens.value(i + 4) == QLatin1String("0") && tokens.value(i + 5) == QLatin1String(")");
            if (!reads)
                return true;
        }
        if (tokens[i] == QLatin1String("NEXT") && tokens.value(i + 1) == QLatin1String("VALUE")
            && tokens.value(i + 2) == QLatin1String("FOR"))
            return true;
    }
    // The catalog is queried only when the text itself shows no moving call. A token equal to a
    // listed name counts wherever it stands, even as a column alias, so doubt leads to refusal.
    const QSet<QString> users = generatorUsers(connection);
    for (const QString& token : tokens)
        if (users.contains(token))
            return true;
    return false;
}

// MERGE, UPDATE OR INSERT and writes with RETURNING are reported by the
// engine as kinds of their own; they write all the same.
bool isWrite(db::SqlQuery::Kind kind, const QString& keyword)
{
    using K = db::SqlQuery::Kind;
    if (kind == K::Insert || kind == K::Update || kind == K::Delete)
        return true;
    // The first word decides: INSERT with RETURNING passes, while a statement starting with
    // EXECUTE or CREATE does not.
    return (kind == K::Procedure || kind == K::Other)
        && (keyword == QLatin1String("MERGE") || keyword == QLatin1String("UPDATE")
            || keyword == QLatin1String("INSERT") || keyword == QLatin1String("DELETE"));
}

} // namespace

// Also serves as the list of names camposDaTabela accepts, so a table added here can be queried
// there.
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
        return QStringLiteral("Smallint");
    case db::FieldType::Blob:
        return QStringLiteral("Blob");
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
    // Preparing is enough to learn the columns; no row is fetched.
    query.prepare();
    for (int i = 0; i < query.fieldCount(); ++i) {
        const db::FieldInfo info = query.fieldInfo(i);
        // The blank is added before the padding, so even a name of 34 characters or more keeps one
        // for adicionarCampo to cut at.
        const QString name = info.name + QLatin1Char(' ');
        items << name.leftJustified(34) + obterTipo(info.type);
    }
    return items;
}

// From an empty text, the item NOME gives "SELECT NOME " and CODIGO then gives "SELECT NOME
// ,CODIGO ". Once there is a WHERE, the field follows without a comma. Text without SELECT is
// replaced, not extended.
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
    const QStringList tokens = db::sqlTokens(sql);
    using K = db::SqlQuery::Kind;
    if (kind == K::Select || kind == K::SelectForUpdate) {
        // Has to come before open, since running the select could already move the generator.
        if (!liberado && movesGenerator(connection, tokens)) {
            result.refusal = kGerador;
            return result;
        }
        result.isSelect = true;
        query.setReadOnly(true);
        query.open();
        // Closing only after open has succeeded keeps the old rows when the statement fails there.
        // The read-only mark left by an earlier run is lifted before the new fields are defined.
        into.close();
        into.setReadOnly(false);
        into.fieldDefs().clear();
        QSet<QString> names;
        for (int i = 0; i < query.fieldCount(); ++i) {
            const db::FieldInfo info = query.fieldInfo(i);
            QString name = info.name.isEmpty() ? QStringLiteral("CAMPO%1").arg(i + 1) : info.name;
            // Names are kept unique without regard to case: three columns called ID become ID,
            // ID_1 and ID_2. The rows are therefore copied by position, not by name.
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
    // Comes before the liberado check, so other kinds of statement are refused even with it.
    if (!isWrite(kind, tokens.value(0))) {
        result.refusal = kNaoPermitido;
        return result;
    }
    if (!liberado) {
        result.refusal = kSomenteSelect;
        return result;
    }
    // The commit is reached only when execute did not throw.
    db::Transaction transaction(connection);
    result.rowsAffected = query.execute();
    transaction.commit();
    return result;
}

QString totalDoCampo(db::ClientDataSet& rows, const QString& field)
{
    double total = 0.0;
    // A closed dataset, an unknown field or a non-numeric one gives "0.00".
    db::Field* column = rows.isActive() ? rows.findField(field) : nullptr;
    if (column && db::isNumeric(column->type())) {
        rows.disableControls();
        // Summing moves the current record, so its number is kept and restored afterwards, with
        // the controls off so that they do not follow the walk.
        const int at = rows.recNo();
        for (rows.first(); !rows.eof(); rows.next())
            total += column->asFloat();
        if (at > 0)
            rows.setRecNo(at);
        rows.enableControls();
    }
    return QString::number(total, 'f', 2);
}

} // namespace tools
