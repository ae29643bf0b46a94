#pragma once
// The non-fiscal receipt of a committed sale on roll paper: 40 columns of
// fixed-pitch text, built as lines, printed through the text printer.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace sales::receipt {

struct Line {
    qint64 produto = 0;
    QString descricao;
    double qt = 0;
    QString und;
    double valor = 0;
    double total = 0;
};

// Everything a receipt shows, captured when the sale was committed.
struct ReceiptData {
    // Company header.
    QString empresa, endereco, bairro, cidadeUf, fone, cep;
    // Sale.
    QString tipoVenda = QStringLiteral("Produtos"); // or "Serviço", "Serviços", "Prod/Serv"
    bool pdv = false; // from the full-screen point of sale
    bool emTroca = false; // counter sale in exchange mode
    // Service order (kinds other than "Produtos").
    QString ordem; // the order's number as typed
    bool ordemEmTroca = false; // the order is in exchange mode
    double servicosOrdem = 0; // the order's services total (roll)
    double subServicos = 0; // the order's services amount (A5/A4)
    double totalServicos = 0; // services amount of a products-and-services sale
    bool reimpressao = false; // reprint of a concluded sale
    QDate data;
    qint64 pedido = 0;
    qint64 vendedor = 0;
    QString nomeVendedor;
    int operador = 0;
    QString nomeOperador;
    qint64 cliente = 0;
    QString nomeCli; // registered customer's name
    QString clienteAvulso; // walk-in name stored on the sale
    QString nomeDigitado; // name typed in the closing
    QString formaPagto; // payment form chosen on the selling screen
    QString formPg; // "A VISTA", "A PRAZO" ...
    QString meioPagto; // "Dinheiro", "Cred-Rotativo" ...
    std::vector<Line> itens; // the sale's items, or the order's product rows
    double subTotal = 0, desconto = 0, total = 0, entradaVenda = 0;
    double vlrEntrada = 0, vlrCrediario = 0, vlrCartao = 0, vlrCheque = 0;
    // Delivery.
    bool imprimirEntrega = false;
    QString endEntrega; // the sale's delivery text (several lines)
    QString entregaEnd, entregaBairro, entregaCidade, entregaContato;
    QString mensagem; // closing message of the settings
};

// Right-aligns to 10 columns; longer texts come back unchanged.
QString alinhaDireita(const QString& text);
// Label (25 columns) + dot leader + amount, 40 columns. Amounts too wide for
// their 10 columns shorten the dot leader instead of losing digits.
QString amountLine(const QString& label, double amount);
// One copy of the roll receipt.
QStringList rollBlock(const ReceiptData& data);
// `copies` blocks, one after the other (what one print job carries).
QStringList rollText(const ReceiptData& data, int copies);

} // namespace sales::receipt
