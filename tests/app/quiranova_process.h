#pragma once
// quiranova itself as a process of a test: a program folder and per-user
// folders of its own, and the states a test waits for (never a guessed time).

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace apptest {

QString quiranovaProgram();

class QuiranovaHome {
public:
    QuiranovaHome();
    QString path() const { return dir_.filePath(QStringLiteral("programa")); }
    // DADOS/CONTROLE.FDB, a copy of the project's database; its real path.
    QString createDatabase();
    void writeConfig(const QByteArray& content);
    void writeDatabaseUser(const QString& user, const QString& password);
    QProcessEnvironment environment() const;
    // The texts of the error boxes quiranova showed (its error log), oldest first.
    QStringList errorBoxes() const;

private:
    QTemporaryDir dir_;
};

class QuiranovaProcess {
public:
    explicit QuiranovaProcess(const QuiranovaHome& home);
    ~QuiranovaProcess();
    QuiranovaProcess(const QuiranovaProcess&) = delete;
    QuiranovaProcess& operator=(const QuiranovaProcess&) = delete;

    // True once the process has the file open (it attached).
    bool waitUntilHolding(const QString& file);
    // True once an error box of this run is in the log.
    bool waitForErrorBox();
    void signal(int number);
    bool waitForEnd(int milliseconds = 15000);
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    int exitCode() const { return process_.exitCode(); }

private:
    const QuiranovaHome& home_;
    qsizetype boxesBefore_;
    QProcess process_;
};

} // namespace apptest
