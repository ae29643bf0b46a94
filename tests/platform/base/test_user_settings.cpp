/*
 * Exercises the per-user settings store and the secrets file inside a temporary folder, so paths
 * are expected under the one file() resolves against. Settings are written through one object and
 * read back through another, which shows they went through the file. Secrets are checked for their
 * values, for the permission bits on disk, and for the order in which file and environment answer
 * for the database credentials.
 */
#include "platform/base/ini_file.h"
#include "platform/base/secrets.h"
#include "platform/base/user_settings.h"
#include "temp_env.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

class UserSettingsTest : public TempFolderTest {
protected:
    UserSettingsTest() : TempFolderTest("XDG_CONFIG_HOME") {}
};

TEST_F(UserSettingsTest, ValuesPersistInThePerUserStore)
{
    {
        base::UserSettings key("SOFTWARE\\Control Panel\\QNOVA_F");
        EXPECT_FALSE(key.keyExists());
        EXPECT_FALSE(key.valueExists("CHQ_PROMO"));
        ASSERT_TRUE(key.createKey());
        EXPECT_TRUE(key.keyExists());
        ASSERT_TRUE(key.writeString(QStringLiteral("VERSÃO"), "2.2.0"));
        ASSERT_TRUE(key.writeInteger("SERVIDOR", 1));
        ASSERT_TRUE(key.writeBool("FLAG", true));
    }
    // The writing object is gone by now, and this one spells the key in lower case with a trailing
    // back-slash; it must still reach the same values.
    const base::UserSettings again("software\\control panel\\qnova_f\\");
    EXPECT_EQ(again.readString(QStringLiteral("versão")), "2.2.0");
    EXPECT_EQ(again.readInteger("servidor"), 1);
    EXPECT_TRUE(again.readBool("FLAG"));
    EXPECT_EQ(again.readInteger("NADA", 7), 7);

    const QString store = file("quiranova/registry.ini");
    EXPECT_EQ(base::UserSettings::storePath(), store);
    // Exactly one section, spelt as it was created: reading through the lower-case name must not
    // add a second.
    EXPECT_EQ(base::IniFile(store).readSections(), QStringList{"SOFTWARE\\Control Panel\\QNOVA_F"});

    // The calculator keeps its own store; a leading back-slash names the same key.
    base::UserSettings calculator("\\Control Panel\\NMR6", "numerilo");
    ASSERT_TRUE(calculator.writeString("CASAS", "2"));
    EXPECT_EQ(base::UserSettings("Control Panel\\NMR6", "numerilo").readString("casas"), "2");
    EXPECT_TRUE(QFileInfo::exists(file("numerilo/registry.ini")));
    // The same key without the second argument goes to the default store, where CASAS was not
    // written.
    EXPECT_FALSE(base::UserSettings("Control Panel\\NMR6").valueExists("CASAS"));

    ASSERT_TRUE(calculator.deleteValue("CASAS"));
    EXPECT_FALSE(calculator.valueExists("CASAS"));
}

mode_t modeOf(const QString& path)
{
    // Zero-initialised, so a failed stat yields mode 0 and cannot pass for 0600 or 0700.
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

TEST_F(UserSettingsTest, SecretsFileIsOwnerOnly)
{
    base::Secrets secrets;
    EXPECT_EQ(secrets.path(), file("quiranova/secrets.ini"));
    ASSERT_TRUE(secrets.setValue("SMTP_KEY", "s3gr3d0"));
    EXPECT_EQ(modeOf(secrets.path()), mode_t(0600));
    EXPECT_EQ(modeOf(file("quiranova")), mode_t(0700));
    EXPECT_EQ(base::Secrets().value("SMTP_KEY"), "s3gr3d0");
    ASSERT_TRUE(secrets.setValue("SMTP_KEY", "outro"));
    // Checked again because rewriting an existing file must not widen its mode.
    EXPECT_EQ(modeOf(secrets.path()), mode_t(0600));
    EXPECT_EQ(secrets.value("SMTP_KEY"), "outro");
    ASSERT_TRUE(secrets.remove("SMTP_KEY"));
    EXPECT_FALSE(secrets.contains("SMTP_KEY"));

    // A file left readable by others is narrowed before a secret goes in.
    base::Secrets other("outro");
    QDir().mkpath(QFileInfo(other.path()).path());
    writeBytes(other.path(), "[SECRETS]\r\n");
    ::chmod(QFile::encodeName(other.path()).constData(), 0644);
    ASSERT_TRUE(other.setValue(base::Secrets::DatabasePassword, "x"));
    EXPECT_EQ(modeOf(other.path()), mode_t(0600));
}

TEST_F(UserSettingsTest, DatabaseCredentialsFallBackToTheEnvironment)
{
    qputenv("ISC_USER", "SYSDBA");
    qputenv("ISC_PASSWORD", "da-env");
    base::Secrets secrets;
    EXPECT_EQ(secrets.databaseUser(), "SYSDBA");
    EXPECT_EQ(secrets.databasePassword(), "da-env");
    ASSERT_TRUE(secrets.setValue(base::Secrets::DatabasePassword, "do-arquivo"));
    // A stored password wins over the environment, which still holds da-env here.
    EXPECT_EQ(secrets.databasePassword(), "do-arquivo");
    // Only the database keys come from the environment.
    qputenv("SMTP_KEY", "nao");
    EXPECT_EQ(secrets.value("SMTP_KEY", "padrao"), "padrao");
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    qunsetenv("SMTP_KEY");
    EXPECT_EQ(secrets.databaseUser(), "");
}

} // namespace
