#pragma once
// The printed lines of a free receipt, made from what the operator typed on
// the receipt panel and the shop's own data.

#include <QDate>
#include <QString>

namespace shell {

struct ReciboValores {
    double valor = 0;
    QString abertura; // "Recebi de"
    QString pagador;
    QString documento; // CPF/CNPJ as typed
    QString frase; // the amount sentence
    QString correspondente;
    QString complemento;
    QString complemento2;
    QDate data;
    QString local; // the place line's city, as on the panel
    QString empresa;
    QString razao;
    QString endereco;
    QString bairro;
    QString cidadeUf;
    QString fone;
};

QString linhaPagador(const ReciboValores& v); // "Recebi de JOAO"
QString fraseDoValor(const ReciboValores& v); // " O valor de ..."
QString referencia(const ReciboValores& v); // "Correspondente ..."
QString referenciaCanhoto(const ReciboValores& v); // the same without the word
QString localEData(const ReciboValores& v); // "CAMPINAS/SP 05 de março de 2026"
QString linhaEndereco(const ReciboValores& v);
QString valorEmNumeros(const ReciboValores& v); // "R$ 1.234,00"
QString dataCanhoto(const ReciboValores& v); // "Em 05/03/2026"

// The sentence the amount field writes: "O valor de " and the words in lower case.
QString fraseParaValor(double valor);

} // namespace shell
