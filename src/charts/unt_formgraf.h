#pragma once
// The chart window: totals of sales or of purchases per year, month or day as
// bars, lines or a pie, with the sum and the average of the period, printed
// straight on the default printer. The opener picks the subject:
//
//   TForm_grafico w(shell::mainWindow());
//   w.prepararPara(charts::Subject::Purchases); // title and period entries
//   ui::showModal(&w);

#include "charts/chart_data.h"
#include "charts/chart_series.h"
#include "platform/ui/form.h"

#include <memory>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

class TForm_grafico : public ui::Form {
    Q_OBJECT
public:
    explicit TForm_grafico(QWidget* parent = nullptr);
    ~TForm_grafico() override;

    // Chart title "GRÁFICO DE VENDAS" / "GRÁFICO DE COMPRAS" and the three
    // period entries of the subject.
    void prepararPara(charts::Subject subject);

    void ComboBox2Change(); // period kind: its range panel
    void Button1Click(); // GERAR GRÁFICO
    void Button2Click(); // IMPRIMIR

    QChartView* grafico = nullptr;
    std::unique_ptr<charts::ChartSeries> series;

    QComboBox* ComboBox1 = nullptr; // chart kind
    QComboBox* ComboBox2 = nullptr; // period kind
    QWidget* Panel_ano = nullptr;
    QComboBox* ed_ano1 = nullptr;
    QComboBox* ed_ano2 = nullptr;
    QWidget* panel_mes = nullptr;
    QComboBox* cmb_mes1 = nullptr;
    QComboBox* cmb_mes2 = nullptr;
    QComboBox* Edit2 = nullptr; // year of the months
    QWidget* panel_dia = nullptr;
    QComboBox* CMB_DIA1 = nullptr;
    QComboBox* CMB_DIA2 = nullptr;
    QComboBox* cmb_mesdia = nullptr;
    QComboBox* ED_ANODIA = nullptr;
    QLabel* LBL_TOTAL = nullptr;
    QLabel* LBL_MEDIA = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void formShow() override;

private:
    QWidget* buildRanges();
    charts::PeriodKind periodKind() const;
    charts::ChartRange range(charts::PeriodKind kind) const; // throws on a text that is not a number
};
