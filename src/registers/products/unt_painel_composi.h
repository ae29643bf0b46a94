#pragma once
// The composition editor: the components of a kit, held in memory until
// "&CONFIRMAR" writes them all together with the kit flag in one transaction.

#include "platform/base/subscription.h"
#include "platform/ui/form.h"

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
namespace db {
class ClientDataSet;
class Connection;
} // namespace db
namespace ui {
class DataSource;
class DBGrid;
} // namespace ui

namespace composicao {
// The pick tag the product search answers for the editor.
inline const QString kTag = QStringLiteral("PRODUTOS_COMPOSI");
// Removes every component of the kit and empties its flag in one
// transaction; false (nothing changed) when any step fails.
bool excluirTodos(db::Connection& connection, qint64 kit);
// Removes one component; the kit flag is emptied when it was the last.
void excluirUm(db::Connection& connection, qint64 kit, qint64 autcod);
} // namespace composicao

class TPanel_composi : public ui::Form {
    Q_OBJECT

public:
    // kit: the register's product; custoFinal: its CUSTF_PROD.
    TPanel_composi(qint64 kit, double custoFinal, QWidget* parent = nullptr);
    ~TPanel_composi() override;

    QLineEdit* ED_CODPROD = nullptr;
    QLineEdit* ED_DESCRICAO = nullptr;
    QLineEdit* ED_QUANT = nullptr;
    QLineEdit* ED_PRECO = nullptr;
    QPushButton* IMG_PESQPROD = nullptr;
    QPushButton* BTN_INCLUIR = nullptr;
    QPushButton* BTN_CONFIRMAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    ui::DBGrid* DBGrid_composicao = nullptr;
    ui::DataSource* DS_COMPOSICAO = nullptr;
    std::unique_ptr<db::ClientDataSet> CDS_COMPOSICAO;

    void ED_CODPRODExit();
    void IMG_PESQPRODClick();
    void BTN_INCLUIRClick();
    // True when the list and the kit flag were written.
    bool BTN_CONFIRMARClick();

private:
    qint64 kit_;
    double custoFinal_;
    bool lastIsKit_ = false;
    base::Subscription pick_;
};
