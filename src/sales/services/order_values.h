#pragma once
// A service order as the window fills it and the store writes it: the master
// row (ORDEM_SERV), its product rows (VENDAS_DET tagged with the order number)
// and its services (SERVICO).

#include <QDate>
#include <QString>

#include <vector>

namespace sales::services {

// CONCLUIDO: open, or concluded and paid.
inline const QString kAberta = QStringLiteral("NÃO");
inline const QString kConcluida = QStringLiteral("SIM");
// TIPO.
inline const QString kProdutosServicos = QStringLiteral("PRODUTOS/SERVIÇOS");
inline const QString kSomenteServicos = QStringLiteral("SERVIÇOS");

struct OrderHead {
    qint64 numero = 0; // AUTOCOD, typed by the operator
    qint64 cliente = 0; // CODCLI_ORD, 0 = walk-in
    QString clienteAvulso; // CLIENTE_AVULSO_ORD
    qint64 venda = 0; // CODVEND_ORD: the sale that holds the products, 0 = none yet
    QDate abertura; // DATA_ABR
    QDate conclusao; // DATA_CON (written by the conclusion only)
    QString tipo = kProdutosServicos;
    QString concluido = kAberta;
    double totalProd = 0, totalServ = 0; // after discount
    double descProd = 0, descServ = 0; // percentages
    QString problema, solucao, visita, identificacao, garantia, marca, modelo, item, outras, checklist;
    // Read with the row, never written by the order.
    QString nomeCliente; // the customer's name, or the walk-in name
    double limiteCredito = 0;
};

struct OrderProduct {
    qint64 autocod = 0; // AUTOCOD_VD, drawn when the row is included
    qint64 venda = 0; // COD_VD
    qint64 produto = 0;
    QString nome; // name + grade description
    double qt = 0, valor = 0, total = 0;
    qint64 grade = 0; // GRADE_VD, 0 = none
    QString descrGrade;
    QString usaCompos, codBarra, und;
    double comissaoAv = 0, comissaoAp = 0; // the product's rates
};

struct OrderService {
    qint64 autocod = 0; // 0 until stored
    qint64 servico = 0; // COD_SERV
    QString descricao;
    qint64 tecnico = 0; // COD_TEC
    QString nomeTecnico;
    double qt = 0, valor = 0, total = 0;
    double indiceComiss = 0; // the technician's rate when the service was included
    double comissao = 0; // his commission in money
    double descComiss = 0; // the services discount percentage when included
    qint64 venda = 0; // COD_VD
};

} // namespace sales::services
