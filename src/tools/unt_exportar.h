#pragma once
// "Exportar Dados": a whole table, every row and column, into a spreadsheet.

#include "platform/ui/form.h"

#include <memory>

class QComboBox;
class QPushButton;
namespace db {
class ClientDataSet;
}
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

class TForm_exportar : public ui::Form {
    Q_OBJECT

public:
    explicit TForm_exportar(QWidget* parent = nullptr);
    ~TForm_exportar() override;

    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr; // "INICIAR EXPORTAÇÃO"
    std::unique_ptr<db::ClientDataSet> CDS_EXPORTAR;
    ui::DataSource* DS_EXPORTAR = nullptr;
    ui::DBGrid* DBGrid1 = nullptr; // hidden: the column list handed to the export

    void Button1Click();
    // The statement of an entry of the list; empty for none.
    static QString statementOf(const QString& entry);
    // The file of the last export (empty when none was written).
    QString ultimoArquivo;

protected:
    void formClose() override;
};
