#pragma once
// A quote as the window fills it and the store writes it: the master row
// (ORCA_M), its product lines (ORCA) and its service lines (ORCA_SERV).

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace sales::quotes {

// TIPO_ORCM, in the order of the type list (its index is remembered).
inline const QString kTipoProdutos = QStringLiteral("VENDA DE PRODUTOS");
inline const QString kTipoProdutosServicos = QStringLiteral("VENDAS DE PRODUTOS/SERVIÇOS");
inline const QString kTipoServicos = QStringLiteral("SERVIÇOS");
QStringList quoteTypes();
// The delivery-time list, its empty item last.
QStringList deliveryTimes();

struct QuoteHead {
    qint64 numero = 0; // COD_ORCM, 0 until the first line draws it
    qint64 cliente = 0; // 0 = walk-in customer
    QString nomeCliente;
    QString email;
    QDate data;
    QDate validade; // null: not defined
    QString tipo;
    QString prazo; // delivery time, may be empty
    QString obs;
    double indDesc = 0, desc = 0, totalProd = 0; // products: percentage, amount, total
    double indDescServ = 0, descServ = 0, totalServ = 0;
};

struct QuoteProduct {
    qint64 autocod = 0; // AUTOCOD_ORC, 0 until stored
    qint64 produto = 0;
    QString nome; // with the grade row's description
    double qt = 0, preco = 0;
    qint64 grade = 0; // 0 = none
};

struct QuoteService {
    qint64 autocod = 0; // 0 until stored
    qint64 servico = 0;
    QString descricao;
    double qt = 0, valor = 0, total = 0;
};

struct Quote {
    QuoteHead head;
    std::vector<QuoteProduct> produtos;
    std::vector<QuoteService> servicos;
};

} // namespace sales::quotes
