/*
 * Gives each test its own temporary folder, with helpers that build paths in it and read or write
 * raw bytes. When the constructor gets a variable name, SetUp saves that variable and points it at
 * the folder, and TearDown puts it back. A derived fixture that overrides SetUp has to call this
 * one before it relies on the variable.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fresh folder per test, with one environment variable pointed at it for the
// test's duration (XDG_CONFIG_HOME, QUIRANOVA_HOME).
class TempFolderTest : public ::testing::Test {
protected:
    explicit TempFolderTest(const char* variable = nullptr) : m_variable(variable) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        if (m_variable) {
            m_previous = qgetenv(m_variable);
            // qgetenv returns an empty array both for an unset and for an empty variable, so this
            // flag decides between restoring and removing it.
            m_hadPrevious = qEnvironmentVariableIsSet(m_variable);
            qputenv(m_variable, QFile::encodeName(m_dir.path()));
        }
    }
    void TearDown() override
    {
        if (!m_variable)
            return;
        if (m_hadPrevious)
            qputenv(m_variable, m_previous);
        else
            qunsetenv(m_variable);
    }

    QString folder() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // A failed ASSERT returns from this helper only; the calling test carries on.
    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray readBytes(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty, so it compares equal to an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    // Held as a bare pointer, so the string must outlive the fixture, as a literal does.
    const char* m_variable;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
