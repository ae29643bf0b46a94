#pragma once
// The report container "CONTROLE DE RELATÓRIOS": its product query CDS_TABPRE
// (statement set by the printing code), the company query SQL_LOJA and the
// annual inventory report QRP_INVENTARIO over them.
//
//   TForm_rel1 rel(DM->CONEX);
//   rel.CDS_TABPRE->setCommandText(...);
//   rel.openData();                       // CDS_TABPRE and SQL_LOJA
//   rel.QRL_END_DA_EMPRESA->setCaption(...);  // the other header captions
//   shell::imprimirRelatorio(std::move(rel.QRP_INVENTARIO), subtitle);
//
// The container outlives the report it hands over (it owns the data), so it
// is freed after the print path returns.

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
class Connection;
class SqlQuery;
} // namespace db
namespace report {
class ClientDataSetSource;
class ImageElement;
class Label;
} // namespace report

class TForm_rel1 {
public:
    explicit TForm_rel1(db::Connection& connection);
    ~TForm_rel1();
    TForm_rel1(const TForm_rel1&) = delete;
    TForm_rel1& operator=(const TForm_rel1&) = delete;

    // Opens CDS_TABPRE and SQL_LOJA ("SELECT * FROM EMPRESA"); the company's
    // legal name goes into the inventory's title.
    void openData();

    std::unique_ptr<db::ClientDataSet> CDS_TABPRE;
    std::unique_ptr<db::SqlQuery> SQL_LOJA;

    std::unique_ptr<report::Report> QRP_INVENTARIO;
    // Captions the printing code fills (they belong to QRP_INVENTARIO).
    report::Label* QRL_RAZAO = nullptr; // NOME_RAZAO_EMP of SQL_LOJA
    report::Label* QRL_END_DA_EMPRESA = nullptr;
    report::Label* QRL_BAIRO_CIDADE_UF = nullptr;
    report::Label* QRL_CEP_FONE = nullptr;
    report::Label* QRL_CNPJ = nullptr;
    report::Label* QRL_INSC_ESTADUAL = nullptr;
    report::ImageElement* QR_LOGOMARCA = nullptr;

private:
    std::unique_ptr<report::ClientDataSetSource> source_;
};
