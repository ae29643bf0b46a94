#pragma once
// The values the slip pack works on: the bank, the beneficiary's account, one
// title (a slip) and its payer.

#include "platform/base/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace slip {

enum class Bank { BancoDoBrasil, Bradesco, Itau, Hsbc, Caixa, Santander };

enum class Layout { Cnab400, Cnab240 };

// What a remittance asks of the bank for a title; the values are the
// positions of the instruction list the slip window offers.
enum class Occurrence {
    Registro = 0,
    Baixa = 1,
    ConcederAbatimento = 3,
    CancelarAbatimento = 4,
    ConcederDesconto = 5,
    CancelarDesconto = 6,
    AlterarVencimento = 7,
    Protestar = 9,
    CancelarInstrucaoProtesto = 12,
    DispensarJuros = 13,
    AlterarNomeEnderecoSacado = 14,
};

// The shop as the bank knows it, and the account the slips are issued on.
struct Beneficiary {
    Bank bank = Bank::BancoDoBrasil;
    QString agencia;
    QString agenciaDigito;
    QString conta;
    QString contaDigito;
    QString codigoCedente;
    QString convenio;
    QString modalidade; // the wallet's variation
    QString carteira;
    QString nome;
    QString cnpjCpf;
    QString logradouro;
    QString bairro;
    QString cidade;
    QString cep;
};

struct Payer {
    QString nome;
    QString cnpjCpf;
    QString email;
    QString logradouro;
    QString bairro;
    QString complemento;
    QString cidade;
    QString uf;
    QString cep;
};

struct Title {
    QDate vencimento;
    QString localPagamento;
    QDate dataDocumento;
    QDate dataProcessamento;
    QString numeroDocumento;
    QString especieDoc;
    QString aceite; // "SIM" or "NÃO"
    QString nossoNumero; // the sequence the account drew (digits)
    QString carteira;
    QString especieMoeda; // "R$"
    QDate dataProtesto; // invalid: no protest
    base::Currency valor;
    Payer sacado;
    int parcela = 0;
    QStringList mensagem;
    Occurrence ocorrencia = Occurrence::Registro;
    double percentualMulta = 0;
    base::Currency valorMoraJuros; // per day late
    base::Currency valorDesconto;
};

} // namespace slip
