/*
 * Shows the manual's HTML files in a browser widget and searches their text. Pages reach the
 * browser through openPage, for buttons, hits and the first page, or through followLink, for links
 * clicked in the text; both check that the file exists before changing the source. Each change of
 * source then refreshes the caption and marks the searched word. The words of the last search stay
 * in searched_, which links the search to that marking, and showManual runs the whole window
 * modally for whoever asked.
 */
#include "shell/help_window.h"

#include "platform/base/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_preview.h"
#include "shell/help_pages.h"
#include "shell/program_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

namespace {

const QString kFirstSteps = QStringLiteral("primeiros-passos.html");

// Lower case without accents: "Crediário" and "CREDIARIO" are one word.
QString folded(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Decomposition splits "á" into "a" and a combining mark; dropping the mark leaves the bare
    // letter.
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    return out;
}

// Starts up to 40 characters before the hit: at = 100 gives from = 60 and takes 120 characters
// from there, at = 10 starts at 0 with no leading dots. The trailing dots are added even when the
// text ends there.
QString excerptAround(const QString& text, qsizetype at)
{
    const qsizetype from = std::max<qsizetype>(0, at - 40);
    QString piece = text.mid(from, 120).simplified();
    if (from > 0)
        piece.prepend(QStringLiteral("..."));
    return piece + QStringLiteral("...");
}

} // namespace

std::vector<ManualHit> searchManual(const QString& folder, const QString& query)
{
    std::vector<ManualHit> hits;
    // The query is folded like the pages, so both sides compare alike. A query of blanks leaves no
    // words and returns no hits; without that exit all_of would accept every page.
    const QStringList words = folded(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return hits;
    const QDir dir(folder);
    for (const QString& page : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(page));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QTextDocument document;
        // Parsed as HTML so that words match the visible text and not the tags.
        document.setHtml(QString::fromUtf8(file.readAll()));
        const QString text = document.toPlainText();
        const QString plain = folded(text);
        // Words match as substrings and in any order: "venda" is also found inside "prevenda".
        if (!std::all_of(words.cbegin(), words.cend(), [&](const QString& w) { return plain.contains(w); }))
            continue;
        // Folding keeps one character per letter: positions match the text.
        hits.push_back({page, document.metaInformation(QTextDocument::DocumentTitle),
                        excerptAround(text, plain.indexOf(words.front()))});
    }
    // When just one of the two is the contents page, it goes first; otherwise titles decide. Pages
    // with equal titles keep the file-name order of the listing.
    std::stable_sort(hits.begin(), hits.end(), [](const ManualHit& a, const ManualHit& b) {
        if ((a.page == kManualContents) != (b.page == kManualContents))
            return a.page == kManualContents;
        return a.title < b.title;
    });
    return hits;
}

