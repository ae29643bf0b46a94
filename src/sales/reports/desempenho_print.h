#pragma once
// The printing step of the performance panels: the chosen list, cut to the
// chosen size, over the period given (no dates: any period; one date: open
// at the other end).

#include <QDate>

#include <memory>

class QComboBox;
class QFrame;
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

// The controls of a performance panel, laid out under its heading: the
// period with its hint, two choices each with its list size, the button.
struct ControlesDesempenho {
    ui::DateEdit* inicio;
    ui::DateEdit* fim;
    QRadioButton* primeira;
    QComboBox* quantosPrimeira;
    QRadioButton* segunda;
    QComboBox* quantosSegunda;
    QPushButton* imprimir;
};
ControlesDesempenho montarDesempenho(QFrame& painel, const QString& titulo, const QString& primeira,
                                     const QString& segunda);

} // namespace sales::reports
