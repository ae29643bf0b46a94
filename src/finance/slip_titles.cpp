/*
 * Turns the current record of a list into a SlipRow and, with the account's data and the settings
 * of the run, into a slip::Title. slipRowOf reads the record, runSettingsOf gives the account's
 * own terms in the form titleOf takes, and titleOf joins them, calling parcelaNumber for the
 * instalment number. Nothing here changes the list or keeps state between calls.
 */
#include "finance/slip_titles.h"

#include "platform/base/money.h"
#include "platform/db/client_dataset.h"

namespace finance::slips {

SlipRow slipRowOf(const db::ClientDataSet& list)
{
    const auto field = [&list](const char* name) { return list.fieldByName(QString::fromLatin1(name)); };
    const auto text = [&field](const char* name) { return field(name)->asString().trimmed(); };
    SlipRow r;
    r.lanc = field("LANC_REC")->asInteger();
    r.cliente = field("CODCLI_REC")->asInteger();
    r.nomeCliente = text("NOME_CLI");
    r.endereco = text("END_CLI");
    r.bairro = text("BAIRRO_CLI");
    r.complemento = text("COMPL_CLI");
    r.cidade = text("CIDADE_CLI");
    r.estado = text("ESTADO_CLI");
    r.cep = text("CEP_CLI");
    r.cpfCnpj = text("CPFCNPJ_CLI");
    r.email = text("E_MAIL_CLI");
    r.valor = field("VLR_REC")->asFloat();
    r.recebido = field("TOTAL_REC")->asFloat();
    r.vencimento = field("VENC_REC")->asDate();
    r.parcela = text("N_PARC");
    r.pedido = field("CODPED_REC")->isNull() ? QString() : text("CODPED_REC");
    r.nossoNumero = text("NS_NUMCONTRL_REC");
    r.marcado = field("ITEM")->asInteger() == 1;
    return r;
}

RunSettings runSettingsOf(const SlipAccount& a)
{
    return {a.diasProtesto, a.multa, a.juros, a.desconto, a.mensagem};
}

int parcelaNumber(const QString& nParc)
{
    const QString text = nParc.trimmed();
    if (text.isEmpty())
        return 0;
    // "12B" has no digit in third place, so only "12" is kept. A text without a number, such as
    // "A", is kept as it is and toInt makes it 0.
    const bool whole = text.size() <= 2 ? text.back().isDigit() : text.at(2).isDigit();
    const QString digits = whole ? text : text.left(text.size() <= 2 ? 1 : 2);
    return digits.toInt();
}

slip::Title titleOf(const SlipRow& row, const SlipAccount& account, const RunSettings& run, slip::Occurrence occurrence,
                    const QDate& today)
{
    slip::Title t;
    t.vencimento = row.vencimento;
    t.localPagamento = account.localPagto;
    t.dataDocumento = today;
    t.dataProcessamento = today;
    t.numeroDocumento = row.pedido + u'/' + row.parcela;
    t.especieDoc = account.especie;
    t.aceite = account.aceite;
    t.nossoNumero = row.nossoNumero;
    t.carteira = account.carteira;
    t.especieMoeda = account.moeda;
    // Zero days or a missing due date leaves dataProtesto unset. A due date of 25 March with 10
    // days gives 4 April.
    if (run.diasProtesto > 0 && row.vencimento.isValid())
        t.dataProtesto = row.vencimento.addDays(run.diasProtesto);
    t.valor = base::Currency::fromDouble(row.valor);
    t.sacado.nome = QString::number(row.cliente) + u'-' + row.nomeCliente;
    t.sacado.cnpjCpf = row.cpfCnpj;
    t.sacado.email = row.email;
    t.sacado.logradouro = row.endereco;
    t.sacado.bairro = row.bairro;
    t.sacado.complemento = row.complemento;
    t.sacado.cidade = row.cidade;
    t.sacado.uf = row.estado;
    t.sacado.cep = row.cep;
    t.parcela = parcelaNumber(row.parcela);
    // Each typed line becomes one entry, blank lines included.
    t.mensagem = run.mensagem.split(u'\n');
    t.ocorrencia = occurrence;
    t.percentualMulta = run.multa;
    // The monthly percentage becomes an amount per day: 300.00 at 2% a month is 6.00, and over 30
    // days 0.20. The discount below is worked out the same way.
    t.valorMoraJuros = base::Currency::fromDouble(base::roundTo(row.valor * run.juros / 30 / 100, -2));
    t.valorDesconto = base::Currency::fromDouble(base::roundTo(row.valor * run.desconto / 30 / 100, -2));
    return t;
}

} // namespace finance::slips
