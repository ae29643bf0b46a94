#pragma once
// The panel that changes the main window's background picture
// ("Trocar Imagem de Fundo..."). A window hosts it; Save and Cancel close
// that window.

#include <QFrame>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace shell {

// What a host of the panel applies the choice to: the main window sets it
// while the window carrying the panel is open.
std::function<void(const QString& file, bool stretch)>& backgroundApplier();

class BackgroundPanel : public QFrame {
    Q_OBJECT

public:
    // apply: puts the picture (an empty file keeps the current one) and its
    // stretching on the main window.
    explicit BackgroundPanel(QWidget* parent, std::function<void(const QString& file, bool stretch)> apply);

    QLabel* IMG_FUNDO = nullptr; // stretched preview
    QLabel* IMG_FUNDO2 = nullptr; // plain preview
    QCheckBox* CheckBox1 = nullptr; // "Extender Imagem"
    QPushButton* BitBtn1 = nullptr; // "Localizar..."
    QPushButton* BitBtn2 = nullptr; // "Salvar"
    QPushButton* BitBtn3 = nullptr; // "Cancelar"

    // Shows the picture of [IMAGEM] PLANO_F in the preview its stretching asks for.
    void loadCurrent();

    void BitBtn1Click();
    void CheckBox1MouseUp();
    void BitBtn2Click();
    void BitBtn3Click();

    QString chosenFile() const { return chosenFile_; }

private:
    void showPreview(const QString& file);
    void closeHost();

    std::function<void(const QString&, bool)> apply_;
    QString chosenFile_;
    QString shownFile_;
};

} // namespace shell
