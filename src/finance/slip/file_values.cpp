/*
 * Builds the name-to-value maps that writeRecord looks fields up in. accountValues gives what
 * belongs to the account and the file; titleValues copies that map and adds one title's fields.
 * Both end by handing the map to the bank's bankValues, which can replace the general values with
 * the bank's own, so that call has to stay last. Some facts are stored under several names because
 * the layouts want them in different forms.
 */
#include "finance/slip/file_values.h"

#include "finance/slip/bank_rules.h"
#include "finance/slip/bar_code.h"
#include "finance/slip/check_digits.h"
#include "finance/slip/cnab_layouts.h"

#include <cmath>

namespace slip::cnab {
namespace {

QString inscriptionKind(const QString& digits, bool twoDigits)
{
    // More than 11 digits means a company's CNPJ (14 digits), kind 2; anything shorter, an empty
    // document included, is kind 1. The two-digit form gives "02" or "01".
    const QString kind = digits.size() > 11 ? QStringLiteral("2") : QStringLiteral("1");
    return twoDigits ? u'0' + kind : kind;
}

QVariant dateIf(bool condition, const QDate& date)
{
    // An invalid date is still an entry in the map: the record gets zeros, where a missing name
    // would make writeRecord throw.
    return condition ? QVariant(date) : QVariant(QDate());
}

} // namespace

Values accountValues(const Beneficiary& b, int number, const QDateTime& when)
{
    const BankInfo& bank = bankInfo(b.bank);
    const BankFiles& files = bankFiles(b.bank);
    const QString cnpj = digitsOf(b.cnpjCpf);
    const QString agencia = zeroFilled(b.agencia, 4, QStringLiteral("A agência"));
    Values v;
    v[QStringLiteral("BANCO")] = bank.code;
    v[QStringLiteral("NOME_BANCO")] = bank.fileName;
    v[QStringLiteral("NOME_EMPRESA")] = b.nome;
    v[QStringLiteral("CNPJ")] = cnpj;
    v[QStringLiteral("TIPO_INSCRICAO")] = inscriptionKind(cnpj, true);
    v[QStringLiteral("TIPO_INSCRICAO1")] = inscriptionKind(cnpj, false);
    v[QStringLiteral("AGENCIA")] = agencia;
    v[QStringLiteral("AGENCIA_DV")] = b.agenciaDigito.trimmed();
    v[QStringLiteral("CONTA")] = digitsOf(b.conta);
    v[QStringLiteral("CONTA_DV")] = b.contaDigito.trimmed();
    v[QStringLiteral("CONVENIO")] = digitsOf(b.convenio);
    v[QStringLiteral("VARIACAO")] = digitsOf(b.modalidade);
    v[QStringLiteral("CARTEIRA")] = digitsOf(b.carteira);
    v[QStringLiteral("CODIGO_EMPRESA")] = digitsOf(b.codigoCedente);
    v[QStringLiteral("DATA")] = when.date();
    v[QStringLiteral("HORA")] = when.time().toString(QStringLiteral("HHmmss"));
    v[QStringLiteral("SEQ_REMESSA")] = QString::number(number);
    v[QStringLiteral("VERSAO_ARQUIVO")] = QString::fromLatin1(files.versaoArquivo240);
    v[QStringLiteral("VERSAO_LOTE")] = QString::fromLatin1(files.versaoLote240);
    // A default, so that the name has an entry for every bank; bankValues below may replace it, as
    // it may CONTA_240.
    v[QStringLiteral("CONVENIO_240")] = QString();
    v[QStringLiteral("CONTA_240")] = digitsOf(b.conta);
    files.bankValues(b, v);
    return v;
}

Values titleValues(const Values& account, const Beneficiary& b, Layout layout, const Title& t)
{
    const OurNumber n = ourNumber(b, t.nossoNumero, t.vencimento);
    const QString payerDocument = digitsOf(t.sacado.cnpjCpf);
    // Days from due date to protest, held to two digits: due 10/03 with protest on 15/03 gives 5,
    // and on 15/07 gives 99 instead of 127. A missing date, or a protest not after the due date,
    // gives 0, which CODIGO_PROTESTO below turns into "3".
    const int protestDays = t.dataProtesto.isValid() && t.vencimento.isValid()
        ? int(std::clamp<qint64>(t.vencimento.daysTo(t.dataProtesto), 0, 99))
        : 0;
    const bool fine = t.percentualMulta > 0;
    const bool discount = !t.valorDesconto.isZero();
    // The percentage carries two implied decimals: 2.5 is written as 250.
    const QString finePercent = QString::number(std::llround(t.percentualMulta * 100));
    // The complement goes after the street, so it is the first to be lost when a text field cuts a
    // long address.
    QString address = t.sacado.logradouro.trimmed();
    if (!t.sacado.complemento.trimmed().isEmpty())
        address += u' ' + t.sacado.complemento.trimmed();

    // Works on a copy, so nothing of one title stays behind in the account's map for the next.
    Values v = account;
    v[QStringLiteral("NOSSO_NUMERO")] = n.key();
    v[QStringLiteral("NN_DV")] = n.checkDigit;
    v[QStringLiteral("NN_COM_DV")] = n.key() + n.checkDigit;
    const BankFiles& files = bankFiles(b.bank);
    // The function pointer may be null; the name gets an entry all the same.
    v[QStringLiteral("NN_240")] = files.ourNumber240 ? files.ourNumber240(b, n) : QString();
    v[QStringLiteral("CONTROLE")] = t.sacado.nome;
    // The code depends on the layout being written, so the caller must pass the layout whose
    // records it fills; the document kind below is stored for both layouts instead.
    v[QStringLiteral("OCORRENCIA")] = occurrenceCode(layout, t.ocorrencia);
    v[QStringLiteral("DOCUMENTO")] = t.numeroDocumento;
    v[QStringLiteral("VENCIMENTO")] = t.vencimento;
    v[QStringLiteral("VALOR")] = cents(t.valor);
    v[QStringLiteral("ESPECIE")] = especieCode(Layout::Cnab400, t.especieDoc);
    v[QStringLiteral("ESPECIE_240")] = especieCode(Layout::Cnab240, t.especieDoc);
    v[QStringLiteral("ACEITE")] =
        t.aceite.trimmed().toUpper() == QStringLiteral("SIM") ? QStringLiteral("A") : QStringLiteral("N");
    v[QStringLiteral("EMISSAO")] = t.dataDocumento;
    v[QStringLiteral("INSTRUCAO1")] = QStringLiteral("00");
    v[QStringLiteral("INSTRUCAO2")] = QStringLiteral("00");
    v[QStringLiteral("MORA")] = cents(t.valorMoraJuros);
    // No interest is coded "3" with a zeroed date, while no discount and no fine are coded "0".
    v[QStringLiteral("CODIGO_MORA")] = t.valorMoraJuros.isZero() ? QStringLiteral("3") : QStringLiteral("1");
    v[QStringLiteral("DATA_MORA")] = dateIf(!t.valorMoraJuros.isZero(), t.vencimento);
    v[QStringLiteral("DESCONTO")] = cents(t.valorDesconto);
    v[QStringLiteral("CODIGO_DESCONTO")] = discount ? QStringLiteral("1") : QStringLiteral("0");
    v[QStringLiteral("DATA_DESCONTO")] = dateIf(discount, t.vencimento);
    v[QStringLiteral("TIPO_INSC_SACADO")] = inscriptionKind(payerDocument, true);
    v[QStringLiteral("TIPO_INSC_SACADO1")] = inscriptionKind(payerDocument, false);
    v[QStringLiteral("CPF_SACADO")] = payerDocument;
    v[QStringLiteral("NOME_SACADO")] = t.sacado.nome;
    v[QStringLiteral("ENDERECO")] = address;
    v[QStringLiteral("BAIRRO")] = t.sacado.bairro;
    v[QStringLiteral("CEP")] = digitsOf(t.sacado.cep);
    v[QStringLiteral("CIDADE")] = t.sacado.cidade;
    v[QStringLiteral("UF")] = t.sacado.uf;
    v[QStringLiteral("DIAS_PROTESTO")] = QString::number(protestDays);
    v[QStringLiteral("CODIGO_PROTESTO")] = protestDays > 0 ? QStringLiteral("1") : QStringLiteral("3");
    v[QStringLiteral("MULTA_FLAG")] = fine ? QStringLiteral("2") : QStringLiteral("0");
    v[QStringLiteral("MULTA_PERC")] = finePercent;
    v[QStringLiteral("CODIGO_MULTA")] = fine ? QStringLiteral("2") : QStringLiteral("0");
    v[QStringLiteral("DATA_MULTA")] = dateIf(fine, t.vencimento);
    // Runs again although the account's map already went through it, because the title's fields
    // have been added since and the bank may need to change those too.
    files.bankValues(b, v);
    return v;
}

} // namespace slip::cnab
