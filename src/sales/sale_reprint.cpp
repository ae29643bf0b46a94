/*
 * Prints the receipt of an already concluded sale again. The hook set by registerSaleReprint()
 * leads to reimprimirVenda(), which checks the paper setting and the loaded sale, then creates a
 * closing form that is never shown. From that form, the data module's datasets, the session and
 * the counter, reprintData() fills one receipt structure. paymentPartsOf() supplies the amounts
 * per means of payment by summing the stored rows.
 */
#include "sales/sale_reprint.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "sales/closing_caller.h"
#include "sales/closing_math.h"
#include "sales/receipt_print.h"
#include "sales/unt_fechavenda.h"
#include "sales/unt_vendar.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace sales {

namespace {

double sum(db::Connection& connection, const QString& sql, const std::function<void(db::SqlQuery&)>& bind)
{
    db::SqlQuery q(connection, sql);
    bind(q);
    q.open();
    // SUM over no matching rows still returns one row holding NULL, so the null test is what turns
    // "nothing found" into 0.
    return q.eof() || q.field(0).isNull() ? 0 : q.field(0).asDouble();
}

} // namespace

PaymentParts paymentPartsOf(db::Connection& connection, qint64 venda, qint64 pedido, const QDate& data, double entrada)
{
    PaymentParts parts;
    parts.entrada = entrada;
    // The entry row is left out because entrada already carries it: an entry of 50 and two
    // instalments of 100 give 200 here. IS DISTINCT FROM also keeps rows whose N_PARC is NULL,
    // which a plain <> would drop.
    parts.crediario = sum(connection,
                          QStringLiteral("SELECT SUM(VLR_REC) FROM RECEBER WHERE CODVENDA_REC = :VENDA"
                                         " AND N_PARC IS DISTINCT FROM 'ENT'"),
                          [venda](db::SqlQuery& q) { q.setInt(QStringLiteral("VENDA"), venda); });
    // Shared by the card and cheque sums. Both need order and date to match, so a slip of the same
    // order issued on another day is not counted.
    auto byOrder = [pedido, data](db::SqlQuery& q) {
        q.setInt(QStringLiteral("PEDIDO"), pedido);
        q.setDate(QStringLiteral("DATA"), data);
    };
    parts.cartao = sum(connection,
                       QStringLiteral("SELECT SUM(VALOR_CCART) FROM CTL_CARTAO WHERE PED_VEND_CCART = :PEDIDO"
                                      " AND EMISSAO_CCART = :DATA"),
                       byOrder);
    parts.cheque = sum(connection,
                       QStringLiteral("SELECT SUM(VALOR_CHQ) FROM CHEQUES_PRE WHERE PED_VEND_CHQ = :PEDIDO"
                                      " AND EMISSAO_CHQ = :DATA"),
                       byOrder);
    return parts;
}

receipt::ReceiptData reprintData(const TForm_fechaVenda& f, const TForm_vendaR& counter)
{
    db::ClientDataSet& mestre = *DM->CDS_VENDASMESTRE;
    auto m = [&mestre](const char* name) { return mestre.fieldByName(QString::fromLatin1(name)); };
    const auto& session = shell::session();
    receipt::ReceiptData r = receipt::withShopHeader();
    // The sale's own kind: a service order paid earlier leaves its kind in
    // the session, and loading a products sale does not set it back.
    const bool produtos = m("TIPO_VEN")->asString().compare(QLatin1String("Produtos"), Qt::CaseInsensitive) == 0;
    // A sale of another kind takes the session's kind, and falls back to "Produtos" when the
    // session has none.
    r.tipoVenda = produtos || session.tipo_venda.isEmpty() ? QStringLiteral("Produtos") : session.tipo_venda;
    r.pdv = !session.venda_pdv.isEmpty();
    r.emTroca = counter.em_troca == 1;
    r.reimpressao = true;
    r.data = m("DATA_VEN")->asDate();
    r.pedido = m("N_PED_VEN")->asInteger();
    r.vendedor = m("CODVENDOR_VEN")->asInteger();
    r.nomeVendedor = f.nomeVendedor();
    r.operador = m("COD_OPER_VEN")->asInteger();
    // A sale without a customer is passed on as customer 0.
    r.cliente = m("CODCLI_VEN")->isNull() ? 0 : m("CODCLI_VEN")->asInteger();
    r.nomeCli = m("NOME_CLI")->asString();
    r.clienteAvulso = m("CLIENTE_AVULSO_VEN")->asString();
    r.nomeDigitado = f.nomeCliente();
    r.formaPagto = f.forma_pagto;
    r.formPg = m("FORM_PG_VEN")->asString();
    r.meioPagto = m("MEIO_PAGTO_VEN")->asString();
    db::ClientDataSet& itens = *DM->CDS_VENDASR;
    if (itens.isActive()) {
        auto i = [&itens](const char* name) { return itens.fieldByName(QString::fromLatin1(name)); };
        // Walks the data module's own dataset, so its cursor moves. It ends on the first row, not
        // on the row selected before. If the dataset is closed, the receipt has no items.
        for (itens.first(); !itens.eof(); itens.next())
            r.itens.push_back({i("CODPROD_VD")->asInteger(), i("NOMEPROD_VD")->asString(), i("QT_VD")->asFloat(),
                               i("UND_PROD")->asString(), i("VLR_VD")->asFloat(), i("TOTAL_VD")->asFloat()});
        itens.first();
    }
    // These three amounts come from the closing form, while the entry below is read from the
    // stored sale.
    r.subTotal = f.sub_total;
    r.desconto = f.vlr_desconto;
    r.total = f.total_venda.toDouble();
    r.entradaVenda = m("VLR_ENT_VEN")->asFloat();
    // Order number, date and entry are taken from the receipt itself, so they must be filled in
    // before this call.
    const PaymentParts parts =
        paymentPartsOf(DM->CONEX, m("AUTOCOD_VEN")->asInteger(), r.pedido, r.data, r.entradaVenda);
    r.vlrEntrada = parts.entrada;
    r.vlrCrediario = parts.crediario;
    r.vlrCartao = parts.cartao;
    r.vlrCheque = parts.cheque;
    receipt::addDeliveryAndMessage(r, m("END_ENTREGA_VEN")->asString());
    return r;
}

void reimprimirVenda(TForm_vendaR& counter)
{
    // Any other paper setting ends the reprint silently, before a closing form is created.
    const QString papel = shell::settings().tipo_papel;
    if (papel != QLatin1String("BOBINA") && papel != QLatin1String("PAPEL A5") && papel != QLatin1String("PAPEL A4"))
        return;
    // This must come before the closing form and reprintData(), which read the fields of the
    // current sale.
    if (!DM->CDS_VENDASMESTRE->isActive() || DM->CDS_VENDASMESTRE->isEmpty())
        return;
    // A closing of its own, never shown: the receipt reads the sale as it would.
    const auto closing = std::make_unique<TForm_fechaVenda>(currentHandOver());
    receipt::printReceipt(reprintData(*closing, counter), 1);
}

void registerSaleReprint()
{
    // Assigning replaces whatever handler was there. The counter object arrives as an argument, so
    // nothing is captured that could outlive its window.
    TForm_vendaR::reimpressao() = [](TForm_vendaR& counter) { reimprimirVenda(counter); };
}

} // namespace sales
