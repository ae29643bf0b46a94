#pragma once
// The main window's picture toolbars: Panel4 (nine pictures), Panel1 (six)
// and Panel34 (the calculator). Each picture has a highlighted twin, hidden
// until the mouse moves over the plain picture; the twin carries the hint and
// the click. Moving over a panel itself hides every highlight.

#include <QFrame>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QToolButton;

namespace shell {

class Toolbar : public QObject {
    Q_OBJECT

public:
    struct Picture {
        QLabel* plain = nullptr;
        QToolButton* twin = nullptr;
        QLabel* label = nullptr; // caption under the picture (none for the calculator)
        QString handler; // what a click on the twin runs
        QFrame* panel = nullptr;
    };

    // onClick gets the handler name of the clicked twin.
    Toolbar(QWidget* parent, std::function<void(const QString& handler)> onClick);
    ~Toolbar() override;

    QFrame* Panel4 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel34 = nullptr;

    // By the name of the plain picture or of its twin ("IMG_VENDASR", "IMG_VENDASR2").
    const Picture* picture(const QString& name) const;
    const std::vector<Picture>& pictures() const { return pictures_; }

    // Mouse over a plain picture: its twin over it, its label white.
    void highlight(const Picture& picture);
    // Mouse over Panel4 or Panel1 themselves: every shown twin hidden, labels silver.
    void Troca_Panel();
    // Mouse over the window outside the panels: the twins of Panel1 hidden.
    void hidePanel1Highlights();

    // A picture (twin, plain picture and caption) is enabled when
    // isEnabled(handler) says so; a disabled one is greyed and never lights up.
    void updateEnabled(const std::function<bool(const QString& handler)>& isEnabled);

    // A click on Panel4 shows the hourglass; moving over the background picture
    // puts the normal cursor back.
    void watchBackground(QWidget* background);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addPicture(QFrame* panel, int x, const char* plainName, const char* twinName, const char* hint,
                    const char* labelName, const char* labelText, const char* handler, int icon);
    void setLabelColour(const Picture& picture, const QColor& colour);
    void restoreCursor();

    std::vector<Picture> pictures_;
    std::function<void(const QString&)> onClick_;
    QWidget* background_ = nullptr;
    bool hourglass_ = false;
};

} // namespace shell
