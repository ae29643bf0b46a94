#include "sales/closing_sql.h"

#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"
#include "sales/closing_math.h"

namespace closing::sql {

namespace {
QString detail(const std::exception& e)
{
    return db::describeError(e);
}
} // namespace

QString writeInstalments(db::Connection& connection, const SaleRef& sale, db::ClientDataSet& list)
{
    if (!list.isActive() || list.isEmpty())
        return QStringLiteral("Não há parcelas geradas...");
    db::SqlQuery insert(connection,
                        QStringLiteral("INSERT INTO RECEBER (DATA_LANC_REC, CODVENDA_REC, CODPED_REC, CODCLI_REC,"
                                       " DESCR_REC, FORM_PAG, N_PARC, VLR_REC, VENC_REC, TOTAL_REC, MEIO_PAGTO_REC,"
                                       " VENDEDOR_REC, DATAPAG_REC) VALUES (:HOJE, :VENDA, :PEDIDO, :CLIENTE,"
                                       " 'COMPRA DE PRODUTOS', 'A PRAZO', :N_PARC, :VALOR, :VENC, :TOTAL,"
                                       " 'Crediário', :VENDEDOR, :PAGO)"));
    QString failure;
    for (list.first(); !list.eof(); list.next()) {
        try {
            const bool paid = !list.fieldByName(QStringLiteral("DATAPAG_REC"))->isNull();
            insert.setDate(QStringLiteral("HOJE"), QDate::currentDate());
            insert.setInt(QStringLiteral("VENDA"), sale.cod_venda);
            insert.setInt(QStringLiteral("PEDIDO"), sale.pedido);
            insert.setInt(QStringLiteral("CLIENTE"), sale.cliente);
            insert.setString(QStringLiteral("N_PARC"), list.fieldByName(QStringLiteral("N_PARC"))->asString());
            insert.setDouble(QStringLiteral("VALOR"), list.fieldByName(QStringLiteral("VLR_REC"))->asFloat());
            insert.setDate(QStringLiteral("VENC"), list.fieldByName(QStringLiteral("VENC_REC"))->asDate());
            insert.setDouble(QStringLiteral("TOTAL"),
                             paid ? list.fieldByName(QStringLiteral("TOTAL_REC"))->asFloat() : 0.0);
            insert.setInt(QStringLiteral("VENDEDOR"), sale.vendedor);
            if (paid)
                insert.setDate(QStringLiteral("PAGO"), sale.data_venda);
            else
                insert.setNull(QStringLiteral("PAGO"));
            insert.execute();
        } catch (const std::exception& e) {
            // The remaining rows are still tried; the commit rolls back anyway.
            failure = QStringLiteral("Falha, no momento de Inserir as parcelas no Contas a recebe do cliente, DETALHE:")
                + detail(e);
        }
    }
    return failure;
}

QString lowerCredit(db::Connection& connection, qint64 cliente, double amount)
{
    try {
        db::SqlQuery proc(connection, QStringLiteral("EXECUTE PROCEDURE AT_SLDCRED(:COD_CLI, :VLR_DUPL)"));
        proc.setInt(QStringLiteral("COD_CLI"), cliente);
        proc.setDouble(QStringLiteral("VLR_DUPL"), amount);
        proc.execute();
        return {};
    } catch (const std::exception& e) {
        return detail(e);
    }
}

RotatingResult updateRotatingAccount(db::Connection& connection, const SaleRef& sale, double amount, int dueDay,
                                     const QString& meioPagto, bool semLimite)
{
    RotatingResult result;
    qint64 openKey = 0;
    QDate openDue;
    try {
        // The latest open receivable by due date and key.
        db::SqlQuery open(connection,
                          QStringLiteral("SELECT LANC_REC, VENC_REC FROM RECEBER WHERE STATUS_ROT = 'S'"
                                         " AND CODCLI_REC = :CLIENTE ORDER BY VENC_REC, LANC_REC"));
        open.setInt(QStringLiteral("CLIENTE"), sale.cliente);
        open.open();
        while (!open.eof()) {
            openKey = open.field(0).asInt();
            openDue = open.field(1).asDate();
            open.next();
        }
    } catch (const std::exception& e) {
        result.failure = detail(e);
        return result;
    }
    if (openKey != 0 && openDue >= sale.data_venda) {
        try {
            db::SqlQuery add(
                connection,
                QStringLiteral("UPDATE RECEBER SET VLR_REC = COALESCE(VLR_REC, 0) + :VALOR WHERE LANC_REC = :LANC"));
            add.setDouble(QStringLiteral("VALOR"), amount);
            add.setInt(QStringLiteral("LANC"), openKey);
            add.execute();
        } catch (const std::exception&) {
            result.failure =
                QStringLiteral("Falha na atualização do Contas a receber no Rotativo. Processo cancelado!");
            return result;
        }
        result.due = openDue;
        if (!semLimite)
            result.failure = lowerCredit(connection, sale.cliente, amount);
        return result;
    }
    if (openKey != 0) {
        try {
            db::SqlQuery closeRow(connection,
                                  QStringLiteral("UPDATE RECEBER SET STATUS_ROT = 'N' WHERE LANC_REC = :LANC"));
            closeRow.setInt(QStringLiteral("LANC"), openKey);
            closeRow.execute();
            result.closedKey = openKey;
        } catch (const std::exception&) {
            result.failure = QStringLiteral("Falha na atualização do STATUS do Rotativo. Processo cancelado!");
            return result;
        }
    }
    if (!semLimite) {
        result.failure = lowerCredit(connection, sale.cliente, amount);
        if (!result.failure.isEmpty())
            return result;
    }
    result.due = rotatingDueDate(sale.data_venda, dueDay);
    try {
        db::SqlQuery insert(connection,
                            QStringLiteral("INSERT INTO RECEBER (DATA_LANC_REC, CODVENDA_REC, CODPED_REC, CODCLI_REC,"
                                           " DESCR_REC, FORM_PAG, N_PARC, VLR_REC, VENC_REC, MEIO_PAGTO_REC,"
                                           " VENDEDOR_REC, TOTAL_REC, STATUS_ROT) VALUES (:DATA, :VENDA, :PEDIDO,"
                                           " :CLIENTE, 'VENDA NO ROTATIVO', 'A PRAZO', '1', :VALOR, :VENC, :MEIO,"
                                           " :VENDEDOR, 0, 'S')"));
        insert.setDate(QStringLiteral("DATA"), sale.data_venda);
        insert.setInt(QStringLiteral("VENDA"), sale.cod_venda);
        insert.setInt(QStringLiteral("PEDIDO"), sale.pedido);
        insert.setInt(QStringLiteral("CLIENTE"), sale.cliente);
        insert.setDouble(QStringLiteral("VALOR"), amount);
        insert.setDate(QStringLiteral("VENC"), result.due);
        insert.setString(QStringLiteral("MEIO"), meioPagto);
        insert.setInt(QStringLiteral("VENDEDOR"), sale.vendedor);
        insert.execute();
        result.opened = true;
    } catch (const std::exception&) {
        result.failure = QStringLiteral("Falha na Inserção no Contas a receber do parcelamento do Rotativo. Processo "
                                        "cancelado!");
    }
    return result;
}

QString writeCheques(db::Connection& connection, const SaleRef& sale, const std::vector<ChequeRow>& cheques,
                     const QString& fone)
{
    try {
        db::SqlQuery insert(
            connection,
            QStringLiteral("INSERT INTO CHEQUES_PRE (PED_VEND_CHQ, EMISSAO_CHQ, PROPRI_CHQ, BOMPARA_CHQ,"
                           " VALOR_CHQ, BANCO, N_CHQ, CODCLI_CHQ, FONE_CHQ) VALUES (:PEDIDO, :EMISSAO,"
                           " :PROPRI, :BOMPARA, :VALOR, :BANCO, :NUMERO, :CLIENTE, :FONE)"));
        for (const ChequeRow& cheque : cheques) {
            insert.setInt(QStringLiteral("PEDIDO"), sale.pedido);
            insert.setDate(QStringLiteral("EMISSAO"), sale.data_venda);
            insert.setString(QStringLiteral("PROPRI"), cheque.proprietario);
            insert.setDate(QStringLiteral("BOMPARA"), cheque.bomPara);
            insert.setDouble(QStringLiteral("VALOR"), cheque.valor);
            insert.setString(QStringLiteral("BANCO"), cheque.banco);
            insert.setString(QStringLiteral("NUMERO"), cheque.numero);
            insert.setInt(QStringLiteral("CLIENTE"), sale.cliente);
            insert.setString(QStringLiteral("FONE"), fone);
            insert.execute();
        }
        return {};
    } catch (const std::exception& e) {
        return detail(e);
    }
}

QString cardCode(const std::array<CartaoEntry, 25>& cartoes, const QString& nome)
{
    for (const CartaoEntry& card : cartoes)
        if (!card.codigo.isEmpty() && card.nome == nome)
            return card.codigo;
    return QStringLiteral("0");
}

QString writeCardParts(db::Connection& connection, const SaleRef& sale, const std::vector<CardRow>& parts,
                       const std::array<CartaoEntry, 25>& cartoes)
{
    try {
        db::SqlQuery insert(connection,
                            QStringLiteral("INSERT INTO CTL_CARTAO (PED_VEND_CCART, EMISSAO_CCART, NOMECAR_CCART,"
                                           " VALOR_CCART, N_PARC_CCART, COD_CART, TIPO_CCART) VALUES (:PEDIDO,"
                                           " :EMISSAO, :NOME, :VALOR, :PARCELAS, :CODIGO, :TIPO)"));
        for (const CardRow& part : parts) {
            if (part.valor <= 0)
                continue;
            const bool debito = part.parcelas == QStringLiteral("-1");
            insert.setInt(QStringLiteral("PEDIDO"), sale.pedido);
            insert.setDate(QStringLiteral("EMISSAO"), sale.data_venda);
            insert.setString(QStringLiteral("NOME"), part.cartao);
            insert.setDouble(QStringLiteral("VALOR"), part.valor);
            insert.setInt(QStringLiteral("PARCELAS"), debito ? 1 : part.parcelas.toInt());
            insert.setInt(QStringLiteral("CODIGO"), cardCode(cartoes, part.cartao).toLongLong());
            insert.setString(QStringLiteral("TIPO"), debito ? QStringLiteral("D") : QStringLiteral("C"));
            insert.execute();
        }
        return {};
    } catch (const std::exception& e) {
        return detail(e);
    }
}

} // namespace closing::sql
