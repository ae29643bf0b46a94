#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// A program folder of its own (QUIRANOVA_HOME) and a per-user config folder of
// its own (XDG_CONFIG_HOME), both put back when the test ends.
class ProgramFolder {
public:
    ProgramFolder()
        : oldHome_(qgetenv("QUIRANOVA_HOME")),
          oldConfig_(qgetenv("XDG_CONFIG_HOME")),
          hadHome_(qEnvironmentVariableIsSet("QUIRANOVA_HOME")),
          hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        QDir(dir_.path()).mkpath(QStringLiteral("program"));
        QDir(dir_.path()).mkpath(QStringLiteral("config"));
        qputenv("QUIRANOVA_HOME", path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/config")).toUtf8());
    }
    ~ProgramFolder()
    {
        restore("QUIRANOVA_HOME", hadHome_, oldHome_);
        restore("XDG_CONFIG_HOME", hadConfig_, oldConfig_);
    }

    QString path() const { return dir_.path() + QStringLiteral("/program"); }
    QString file(const QString& relative) const { return path() + u'/' + relative; }

    // config.ini written as given (cp1252 / ASCII text).
    void writeConfig(const QByteArray& text) const
    {
        QFile f(file(QStringLiteral("config.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }

    // An (empty) file standing in for a database where only its existence counts.
    QString touch(const QString& relative) const
    {
        const QString full = file(relative);
        QDir().mkpath(QFileInfo(full).path());
        QFile f(full);
        f.open(QIODevice::WriteOnly);
        return full;
    }

private:
    static void restore(const char* name, bool had, const QByteArray& value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    QTemporaryDir dir_;
    QByteArray oldHome_, oldConfig_;
    bool hadHome_, hadConfig_;
};
