#pragma once
// What the employee payments write and compute, apart from the window: the
// figures of the pay period, the cash-book text, and the writes, each in one
// transaction on the connection. Values travel as bound parameters.

#include <QDate>
#include <QString>

#include <stdexcept>

namespace db {
class ClientDataSet;
class Connection;
} // namespace db

namespace pagto_func {

// The figures under the payments, formatted "R$ #,##0.00".
struct Figures {
    QString total; // TOTAL DE PAGAMENTOS EFETUADOS
    QString saldo; // SALDO DE SALÁRIO A RECEBER
    QString extras; // VALORES EXTRAS PAGOS
};
// total: the period's payments; salario: the employee's fixed salary. With no
// payments the whole salary is still to be paid.
Figures calculaSaldo(double total, double salario);

// The cash-book text of a payment: the description, "-" and as much of the
// employee's name as fits the column's 75 characters.
constexpr int kDescricaoCaixa = 75;
QString descricaoCaixa(const QString& descricao, const QString& nome);

// A new pay period "ABERTA"; returns its key.
int abrirMovimento(db::Connection& connection, int codfunc, const QDate& inicio, const QDate& fecha);
void fecharMovimento(db::Connection& connection, int autcodPg);
// The period and its payments. Cash-book rows of the payments stay.
void excluirMovimento(db::Connection& connection, int autcodPg);

struct Pagamento {
    int periodo = 0; // AUTCOD_PG
    int codfunc = 0;
    QString nome; // the employee's name, for the cash book
    QDate data;
    QString descricao;
    double valor = 0;
    bool peloCaixa = false;
    int codOper = 0;
};
// Thrown when the cash-book entry failed: nothing was written.
struct CaixaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The payment row and, when paid from the cash book, its outflow whose SEQ
// the payment keeps in COD_CAIXA. Returns the payment's key.
int incluirPagamento(db::Connection& connection, const Pagamento& pagamento);

// Thrown when the cash-book outflow could not be removed: nothing was deleted.
struct CaixaDeleteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Deletes the payment and, when it went through the cash book, its outflow
// as long as that was made today.
void excluirPagamento(db::Connection& connection, int autcodPgd, int codCaixa, const QDate& today);

// The payments report: payments of open (or closed) periods made between two
// dates, of every employee or of one, with their period and the employee's
// name, ordered by employee.
struct ReportFilter {
    bool fechada = false;
    int codfunc = 0; // 0: every employee
    QDate de;
    QDate ate;
};
QString reportStatement(bool oneEmployee);
// Opens rows (a dataset on the connection) with the filter's statement.
void openReport(db::ClientDataSet& rows, const ReportFilter& filter);

} // namespace pagto_func