HelpWindow::HelpWindow(const QString& folder, QWidget* parent) : ui::Form(parent), folder_(folder)
{
    setObjectName(QStringLiteral("Form_ajuda"));
    setCaption(QStringLiteral("QUIRANOVA - Manual de Ajuda"));
    setCentredOnMainWindow(true);

    BTN_SUMARIO = new QPushButton(QStringLiteral("&Sumário"), this);
    BTN_PRIMEIROS_PASSOS = new QPushButton(QStringLiteral("&Primeiros passos"), this);
    BTN_VOLTAR = new QPushButton(QStringLiteral("< &Voltar"), this);
    BTN_AVANCAR = new QPushButton(QStringLiteral("&Avançar >"), this);
    ED_PESQUISA = new QLineEdit(this);
    ED_PESQUISA->setPlaceholderText(QStringLiteral("Digite as palavras a procurar no manual"));
    BTN_PESQUISAR = new QPushButton(QStringLiteral("P&rocurar"), this);
    BTN_FECHAR = new QPushButton(QStringLiteral("&Fechar (Esc)"), this);
    // In a dialog an auto-default button would be pressed by Enter; Enter in the search line has
    // to start the search only.
    for (QPushButton* b : {BTN_SUMARIO, BTN_PRIMEIROS_PASSOS, BTN_VOLTAR, BTN_AVANCAR, BTN_PESQUISAR, BTN_FECHAR})
        b->setAutoDefault(false);

    browser = new QTextBrowser(this);
    // The browser still reports clicked links but does not follow them itself, which leaves the
    // decision to followLink.
    browser->setOpenLinks(false);
    browser->setSearchPaths({folder_});
    LISTA_RESULTADOS = new QListWidget(this);
    LBL_RESULTADOS = new QLabel(QStringLiteral("Resultados da pesquisa:"), this);
    // The layout makes this widget the parent of the list, and search() shows or hides it through
    // the list's parentWidget(). Moving the list to another container would change what gets
    // hidden.
    auto* resultsPart = new QWidget(this);
    auto* resultsLayout = new QVBoxLayout(resultsPart);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->addWidget(LBL_RESULTADOS);
    resultsLayout->addWidget(LISTA_RESULTADOS, 1);
    resultsPart->setMinimumWidth(220);
    resultsPart->hide();

    auto* top = new QHBoxLayout;
    for (QPushButton* b : {BTN_SUMARIO, BTN_PRIMEIROS_PASSOS, BTN_VOLTAR, BTN_AVANCAR})
        top->addWidget(b);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("Pesquisar:"), this));
    top->addWidget(ED_PESQUISA, 1);
    top->addWidget(BTN_PESQUISAR);
    auto* split = new QSplitter(this);
    split->addWidget(resultsPart);
    split->addWidget(browser);
    split->setStretchFactor(1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BTN_FECHAR);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);
    resize(940, 640);

    // There is no history yet; from here on the browser's signals switch these two buttons.
    BTN_VOLTAR->setEnabled(false);
    BTN_AVANCAR->setEnabled(false);
    connect(browser, &QTextBrowser::backwardAvailable, BTN_VOLTAR, &QPushButton::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, BTN_AVANCAR, &QPushButton::setEnabled);
    connect(browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { followLink(link); });
    connect(browser, &QTextBrowser::sourceChanged, this, [this] {
        // "Cadastros - QUIRANOVA" shows as "QUIRANOVA - Manual de Ajuda - Cadastros".
        const QString manual = QStringLiteral("QUIRANOVA - Manual de Ajuda");
        QString title = browser->documentTitle();
        title.remove(QStringLiteral(" - QUIRANOVA"));
        setCaption(title.isEmpty() || title == manual ? manual : manual + QStringLiteral(" - ") + title);
        // Runs on every page change, so pages opened later by link also get the first searched
        // word selected, until an empty search clears searched_.
        if (!searched_.isEmpty())
            browser->find(searched_.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0));
    });
    connect(BTN_VOLTAR, &QPushButton::clicked, browser, &QTextBrowser::backward);
    connect(BTN_AVANCAR, &QPushButton::clicked, browser, &QTextBrowser::forward);
    connect(BTN_SUMARIO, &QPushButton::clicked, this, [this] { openPage(kManualContents); });
    connect(BTN_PRIMEIROS_PASSOS, &QPushButton::clicked, this, [this] { openPage(kFirstSteps); });
    connect(BTN_PESQUISAR, &QPushButton::clicked, this, [this] { search(); });
    connect(BTN_FECHAR, &QPushButton::clicked, this, &QDialog::close);
    // Both signals are connected so that a row opens from the keyboard as well as by a single
    // click.
    connect(LISTA_RESULTADOS, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openHit(LISTA_RESULTADOS->row(item)); });
    connect(LISTA_RESULTADOS, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openHit(LISTA_RESULTADOS->row(item)); });
    keys().onEnter(ED_PESQUISA, [this] { search(); });
    keys().map(Qt::Key_Escape, [this] { close(); });
    keys().map(Qt::Key_F2, [this] { close(); });
    keys().map(Qt::ALT | Qt::Key_Left, [this] { browser->backward(); });
    // Typing goes to the search line; the page scrolls from there as well.
    keys().map(Qt::Key_PageDown,
               [this] { browser->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); });
    keys().map(Qt::Key_PageUp,
               [this] { browser->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub); });
    ED_PESQUISA->setFocus();
    keys().map(Qt::ALT | Qt::Key_Right, [this] { browser->forward(); });
}

