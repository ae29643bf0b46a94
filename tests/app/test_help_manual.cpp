// The help manual ships in the program folder and F1 and every "Ajuda" button
// open it.

#include "app_fixture.h"

#include "shell/unt_configsis.h"
#include "shell/unt_form_cloja.h"
#include "shell/unt_operador_oficial.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// The program folder of the build: ctest names it, a direct run finds it
// beside the tests' folder.
QString shippedManual()
{
    QString bin = qEnvironmentVariable("QN_BIN_DIR");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return QDir(bin).filePath(QStringLiteral("ajuda"));
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HelpManual, ShipsEveryTopicInPortugueseWithLinksThatResolve)
{
    const QDir manual(shippedManual());
    ASSERT_TRUE(QFileInfo::exists(manual.filePath(QStringLiteral("index.html"))))
        << "the build puts the manual into the program folder: " << manual.path().toStdString();

    const QStringList topics = {QStringLiteral("instalacao.html"),
                                QStringLiteral("primeiro-inicio.html"),
                                QStringLiteral("acesso-operadores.html"),
                                QStringLiteral("configuracao.html"),
                                QStringLiteral("empresa.html"),
                                QStringLiteral("pesquisa-estoque.html"),
                                QStringLiteral("impressao-exportacao.html"),
                                QStringLiteral("teclas.html")};
    const QString index = readText(manual.filePath(QStringLiteral("index.html")));
    for (const QString& topic : topics)
        EXPECT_TRUE(index.contains(QStringLiteral("href=\"%1\"").arg(topic))) << topic.toStdString();

    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#:]+)\""));
    for (const QString& page : manual.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString text = readText(manual.filePath(page));
        EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"pt-BR\">"))) << page.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">"))) << page.toStdString();
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(manual.filePath(target)))
                << page.toStdString() << " links to missing " << target.toStdString();
        }
    }
}

class HelpKeys : public AppTest<> {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        const QDir home(AppSuite::home());
        home.mkpath(QStringLiteral("ajuda"));
        const QDir shipped(shippedManual());
        for (const QString& file : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(file), home.filePath(QStringLiteral("ajuda/") + file));
        index = QFileInfo(home.filePath(QStringLiteral("ajuda/index.html"))).absoluteFilePath();
        previous = TForm1::desktopOpener();
        TForm1::desktopOpener() = [this](const QString& path) {
            opened << path;
            return true;
        };
    }
    void TearDown() override
    {
        TForm1::desktopOpener() = previous;
        AppTest::TearDown();
    }

    QString index;
    QStringList opened;
    std::function<bool(const QString&)> previous;
};

TEST_F(HelpKeys, F1AndTheAjudaButtonsOpenTheManual)
{
    ASSERT_NE(Form1, nullptr);
    Form1->show();
    QTest::keyClick(Form1, Qt::Key_F1);
    EXPECT_EQ(opened, QStringList{index}) << "F1 in the main window";

    opened.clear();
    TForm_operador operador;
    operador.show();
    operador.BitBtn4->click();
    EXPECT_EQ(opened, QStringList{index}) << "the operator register's Ajuda";

    opened.clear();
    TForm_loja loja;
    loja.show();
    loja.btn_ajuda->click();
    EXPECT_EQ(opened, QStringList{index}) << "the company window's Ajuda";

    opened.clear();
    TForm_configsis config;
    config.show();
    QTest::keyClick(&config, Qt::Key_F1);
    EXPECT_EQ(opened, QStringList{index}) << "F1 in the configuration";
    EXPECT_TRUE(responder->messages().empty());
}

} // namespace
