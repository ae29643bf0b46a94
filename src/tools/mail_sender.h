#pragma once
// Sends one e-mail with an optional attachment through the given account
// data, telling the operator how it went in a message box. Used by the
// account window's test and by anything that mails one document (quotes).

#include <QString>

namespace tools {

struct EnvioEmail {
    QString remetente; // sender address; gets the read receipt
    QString pop3; // when filled, a POP3 login comes first
    QString smtp;
    QString usuario;
    QString senha;
    QString autentica; // "1": SMTP login; anything else: none
    QString anexo; // full path; empty: none
    QString destinatario; // one address or a list
    QString nomeRemetente;
    QString assunto;
    QString corpo;
    QString confirmaLeitura; // "S": ask for a read receipt
};

// True when the message went.
bool enviarEmail(const EnvioEmail& envio);

// Why a sender address cannot send (empty, or not like an address); empty
// when it can.
QString remetenteRecusado(const QString& remetente);

} // namespace tools
