#pragma once
// The performance panels and their printing step: the chosen list, cut to the
// chosen size, over the period given (no dates: any period; one date: open
// at the other end).

#include <QDate>
#include <QFrame>

#include <memory>

class QComboBox;
class QRadioButton;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DateEdit;
}
enum class Desempenho;

namespace sales::reports {

// Runs the list's statement into rows and prints it; errors go to the error door.
void imprimirDesempenho(db::ClientDataSet& rows, Desempenho kind, int quantos, const QDate& inicio, const QDate& fim);

// A performance panel: the period with its hint, two lists to choose from,
// each with its size, and the button that prints the chosen one.
class PainelDesempenho : public QFrame {
    Q_OBJECT

public:
    PainelDesempenho(const QString& objectName, const QString& titulo, Desempenho primeira,
                     const QString& textoPrimeira, Desempenho segunda, const QString& textoSegunda,
                     QWidget* parent = nullptr);
    ~PainelDesempenho() override;

    void imprimir();

    ui::DateEdit* inicio;
    ui::DateEdit* fim;
    QRadioButton* primeira;
    QComboBox* quantosPrimeira;
    QRadioButton* segunda;
    QComboBox* quantosSegunda;
    QPushButton* botaoImprimir;
    std::unique_ptr<db::ClientDataSet> CDS_DESEMPENHO;

private:
    Desempenho primeira_, segunda_;
};

} // namespace sales::reports
