// One database for every OS account of the shop, and for the server's user.

#include "data/connection_params.h"
#include "data/database_creation.h"
#include "test_mod_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

// The embedded engine names the attachment after ISC_USER (else the OS
// account): setting it stands in for another account running the program.
class AccountName {
public:
    explicit AccountName(const char* name) : had_(qEnvironmentVariableIsSet("ISC_USER")), old_(qgetenv("ISC_USER"))
    {
        qputenv("ISC_USER", name);
    }
    ~AccountName()
    {
        if (had_)
            qputenv("ISC_USER", old_);
        else
            qunsetenv("ISC_USER");
    }

private:
    bool had_;
    QByteArray old_;
};

QVariant scalar(db::Connection& c, const QString& sql)
{
    db::SqlQuery q(c, sql);
    q.open();
    return q.eof() ? QVariant() : q.field(0).toVariant();
}

// Reads, writes and draws a key as the shop's windows do.
void workOn(db::Connection& c)
{
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM EMPRESA")).toInt(), 1);
    db::StoredProc key(c, QStringLiteral("SP_GEN_CLIENTES_ID"));
    key.execute();
    db::SqlQuery insert(c, QStringLiteral("INSERT INTO CLASSE (AUTCOD_CLA, NOME_CLA) VALUES (:ID, 'TESTE')"));
    insert.setInt(QStringLiteral("ID"), key.output("ID").asInt());
    EXPECT_EQ(insert.execute(), 1);
}

TEST(DatabaseUser, DatabaseMadeByOneAccountWorksForAnother)
{
    ProgramFolder folder; // no secrets file of its own
    const QString path = folder.file(QStringLiteral("DADOS/CONTROLE.FDB"));
    {
        AccountName alice("ALICE");
        data::createDatabase(path);
    }
    AccountName bob("BOB");
    db::Connection c;
    c.open(data::connectionParamsFor(path));
    EXPECT_EQ(scalar(c,
                     QStringLiteral("SELECT TRIM(RDB$OWNER_NAME) FROM RDB$RELATIONS "
                                    "WHERE RDB$RELATION_NAME = 'EMPRESA'"))
                  .toString(),
              QString::fromLatin1(db::kEmbeddedUser));
    workOn(c);
}

TEST(DatabaseUser, DatabaseBuiltElsewhereUnderAnotherNameOpens)
{
    // Made by isql under another user name, with no rights granted to anyone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copiado.fdb"));
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"), QStringLiteral("JOAO")});
    ASSERT_TRUE(isql.waitForStarted(10000));
    isql.write(QStringLiteral("CREATE DATABASE '%1' DEFAULT CHARACTER SET WIN1252;\n"
                              "CREATE TABLE NOTA (TEXTO VARCHAR(20));\n"
                              "COMMIT;\n"
                              "INSERT INTO NOTA VALUES ('de outra máquina');\n"
                              "COMMIT;\n")
                   .arg(path)
                   .toUtf8());
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30000));
    ASSERT_EQ(isql.exitCode(), 0) << isql.readAll().toStdString();

    AccountName other("MARIA");
    db::Connection c;
    c.open(data::connectionParamsFor(path));
    EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM NOTA")).toInt(), 1);
    EXPECT_EQ(db::SqlQuery(c, QStringLiteral("UPDATE NOTA SET TEXTO = 'aqui'")).execute(), 1);
}

} // namespace
