// The help manual ships in the program folder and F1 and every "Ajuda" button
// open it.

#include "app_fixture.h"

#include "sales/unt_vendar.h"
#include "shell/help_window.h"
#include "shell/unt_configsis.h"
#include "shell/unt_form_cloja.h"
#include "shell/unt_operador_oficial.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

namespace {

// The program folder of the build: ctest names it, a direct run finds it
// beside the tests' folder.
QString shippedManual()
{
    // An unset variable and an empty one are treated alike: both fall back to the bin folder
    // beside the one holding the test program.
    QString bin = qEnvironmentVariable("QN_BIN_DIR");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return QDir(bin).filePath(QStringLiteral("ajuda"));
}

QString readText(const QString& path)
{
    // A file that can't be opened gives an empty text, so the content checks of the callers fail
    // with the page's name instead of stopping the run.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HelpManual, ShipsEveryTopicInPortugueseWithLinksThatResolve)
{
    const QDir manual(shippedManual());
    // This has to stop the test: with no folder, entryList below would be empty and the loop over
    // the pages would pass without checking anything.
    ASSERT_TRUE(QFileInfo::exists(manual.filePath(QStringLiteral("index.html"))))
        << "the build puts the manual into the program folder: " << manual.path().toStdString();

    const QStringList topics = {QStringLiteral("instalacao.html"),
                                QStringLiteral("primeiro-inicio.html"),
                                QStringLiteral("primeiros-passos.html"),
                                QStringLiteral("cadastros.html"),
                                QStringLiteral("compras.html"),
                                QStringLiteral("venda-balcao.html"),
                                QStringLiteral("ferramentas.html"),
                                QStringLiteral("acesso-operadores.html"),
                                QStringLiteral("configuracao.html"),
                                QStringLiteral("empresa.html"),
                                QStringLiteral("pesquisa-estoque.html"),
                                QStringLiteral("impressao-exportacao.html"),
                                QStringLiteral("teclas.html")};
    const QString index = readText(manual.filePath(QStringLiteral("index.html")));
    for (const QString& topic : topics)
        EXPECT_TRUE(index.contains(QStringLiteral("href=\"%1\"").arg(topic))) << topic.toStdString();

    // The closing quote must follow the name directly, so a target holding '#' or ':' is not
    // matched at all. href="teclas.html" captures teclas.html, while
    // href="venda-balcao.html#crediario" and web addresses are passed over.
    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#:]+)\""));
    for (const QString& page : manual.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString text = readText(manual.filePath(page));
        EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"pt-BR\">"))) << page.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">"))) << page.toStdString();
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            // Links are relative to the manual's folder, as its pages lie side by side there.
            EXPECT_TRUE(QFileInfo::exists(manual.filePath(target)))
                << page.toStdString() << " links to missing " << target.toStdString();
        }
    }
}

class HelpKeys : public AppTest<> {
protected:
    void SetUp() override
    {
        // The base goes first because the responder used below belongs to the fixture it prepares.
        AppTest::SetUp();
        const QDir home(AppSuite::home());
        home.mkpath(QStringLiteral("ajuda"));
        const QDir shipped(shippedManual());
        // QFile::copy never overwrites. TearDown removes the folder, so each test gets a fresh
        // copy even after one that deleted the manual itself.
        for (const QString& file : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(file), home.filePath(QStringLiteral("ajuda/") + file));
        // The help window is modal: it reports the page it shows and closes.
        responder->onEveryModal([this](QDialog* shown) {
            // Other dialogs are left out of the list, so a test can compare opened with exactly
            // the help pages it expects.
            if (auto* help = qobject_cast<shell::HelpWindow*>(shown))
                opened << help->currentPage();
        });
    }
    void TearDown() override
    {
        // A test may already have removed the folder; removing it again does no harm.
        QDir(QDir(AppSuite::home()).filePath(QStringLiteral("ajuda"))).removeRecursively();
        AppTest::TearDown();
    }
    static void activate(QWidget* window)
    {
        // Window shortcuts such as F1 reach only an active window, so the keys must wait for the
        // activation. The ASSERT is in a helper: when it fails it marks the test as failed but
        // returns only from here, and the caller goes on.
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QStringList opened;
};

TEST_F(HelpKeys, F1AndTheAjudaButtonsOpenTheManualOnTheAskingWindowsPage)
{
    ASSERT_NE(Form1, nullptr);
    activate(Form1);
    QTest::keyClick(Form1, Qt::Key_F1);
    EXPECT_EQ(opened, QStringList{QStringLiteral("index.html")}) << "F1 in the main window";

    // Cleared before each window, so that the comparison with a one-page list also catches a page
    // opened twice or left from the step before.
    opened.clear();
    TForm_vendaR counter;
    activate(&counter);
    QTest::keyClick(&counter, Qt::Key_F1);
    EXPECT_EQ(opened, QStringList{QStringLiteral("venda-balcao.html")}) << "F1 in the counter sale";
    counter.close();

    opened.clear();
    TForm_operador operador;
    activate(&operador);
    operador.BitBtn4->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("acesso-operadores.html")}) << "the operator register's Ajuda";

    opened.clear();
    TForm_loja loja;
    activate(&loja);
    loja.btn_ajuda->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("empresa.html")}) << "the company window's Ajuda";

    opened.clear();
    TForm_configsis config;
    activate(&config);
    QTest::keyClick(&config, Qt::Key_F1);
    EXPECT_EQ(opened, QStringList{QStringLiteral("configuracao.html")}) << "F1 in the configuration";
    // No message may have come up so far, which ties the one checked below to the missing manual.
    EXPECT_TRUE(responder->messages().empty());

    // Without the manual the operator is told which file is missing.
    QDir(QDir(AppSuite::home()).filePath(QStringLiteral("ajuda"))).removeRecursively();
    opened.clear();
    activate(Form1);
    QTest::keyClick(Form1, Qt::Key_F1);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_FALSE(responder->messages().empty());
    EXPECT_TRUE(responder->lastMessage().text.startsWith(
        QStringLiteral("O manual de ajuda não foi encontrado: falta o arquivo ")))
        << responder->lastMessage().text.toStdString();
    EXPECT_TRUE(responder->lastMessage().text.contains(QStringLiteral("index.html")));
}

