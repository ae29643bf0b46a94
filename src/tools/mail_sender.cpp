/*
 * Sends one message and reports the result to the operator in a dialog. The sender and recipient
 * are checked first, then comes an optional POP3 login, the SMTP connection and the sending; the
 * first step that fails shows its own warning and ends with false. Once the wait cursor is up, it
 * is released before a dialog opens.
 */
#include "tools/mail_sender.h"

#include "platform/mail/address.h"
#include "platform/mail/mail_client.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"

namespace tools {
namespace {

bool pareceEmail(const QString& address)
{
    return address.contains(QLatin1Char('@')) && address.contains(QLatin1Char('.'));
}

const QString kSemInternet =
    QStringLiteral("Falha na conexão - Possivelmente você não está conectado a Internet.Conecte-se antes.");
const QString kSemInternetSmtp =
    QStringLiteral("Falha na conexão - Possivelmente você não está conectado a Internet. Conecte-se antes.");
const QString kAutorizacao =
    QStringLiteral("Falha na Autorização - Possivelmente seu Login/Usuário ou Senha estão incorretos.");

} // namespace

// An empty result means the sender is accepted; otherwise it is the text to show. Line breaks are
// taken out before the checks, so an address made of nothing else counts as empty.
QString remetenteRecusado(const QString& remetente)
{
    const QString endereco = mail::stripLineBreaks(remetente).trimmed();
    if (endereco.isEmpty())
        return QStringLiteral("Envio cancelado. E-mail não fôra informado");
    if (!pareceEmail(endereco))
        return QStringLiteral("Este e-mail não parece ser um e-mail válido, confira a digitação do mesmo!");
    return {};
}

bool enviarEmail(const EnvioEmail& envio)
{
    if (const QString recusa = remetenteRecusado(envio.remetente); !recusa.isEmpty()) {
        shell::warn(recusa);
        return false;
    }
    // Cleaned in the same way as in remetenteRecusado, so the address that was checked is the one
    // that goes into the message.
    const QString remetente = mail::stripLineBreaks(envio.remetente).trimmed();
    if (!pareceEmail(envio.destinatario)) {
        shell::warn(QStringLiteral("E-mail informado é inválido, confira a digitação do mesmo!"));
        return false;
    }

    ui::WaitCursor ampulheta;
    // Some providers accept mail over SMTP only after a POP3 login from the same place. A blank
    // pop3 skips this step.
    if (!envio.pop3.trimmed().isEmpty()) {
        const mail::Outcome pop = mail::pop3Login(envio.pop3, envio.usuario, envio.senha);
        if (!pop.ok()) {
            ampulheta.release();
            if (pop.failure == mail::Failure::Unreachable)
                shell::warn(kSemInternet);
            else if (pop.failure == mail::Failure::AuthorizationDenied)
                shell::warn(kAutorizacao);
            else
                shell::warn(
                    QStringLiteral("Erro emitido: ") + pop.text.trimmed()
                    + QStringLiteral("\n\n- Confira os dados informados, eles precisam estar rigorosamente certos."));
            return false;
        }
    }

    mail::SmtpClient smtp;
    // autentica is text here, and only "1" turns authentication on, the value writeMailAccount
    // stores for it.
    const mail::Outcome conexao =
        smtp.connect({envio.smtp, envio.usuario, envio.senha, envio.autentica.trimmed() == QLatin1String("1")});
    if (!conexao.ok()) {
        ampulheta.release();
        if (conexao.failure == mail::Failure::Unreachable)
            shell::warn(kSemInternetSmtp);
        else if (conexao.failure == mail::Failure::AuthorizationDenied)
            shell::warn(kAutorizacao);
        else
            shell::warn(
                QStringLiteral("Erro emitido: ") + conexao.text.trimmed()
                + QStringLiteral("\n\n- Confira os dados informados, eles precisam estar rigorosamente certo."));
        return false;
    }

    mail::Message mensagem;
    mensagem.fromAddress = remetente;
    mensagem.fromName = envio.nomeRemetente;
    mensagem.to = mail::splitAddresses(envio.destinatario);
    mensagem.subject = envio.assunto;
    mensagem.body = envio.corpo;
    mensagem.attachmentPath = envio.anexo.trimmed();
    // The read receipt goes back to the cleaned sender address, and only for exactly "S".
    if (envio.confirmaLeitura == QLatin1String("S"))
        mensagem.receiptTo = remetente;
    mail::Outcome enviado;
    // A message that can't be composed arrives as an exception, not as an Outcome. The connection
    // is already open by then, so this branch has to disconnect by itself.
    try {
        enviado = smtp.send(mensagem);
    } catch (const mail::ComposeError& e) {
        smtp.disconnect();
        ampulheta.release();
        shell::warn(QStringLiteral("Erro emitido: ") + QString::fromStdString(e.what())
                    + QStringLiteral("\n\n- Confira os dados informados, eles precisam estar rigorosamente corretos. "
                                     "Se persisti, Click no botão FECHAR para sair dessa tela e abra-a novamente."));
        return false;
    }
    // Done before the result is looked at, so the session is not held open while a dialog waits
    // for the operator.
    smtp.disconnect();
    ampulheta.release();
    if (!enviado.ok()) {
        shell::warn(QStringLiteral("Falha. Se persisti, saia dessa tela e volte novamente para repeti esta operação"));
        return false;
    }
    shell::warn(QStringLiteral("Mensagem enviada com Sucesso!"), ui::Icon::Information);
    return true;
}

} // namespace tools
