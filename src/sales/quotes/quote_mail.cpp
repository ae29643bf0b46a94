/*
 * Sends a quote by e-mail as an HTML attachment. sendQuote checks the account, then the address,
 * then the quote's type, and returns a distinct outcome or a refusal before any file is made. Only
 * then does it write the page to a temporary folder and hand the path to the mail sender. Failing
 * to create the folder or the file throws instead of returning an outcome, so callers must handle
 * both.
 */
#include "sales/quotes/quote_mail.h"

#include "platform/base/safe_write.h"
#include "platform/db/client_dataset.h"
#include "sales/quotes/quote_html.h"
#include "shell/program_message.h"
#include "tools/mail_account.h"
#include "tools/mail_sender.h"

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

namespace sales::quotes {

// A blank address counts as valid, so sendQuote tests for that separately. Control characters are
// searched in the untrimmed text: a trailing line break is refused although trimming would remove
// it.
bool addressValid(const QString& address)
{
    const QString a = address.trimmed();
    if (a.isEmpty())
        return true;
    for (const QChar c : address)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return a.contains(QLatin1Char('@')) && a.contains(QLatin1Char('.'));
}

QString mailSubject(const QString& empresa)
{
    return QStringLiteral("Orçamento da ") + empresa;
}

MailOutcome sendQuote(db::ClientDataSet& contas, const QuoteDocument& d, bool confirmaLeitura)
{
    // A dataset already open is refreshed, so an account changed since then is seen.
    if (contas.isActive())
        contas.refresh();
    else
        contas.open();
    if (!tools::hasMailAccount(contas)) {
        shell::warn(QStringLiteral("Não existe CONTA DE E-MAIL CONFIGURADA... Favor vá ao menu CONFIGURAÇÃO e crie "
                                   "uma conta!"));
        return MailOutcome::NoAccount;
    }
    const QString para = d.quote.head.email.trimmed();
    if (para.isEmpty()) {
        shell::warn(QStringLiteral("Você precisa informar um E-MAIL!"));
        return MailOutcome::NoAddress;
    }
    if (!addressValid(para)) {
        shell::warn(QStringLiteral("Esse e-mail está inválido!"));
        return MailOutcome::Refused;
    }
    const QString html = quoteHtml(d);
    if (html.isEmpty())
        return MailOutcome::NoType;

    tools::MailAccount conta = tools::readMailAccount(contas);
    if (conta.senhaNaoAberta && !tools::pedirSenhaNaoAberta(conta))
        return MailOutcome::Refused;

    // A folder of this sending only: no other user reads or replaces the file.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw std::runtime_error("Falha ao criar a pasta temporária do orçamento.");
    // The folder is deleted with its object when this function returns, so the file must stay
    // unused after enviarEmail.
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("orcamento.htm"));
    QString erro;
    if (!base::writeFileSafely(arquivo, latin1WithEntities(html), &erro))
        throw std::runtime_error(erro.toStdString());

    tools::EnvioEmail envio;
    envio.remetente = conta.email;
    envio.pop3 = conta.pop3;
    envio.smtp = conta.smtp;
    envio.usuario = conta.usuario;
    envio.senha = conta.senha;
    envio.autentica = conta.autentica ? QStringLiteral("1") : QStringLiteral("0");
    envio.anexo = arquivo;
    envio.destinatario = para;
    envio.nomeRemetente = d.empresa;
    envio.assunto = mailSubject(d.empresa);
    envio.corpo = QStringLiteral("Segue em anexo Orçamento solicitado conforme contato");
    envio.confirmaLeitura = confirmaLeitura ? QStringLiteral("S") : QStringLiteral("N");
    return tools::enviarEmail(envio) ? MailOutcome::Sent : MailOutcome::Refused;
}

} // namespace sales::quotes
