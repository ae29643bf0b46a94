// Session, settings and company data without a main window.

#include "shell_fixture.h"

#include "platform/base/ini_file.h"
#include "platform/db/sql_query.h"
#include "shell/company_data.h"
#include "shell/session.h"
#include "shell/system_settings.h"

namespace {

// Checks three pieces of shared state through the accessors shell::settings(), shell::company()
// and shell::session(). Settings come from config.ini and company data from the EMPRESA table, so
// each test writes its source first and then calls load(). The session test needs neither and
// works on the fields directly.
class ProgramStateTest : public ShellWindowTest {};

TEST_F(ProgramStateTest, SettingsReadConfigIniKeyByKey)
{
    base::IniFile ini(programFile(QStringLiteral("config.ini")));
    ini.writeString(QStringLiteral("IMPRESSAO"), QStringLiteral("TIPO_PAPEL"), QStringLiteral("BOBINA"));
    ini.writeString(QStringLiteral("IMPRESSAO"), QStringLiteral("IMPRI_VIAS"), QStringLiteral("2"));
    ini.writeString(QStringLiteral("EXTRAII"), QStringLiteral("MON"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("EXTRAII"), QStringLiteral("end_entrega_sempre"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("EXTRA"), QStringLiteral("EST_ZERO"), QStringLiteral("x")); // damaged: 0
    ini.writeString(QStringLiteral("BANCO"), QStringLiteral("SERVIDOR"), QStringLiteral("LOJA1"));

    shell::SystemSettings& s = shell::settings();
    // The values are written as text before this call; load() turns them into typed fields, so "2"
    // becomes the number 2.
    s.load();
    EXPECT_EQ(s.tipo_papel, QStringLiteral("BOBINA"));
    EXPECT_EQ(s.impri_vias, 2);
    EXPECT_TRUE(s.activityLog());
    EXPECT_EQ(s.end_entrega_sempre, 1);
    EXPECT_EQ(s.est_zero, 0);
    // The path is built from the bare server name: LOJA1 gets two leading backslashes and one
    // trailing one.
    EXPECT_EQ(s.caminho_servidor, QStringLiteral("\\\\LOJA1\\"));

    // Writes one setting and reads it back through the static functions, with no second load()
    // between.
    EXPECT_TRUE(shell::SystemSettings::write(data::cfg::VD, 1));
    EXPECT_EQ(shell::SystemSettings::readInt(data::cfg::VD), 1);
    EXPECT_TRUE(shell::SystemSettings::readFlag(data::cfg::VD));
}

TEST_F(ProgramStateTest, CompanyDataLoadsFromTheDatabase)
{
    db::SqlQuery(dm->CONEX, QStringLiteral("DELETE FROM EMPRESA")).execute();
    shell::CompanyData& company = shell::company();
    company.load(*dm);
    EXPECT_FALSE(company.loaded);
    // With no row, city and state are empty and only the separator between them remains.
    EXPECT_EQ(company.cidade_uf_emp, QStringLiteral("/"));

    db::SqlQuery insert(
        dm->CONEX,
        QStringLiteral(
            "INSERT INTO EMPRESA (AUTCOD_EMP, NOME_FANT_EMP, NOME_RAZAO_EMP, CIDADE_EMP, UF_EMP, TIPO_JUR, TX_JUROS)"
            " VALUES (1, 'LOJA', 'LOJA LTDA', 'OURO PRETO', 'MG', 1, 2.5)"));
    insert.execute();
    company.load(*dm);
    EXPECT_TRUE(company.loaded);
    EXPECT_EQ(company.nome_fant_emp, QStringLiteral("LOJA"));
    EXPECT_EQ(company.cidade_uf_emp, QStringLiteral("OURO PRETO/MG"));
    EXPECT_EQ(company.tipo_jur, 1);
    EXPECT_DOUBLE_EQ(company.tx_juros, 2.5);
}

TEST_F(ProgramStateTest, AuthorizationClearsTogether)
{
    shell::Session& s = shell::session();
    s.aut_limite_desc = 10;
    s.aut_exclusao = s.aut_acesso = s.aut_vale = s.aut_alt_vend = 1;
    s.clearAuthorization();
    EXPECT_EQ(s.aut_limite_desc, 0);
    // The four flags were each set to 1, so the sum starts at 4 and a flag left uncleared would
    // show here.
    EXPECT_EQ(s.aut_exclusao + s.aut_acesso + s.aut_vale + s.aut_alt_vend, 0);
}

} // namespace