TEST_F(HelpKeys, TheHelpWindowFollowsLinksAndSearchesTheWholeManual)
{
    // This window is shown without a modal loop, so the test can drive it step by step; the
    // responder plays no part.
    shell::HelpWindow help(QDir(AppSuite::home()).filePath(QStringLiteral("ajuda")));
    help.show();
    ASSERT_TRUE(help.openPage(QStringLiteral("index.html")));
    EXPECT_EQ(help.windowTitle(), QStringLiteral("QUIRANOVA - Manual de Ajuda"));
    EXPECT_EQ(help.focusWidget(), help.ED_PESQUISA) << "typing goes to the search";
    // A page that doesn't exist is refused through the return value rather than by an exception.
    EXPECT_FALSE(help.openPage(QStringLiteral("nao-existe.html")));

    // The manual's own links, back and forward.
    emit help.browser->anchorClicked(QUrl(QStringLiteral("primeiros-passos.html")));
    EXPECT_EQ(help.currentPage(), QStringLiteral("primeiros-passos.html"));
    EXPECT_EQ(help.windowTitle(), QStringLiteral("QUIRANOVA - Manual de Ajuda - Primeiros passos"));
    EXPECT_TRUE(help.browser->toPlainText().contains(QStringLiteral("Antes do primeiro produto")));
    emit help.browser->anchorClicked(QUrl(QStringLiteral("venda-balcao.html#crediario")));
    EXPECT_EQ(help.currentPage(), QStringLiteral("venda-balcao.html#crediario"));
    // The path so far is index, primeiros-passos, venda-balcao#crediario, so one step back must
    // give primeiros-passos and not the index.
    help.BTN_VOLTAR->click();
    EXPECT_EQ(help.currentPage(), QStringLiteral("primeiros-passos.html"));
    help.BTN_SUMARIO->click();
    EXPECT_EQ(help.currentPage(), QStringLiteral("index.html"));

    // The search takes words in any case, with or without accents.
    activate(&help);
    // The return key is sent to the search field itself, so this goes through the key handling;
    // the later search calls search() directly.
    help.ED_PESQUISA->setFocus();
    help.ED_PESQUISA->setText(QStringLiteral("CREDIARIO"));
    QTest::keyClick(help.ED_PESQUISA, Qt::Key_Return);
    QStringList pages;
    // Each hit carries its page's file name in the item's user data, apart from the text shown to
    // the reader.
    for (int i = 0; i < help.LISTA_RESULTADOS->count(); ++i)
        pages << help.LISTA_RESULTADOS->item(i)->data(Qt::UserRole).toString();
    EXPECT_TRUE(pages.contains(QStringLiteral("venda-balcao.html"))) << pages.join(u' ').toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("primeiros-passos.html"))) << pages.join(u' ').toStdString();
    // value(0) gives an empty string when there are no hits, so a failed search fails the check
    // instead of reading past the end.
    EXPECT_EQ(help.currentPage(), pages.value(0)) << "the first hit is shown";
    help.ED_PESQUISA->setText(QStringLiteral("xyzzy inexistente"));
    help.search();
    // The list still held the hits of the search before, so a count of 0 also proves that old
    // results are cleared.
    EXPECT_EQ(help.LISTA_RESULTADOS->count(), 0);
    EXPECT_EQ(help.LBL_RESULTADOS->text(), QStringLiteral("Nada encontrado para \"xyzzy inexistente\"."));
}

} // namespace
