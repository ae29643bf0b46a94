#pragma once
// Reading a return file the bank sends back: what it reports per title.
// A return file comes from outside: its records' lengths, kinds, sequence,
// numbers and dates are checked, and a file with any wrong line is refused
// whole, its lines named by number.

#include "finance/slip/slip_error.h"
#include "finance/slip/slip_types.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace slip {

struct ReturnTitle {
    QString sacado; // the payer as the file names it
    QString documento;
    base::Currency valor;
    QDate vencimento; // invalid when the file gives none
    base::Currency moraJuros;
    base::Currency desconto;
    QDate dataOcorrencia; // invalid when the file gives none
    base::Currency recebido;
    QString nossoNumero; // without check digit nor leading zeros
    QString ocorrencia; // the bank's code
    QString descricaoOcorrencia;
};

class ReturnRefused : public Error {
public:
    ReturnRefused(const QString& summary, QStringList problems);
    const QStringList& problems() const { return problems_; }

private:
    QStringList problems_;
};

// Larger files are refused unread.
inline constexpr qint64 kMaxReturnFileSize = 32 * 1024 * 1024;

// The titles of a return file of the account's bank, in file order; the
// layout (CNAB 240 or 400) is told by the records' length.
// throws ReturnRefused.
std::vector<ReturnTitle> readReturn(const Beneficiary& account, const QByteArray& bytes);

} // namespace slip
