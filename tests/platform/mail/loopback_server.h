/*
 * Runs a mail server script as a child process and gives tests its addresses and what it received.
 * The constructor blocks until the script has printed both ports or ended; it reports no error
 * itself, so a test checks started() first. Messages, envelopes and the POP3 log are exchanged as
 * files in a temporary directory that lives as long as the object.
 */
#pragma once
// The loopback SMTP/POP3 server of the mail tests (a Python script beside this
// file), started for one test and stopped with it.

#include "platform/base/process.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#ifndef QN_MAIL_TEST_DIR
#error "QN_MAIL_TEST_DIR must name tests/platform/mail"
#endif

namespace qn::test {

class LoopbackMailServer {
public:
    explicit LoopbackMailServer(const QStringList& extraArgs = {})
    {
        const QString here = base::fromExecutableFolder(QStringLiteral(QN_MAIL_TEST_DIR));
        process_.setProgram(QStringLiteral("python3"));
        process_.setArguments(QStringList{here + QStringLiteral("/loopback_mail_server.py"), QStringLiteral("--dir"),
                                          dir_.path(), QStringLiteral("--cert"), caFile(), QStringLiteral("--key"),
                                          here + QStringLiteral("/fixtures/loopback.key")}
                              + extraArgs);
        process_.start();
        // Python with its TLS module starts slowly on a loaded machine: wait for the
        // ports it prints, or for the script to end, however long that takes.
        if (!process_.waitForStarted(-1))
            return;
        while (smtpPort_ == 0 || pop3Port_ == 0) {
            // Lines already buffered are used before waiting. Waiting first could block for good,
            // as the script may have nothing more to print. A failed wait leaves a port at 0.
            if (!process_.canReadLine() && !process_.waitForReadyRead(-1))
                return;
            while (process_.canReadLine()) {
                // A line such as "SMTP 40001" splits into two parts and sets that port; lines of
                // another shape are ignored.
                const QList<QByteArray> parts = process_.readLine().trimmed().split(' ');
                if (parts.size() == 2 && parts[0] == "SMTP")
                    smtpPort_ = parts[1].toInt();
                if (parts.size() == 2 && parts[0] == "POP3")
                    pop3Port_ = parts[1].toInt();
            }
        }
    }
    ~LoopbackMailServer()
    {
        // Closes the script's input and allows it five seconds to end before killing it. The
        // second wait collects the killed process before the QProcess is destroyed.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    bool started() const { return smtpPort_ > 0 && pop3Port_ > 0; }
    QString smtp() const { return QStringLiteral("127.0.0.1:%1").arg(smtpPort_); }
    QString pop3() const { return QStringLiteral("127.0.0.1:%1").arg(pop3Port_); }
    static QString caFile()
    {
        return base::fromExecutableFolder(QStringLiteral(QN_MAIL_TEST_DIR "/fixtures/loopback.crt"));
    }

    // A port nobody listens on.
    static QString deadServer()
    {
        // Listening without a port number lets the system pick a free one, and closing the probe
        // leaves that port without a listener.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("127.0.0.1:%1").arg(port);
    }

    int messageCount() const
    {
        return int(QDir(dir_.path()).entryList({QStringLiteral("msg-*.eml")}, QDir::Files).size());
    }
    QByteArray message(int n) const { return read(QStringLiteral("msg-%1.eml").arg(n)); }
    // A file that is missing gives empty bytes and so an empty object, whose fields read as false
    // or empty text.
    QJsonObject envelope(int n) const
    {
        return QJsonDocument::fromJson(read(QStringLiteral("msg-%1.json").arg(n))).object();
    }
    QByteArray pop3Log() const { return read(QStringLiteral("pop3.log")); }

private:
    QByteArray read(const QString& name) const
    {
        QFile file(dir_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before the process, so it is destroyed after it: the directory is still there while
    // the script shuts down.
    QTemporaryDir dir_;
    QProcess process_;
    int smtpPort_ = 0;
    int pop3Port_ = 0;
};

} // namespace qn::test
