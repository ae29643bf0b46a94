/*
 * Puts together the SELECTs on open instalments from shared text pieces and turns the coupon rows
 * into sorted Parcela values. The SELECT pieces stop at WHERE, each builder adds its own condition
 * ending in AND, and kAbertas closes it; all of them rely on the aliases R and C. A builder only
 * returns text with its parameters, and nothing reaches the database until lerParcelas runs a
 * statement.
 */
#include "finance/carne_sql.h"

#include "platform/db/connection.h"
#include "platform/db/sql_query.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace finance::carne {

namespace {

// Nothing received yet: 0, or empty as the register's direct entry leaves it.
const QString kAbertas = QStringLiteral(" COALESCE(R.TOTAL_REC, 0) = 0 AND R.N_PARC <> 'ENT'");

const QString kGrupo =
    QStringLiteral("SELECT C.COD_CLI, C.NOME_CLI, R.DATA_LANC_REC, R.CODPED_REC, SUM(R.VLR_REC) AS TOTAL"
                   " FROM RECEBER R JOIN CLIENTES C ON C.COD_CLI = R.CODCLI_REC WHERE");
const QString kGrupoFim = QStringLiteral(
    " GROUP BY C.COD_CLI, C.NOME_CLI, R.DATA_LANC_REC, R.CODPED_REC ORDER BY C.COD_CLI, R.DATA_LANC_REC");

// Has no ORDER BY because lerParcelas sorts the rows itself: N_PARC is text, and the database
// would put "10" before "2".
const QString kParcelas =
    QStringLiteral("SELECT C.COD_CLI, C.NOME_CLI, R.CODPED_REC, R.CODCLI_REC, R.N_PARC, R.VLR_REC, R.VENC_REC,"
                   " R.DESCR_REC FROM RECEBER R JOIN CLIENTES C ON C.COD_CLI = R.CODCLI_REC WHERE");

// Leading digits as a number (none: after every number) and the rest.
std::tuple<long long, QString> chave(const QString& numero)
{
    // "10A" gives {10, "A"} and "2" gives {2, ""}; a number without leading digits, such as "A",
    // gets the largest key and goes last.
    const QString text = numero.trimmed();
    qsizetype digits = 0;
    // 18 digits always fit a long long, so the conversion below can't overflow; further digits
    // stay in the suffix.
    while (digits < text.size() && digits < 18 && text.at(digits).isDigit())
        ++digits;
    return {digits == 0 ? std::numeric_limits<long long>::max() : text.left(digits).toLongLong(), text.mid(digits)};
}

} // namespace

Statement vendasAbertas(int cliente)
{
    return {QStringLiteral("SELECT R.DATA_LANC_REC, R.CODPED_REC, R.MEIO_PAGTO_REC, SUM(R.VLR_REC) AS TOTAL"
                           " FROM RECEBER R WHERE R.CODCLI_REC = :CODIGO_CLI AND")
                + kAbertas
                + QStringLiteral(" GROUP BY R.DATA_LANC_REC, R.CODPED_REC, R.MEIO_PAGTO_REC"
                                 " ORDER BY R.DATA_LANC_REC, R.CODPED_REC"),
            {{QStringLiteral("CODIGO_CLI"), cliente}}};
}

Statement grupoPorCodigo(int de, int ate)
{
    return {kGrupo + QStringLiteral(" C.COD_CLI BETWEEN :DE AND :ATE AND") + kAbertas + kGrupoFim,
            {{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}}};
}

// The due dates filter the instalments before they are grouped, so TOTAL adds up only those due
// from de to ate, both days included, and not the whole open sale.
Statement grupoPorVencimento(const QDate& de, const QDate& ate)
{
    return {kGrupo + QStringLiteral(" R.VENC_REC BETWEEN :DE AND :ATE AND") + kAbertas + kGrupoFim,
            {{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}}};
}

Statement parcelasDoCliente(int cliente, std::optional<int> pedido)
{
    Statement s{kParcelas + QStringLiteral(" R.CODCLI_REC = :CODIGO_CLI AND") + kAbertas,
                {{QStringLiteral("CODIGO_CLI"), cliente}}};
    // Text and parameter are added together so that they stay in step; without a sale, the coupons
    // of all the customer's open sales are read.
    if (pedido) {
        s.sql += QStringLiteral(" AND R.CODPED_REC = :PEDIDO");
        s.params.emplace_back(QStringLiteral("PEDIDO"), *pedido);
    }
    return s;
}

Statement parcelasPorCodigo(int de, int ate)
{
    return {kParcelas + QStringLiteral(" C.COD_CLI BETWEEN :DE AND :ATE AND") + kAbertas,
            {{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}}};
}

Statement parcelasPorVencimento(const QDate& de, const QDate& ate)
{
    return {kParcelas + QStringLiteral(" R.VENC_REC BETWEEN :DE AND :ATE AND") + kAbertas,
            {{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}}};
}

bool vemAntes(const QString& a, const QString& b)
{
    // Tuples compare the number first and look at the suffix only when the numbers are equal.
    return chave(a) < chave(b);
}

std::vector<Parcela> lerParcelas(db::Connection& connection, const Statement& statement, std::optional<int> escolhida)
{
    db::SqlQuery q(connection, statement.sql);
    q.setReadOnly(true);
    for (const auto& [name, value] : statement.params)
        q.setParam(name, value);
    std::vector<Parcela> parcelas;
    for (q.open(); !q.eof(); q.next()) {
        Parcela p;
        p.cliente = q.field(QStringLiteral("COD_CLI")).asInt();
        p.nome = q.field(QStringLiteral("NOME_CLI")).asString();
        p.pedido = q.field(QStringLiteral("CODPED_REC")).asInt();
        p.numero = q.field(QStringLiteral("N_PARC")).asString().trimmed();
        p.valor = q.field(QStringLiteral("VLR_REC")).asDouble();
        p.vencimento = q.field(QStringLiteral("VENC_REC")).asDate();
        p.descricao = q.field(QStringLiteral("DESCR_REC")).asString();
        // Compared as text, so a chosen 2 takes "2" but neither "2A" nor "02".
        if (!escolhida || p.numero == QString::number(*escolhida))
            parcelas.push_back(std::move(p));
    }
    // Keeping each customer's rows together, and each sale's within them, is what makes one
    // booklet follow another; rows equal in all three keys keep the order they were read in.
    std::stable_sort(parcelas.begin(), parcelas.end(), [](const Parcela& a, const Parcela& b) {
        if (a.cliente != b.cliente)
            return a.cliente < b.cliente;
        if (a.pedido != b.pedido)
            return a.pedido < b.pedido;
        return vemAntes(a.numero, b.numero);
    });
    return parcelas;
}

// Spaces around the number are accepted; an empty answer or one like "3a" gives none.
std::optional<int> numeroDaParcela(const QString& answer)
{
    bool ok = false;
    const int numero = answer.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return numero;
}

} // namespace finance::carne
