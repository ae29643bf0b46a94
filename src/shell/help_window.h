#pragma once
// The help manual shown by the program itself: the HTML pages of ajuda/ in a
// text browser that follows the manual's links, with a search over every
// page. F1 and the "Ajuda" buttons open it on the page of the window that
// asked, so help works on any machine, with or without a desktop browser.

#include "platform/ui/form.h"

#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace shell {

// One hit of the manual's search: the page, its title and a piece of its text.
struct ManualHit {
    QString page; // file name inside the manual's folder
    QString title;
    QString excerpt;
};

// Pages of the manual folder whose text holds every word of the query, in any
// letter case and with or without accents; the contents first, then by title.
std::vector<ManualHit> searchManual(const QString& folder, const QString& query);

class HelpWindow : public ui::Form {
    Q_OBJECT

public:
    explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

    // Shows a page of the manual ("venda-balcao.html#fechamento"); false when
    // its file is missing.
    bool openPage(const QString& page);
    QString currentPage() const; // file name and anchor of the page shown
    void search(); // the search line's words over every page

    QTextBrowser* browser = nullptr;
    QLineEdit* ED_PESQUISA = nullptr;
    QPushButton* BTN_PESQUISAR = nullptr;
    QListWidget* LISTA_RESULTADOS = nullptr;
    QLabel* LBL_RESULTADOS = nullptr;
    QPushButton* BTN_VOLTAR = nullptr;
    QPushButton* BTN_AVANCAR = nullptr;
    QPushButton* BTN_SUMARIO = nullptr;
    QPushButton* BTN_PRIMEIROS_PASSOS = nullptr;
    QPushButton* BTN_FECHAR = nullptr;

private:
    void openHit(int row);
    void followLink(const QUrl& link);

    QString folder_;
    QString searched_;
};

// F1 and "Ajuda": the manual of the program folder, modally, on the page of
// the window that asked. A manual that is not there is told with its path.
void showManual(const QWidget* asker);

} // namespace shell
