/*
 * Gives each window test a clean world: SetUp resets the process-wide session, settings and
 * company data before it opens a data module on a fresh database, and TearDown takes it apart in
 * reverse. The helpers then work through that module's one connection, so they need SetUp to have
 * succeeded. Operators are usually inserted with addOperator and put to work with workAs, whose
 * effect on the activity log depends on setActivityLog having been called first.
 */
#include "support/window/window_fixture.h"

#include "platform/base/cp1252.h"
#include "platform/base/ini_file.h"
#include "platform/db/sql_query.h"
#include "shell/company_data.h"
#include "shell/operator_password.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>

namespace qn::test {

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Only ASCII letters and digits get a real key code: 'a' sends 65 (Key_A) with the text
        // "a", while 'é' sends Key_unknown and is carried by the text alone.
        const int key = c.isLetterOrNumber() && c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void WindowTest::SetUp()
{
    // A failure here leaves SetUp at once and skips the test body, but TearDown still runs; its
    // resets accept the null pointers.
    ASSERT_TRUE(folder.isValid());
    qputenv("QUIRANOVA_HOME", folder.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toUtf8());
    // Operators are hashed anew in each test, so the lowest cost keeps the runs short.
    shell::setHashCost(shell::HashCost::Minimal);
    shell::session() = {};
    shell::settings() = {};
    shell::company() = {};
    database = projectDatabase();
    dm = std::make_unique<TDM>();
    // The global DM only borrows the module; dm owns it.
    DM = dm.get();
    dm->CONEX.open(database->params());
    responder = std::make_unique<ui::test::Responder>();
}

void WindowTest::TearDown()
{
    // The module goes before the database, because destroying the database deletes the folder that
    // holds the file the module is connected to. DM is cleared so that it does not dangle until
    // the next SetUp.
    responder.reset();
    dm.reset();
    DM = nullptr;
    database.reset();
}

int WindowTest::addOperator(const QString& usuario, const QString& senha, int nivel, double limiteDesc, int permVale)
{
    // One value fills every column bound to :R: level 1 grants them all, any other level none.
    // PERM_VALE is set apart from them by permVale.
    const int right = nivel == 1 ? 1 : 0;
    db::SqlQuery insert(
        dm->CONEX,
        QStringLiteral(
            "INSERT INTO OPERADOR (USUARIO, SENHA, NIVEL, LIMITE_DESC, ALT_SLD_ESTOQ, ALT_RECEBER, ALT_PAGAR,"
            " MOVG_PG, MOVG_RC, AC_CADPROD, AC_CAIXA, PASS_LIMETE_DESC, PERM_ALT_VEND, PERM_EXC_TROCAR,"
            " PERM_MOVCAIXAOUTRO, PERM_ACS_CARTCQ, PAGTO_FUNC, PERM_VALE)"
            " VALUES (:USUARIO, :SENHA, :NIVEL, :LIMITE, :R, :R, :R, :R, :R, :R, :R, :R, :R, :R, :R, :R, :R, :VALE)"
            " RETURNING CODIGO"));
    insert.setString(QStringLiteral("USUARIO"), usuario);
    insert.setString(QStringLiteral("SENHA"), shell::hashPassword(senha));
    insert.setInt(QStringLiteral("NIVEL"), nivel);
    insert.setDouble(QStringLiteral("LIMITE"), limiteDesc);
    insert.setInt(QStringLiteral("R"), right);
    insert.setInt(QStringLiteral("VALE"), permVale);
    insert.execute();
    // The key comes from the RETURNING clause of the insert, so no second query is needed.
    return insert.field(QStringLiteral("CODIGO")).asInt();
}

void WindowTest::workAs(int codigo, const QString& usuario, int nivel)
{
    shell::Session& session = shell::session();
    session.cod_oper = codigo;
    session.nome_oper = usuario;
    session.nivel_oper = nivel;
    // With logging off the module is not told of the operator, so a test that wants log lines
    // calls setActivityLog(true) before workAs.
    if (shell::settings().monitora == 1)
        dm->setActivityLogOperator(codigo);
}

void WindowTest::setActivityLog(bool on)
{
    // Both places are written because changing the file does not alter settings already held in
    // memory.
    base::IniFile(programFile(QStringLiteral("config.ini")))
        .writeString(QStringLiteral("EXTRAII"), QStringLiteral("MON"), on ? QStringLiteral("1") : QStringLiteral("0"));
    shell::settings().monitora = on ? 1 : 0;
}

QString WindowTest::activityLog(int codigo)
{
    db::SqlQuery q(dm->CONEX,
                   QStringLiteral("SELECT RASTREIO_MON FROM MONIT WHERE CODUSU_MON = :C ORDER BY AUTOCOD_MON"));
    q.setInt(QStringLiteral("C"), codigo);
    q.open();
    QString text;
    // The column is read as raw bytes and decoded from code page 1252. Rows are joined with
    // nothing between them, so a searched text can match across two rows.
    for (; !q.eof(); q.next())
        text += base::fromCp1252(q.field(QStringLiteral("RASTREIO_MON")).asBytes());
    return text;
}

int WindowTest::rowCount(const char* table)
{
    // A table name cannot be a bound parameter, so it is joined into the statement.
    db::SqlQuery q(dm->CONEX, QStringLiteral("SELECT COUNT(*) AS N FROM ") + QString::fromLatin1(table));
    q.open();
    return q.field(QStringLiteral("N")).asInt();
}

QString WindowTest::programFile(const QString& name) const
{
    return QDir(folder.path()).filePath(name);
}

void WindowTest::exec(const QString& sql)
{
    db::SqlQuery q(dm->CONEX, sql);
    q.execute();
}

double WindowTest::scalar(const QString& sql)
{
    db::SqlQuery q(dm->CONEX, sql);
    q.open();
    // A stored -1 looks the same as no row or a null, so a query that can yield -1 needs another
    // check.
    return q.eof() || q.field(0).isNull() ? -1 : q.field(0).asDouble();
}

QString WindowTest::text(const QString& sql)
{
    db::SqlQuery q(dm->CONEX, sql);
    q.open();
    // A stored empty text cannot be told from a missing row here; rowCount or scalar with a COUNT
    // can tell them apart.
    return q.eof() ? QString() : q.field(0).asString();
}

} // namespace qn::test
