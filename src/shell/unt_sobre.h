#pragma once
// The about box: a picture, the maker's line, the link to the maker's page
// and "OK". The page opens in the desktop's browser; when none answers the
// box simply stays open.

#include "platform/ui/form.h"

#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

class TForm_sobre : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_sobre(QWidget* parent = nullptr);

    static const QUrl& paginaDoFabricante();

    QLabel* Image1 = nullptr;
    QLabel* LBL_DESCRICAO = nullptr;
    QLabel* Label1 = nullptr; // the link
    QPushButton* Button1 = nullptr;

    // Opens a web page with the desktop's default program; replaceable for tests.
    std::function<bool(const QUrl&)> abrirPagina;

    void Label1Click();
    void Button1Click() { close(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