// Splits the anchor off to test the file, then puts it back: "venda-balcao.html#fechamento" is
// checked as "venda-balcao.html" and shown at "fechamento". On false the browser keeps the page it
// had.
bool HelpWindow::openPage(const QString& page)
{
    const QUrl url(page);
    const QString file = QDir(folder_).filePath(url.path());
    if (!QFileInfo(file).isFile())
        return false;
    // An absolute file URL gives followLink a full base for resolving relative links.
    QUrl target = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    target.setFragment(url.fragment());
    browser->setSource(target);
    return true;
}

// Gives an empty string while no page has been opened.
QString HelpWindow::currentPage() const
{
    const QUrl source = browser->source();
    const QString name = QFileInfo(source.toLocalFile()).fileName();
    return source.hasFragment() ? name + QLatin1Char('#') + source.fragment() : name;
}

void HelpWindow::followLink(const QUrl& link)
{
    // Resolved against the current page, so a bare "#produtos" stays in the same file and a file
    // name is looked for beside it.
    const QUrl target = browser->source().resolved(link);
    if (target.isLocalFile() || target.scheme().isEmpty()) {
        const QFileInfo file(target.toLocalFile());
        if (file.isFile()) {
            browser->setSource(target);
            return;
        }
        ui::message(QStringLiteral("A página \"%1\" não foi encontrada no manual.").arg(file.fileName()),
                    identity::caption, ui::Icon::Warning);
        return;
    }
    // The manual is read here; an address outside it is only shown.
    ui::message(QStringLiteral("Endereço fora do manual: ") + link.toString(), identity::caption);
}

void HelpWindow::search()
{
    // Set before any hit is opened, because the page change that openHit causes reads it.
    searched_ = ED_PESQUISA->text().simplified();
    LISTA_RESULTADOS->clear();
    const auto hits = searchManual(folder_, searched_);
    for (const ManualHit& hit : hits) {
        // Passing the list as parent appends the item and gives the list ownership; clear()
        // deletes the items of the previous search.
        auto* item = new QListWidgetItem(hit.title + QLatin1Char('\n') + hit.excerpt, LISTA_RESULTADOS);
        item->setData(Qt::UserRole, hit.page);
        item->setToolTip(hit.excerpt);
    }
    LBL_RESULTADOS->setText(hits.empty() ? QStringLiteral("Nada encontrado para \"%1\".").arg(searched_)
                                         : QStringLiteral("%1 página(s) com \"%2\":").arg(hits.size()).arg(searched_));
    // The panel stays visible for a search without hits, so that its label can say so; only an
    // empty search hides it.
    LISTA_RESULTADOS->parentWidget()->setVisible(!searched_.isEmpty());
    if (!hits.empty()) {
        // Selecting a row by code emits neither the click nor the activation signal, hence the
        // explicit openHit(0). Focus moves to the list only when there are hits; otherwise it
        // stays where it was, ready for another try.
        LISTA_RESULTADOS->setCurrentRow(0);
        LISTA_RESULTADOS->setFocus();
        openHit(0);
    }
}

void HelpWindow::openHit(int row)
{
    const QListWidgetItem* item = LISTA_RESULTADOS->item(row);
    // Row -1 or one past the end has no item.
    if (!item)
        return;
    openPage(item->data(Qt::UserRole).toString());
}

void showManual(const QWidget* asker)
{
    const QString folder = base::resolvePath(QStringLiteral("ajuda"));
    const QString page = helpPageFor(asker);
    // Lives on the stack until the modal call returns. The cast is needed because a Qt parent must
    // be non-const; a null asker means no parent and the contents page.
    HelpWindow help(folder, const_cast<QWidget*>(asker));
    // The contents are tried only if the asked page is missing, and the message appears only when
    // both fail.
    if (!help.openPage(page) && !help.openPage(kManualContents)) {
        ui::message(QStringLiteral("O manual de ajuda não foi encontrado: falta o arquivo %1. A pasta \"ajuda\" com "
                                   "o manual deve estar na pasta do programa.")
                        .arg(QDir::toNativeSeparators(QDir(folder).filePath(kManualContents))),
                    identity::caption, ui::Icon::Warning);
        return;
    }
    ui::showModal(&help);
}

} // namespace shell
