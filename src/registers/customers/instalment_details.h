#pragma once
// What the customer history asks of the finance windows, which register the
// openers: the comment on an instalment, the products of the sale behind it,
// and how a sale was paid. The history fills the request and opens the
// window by name; the items stay disabled while no opener is registered.

#include <QDate>
#include <QString>

namespace customers {

inline const QString kComentarioOpener = QStringLiteral("Form_Extra_infor.Comentario");
inline const QString kProdutosOpener = QStringLiteral("Form_Extra_infor.Produtos");
inline const QString kDetalheFinanceiroOpener = QStringLiteral("Form_DetFinanc");

// An instalment of the history's lists.
struct InstalmentRequest {
    qint64 lanc = 0;
    qint64 venda = 0; // CODVENDA_REC; 0 = a direct entry
    qint64 cliente = 0;
    QString nomeCliente;
    QString parcela;
    QDate vencimento;
    double valor = 0;
    QString comentario;
    bool avisaGravacao = true; // "Comentário gravado com sucesso!"
    bool gravado = false; // set by the comment window
};
inline InstalmentRequest& instalmentRequest()
{
    static InstalmentRequest request;
    return request;
}

// A sale of the history's purchases list.
struct SaleFinanceRequest {
    qint64 venda = 0; // AUTOCOD_VEN
    qint64 pedido = 0; // N_PED_VEN
    QDate data; // DATA_VEN
    double entrada = 0; // VLR_ENT_VEN
    QString cliente;
};
inline SaleFinanceRequest& saleFinanceRequest()
{
    static SaleFinanceRequest request;
    return request;
}

} // namespace customers
