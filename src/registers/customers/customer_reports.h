#pragma once
// The list reports of the customer windows, each over the rows a panel shows:
// profit in sales, inactive customers, the three customer lists and the open
// instalments of a customer. The caller fills the captions it names and hands
// the report to the print path. Each report keeps its rows' adapter.

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}

namespace customers {

// QRP_INFO_LUCRA: captions QRL_EMPRESA_INFOLUCRO, QRL_EMPRESA_INFO_LUCRA,
// QRL_TOTALVENDAS, QRL_TOTAL_LUCRO_BRUTO.
std::unique_ptr<report::Report> relInfoLucra(db::ClientDataSet& rows);
// QRP_REL_INATIVO: QRL_RAZAO_LISTA_INATIVO, QRL_EMPRESA_LISTA_INATIVO, QRL_TOTAL_INATIVO.
std::unique_ptr<report::Report> relInativos(db::ClientDataSet& rows);
// QRP_LISTACLIENTE1..3 (layout 1, 2 or 3): QRL_EMPRESACLI1..3.
std::unique_ptr<report::Report> relListaClientes(int layout, db::ClientDataSet& rows);
// QRP_RECEBER: QRL_NOMELOJA_RECE, QRL_RAZAO_REC, QRL_ENDHITS_RECEBER,
// QRL_BAIRRO_CID_RECEBER, QRL_CEP_FONE_RECEBER, QRL_CLIENTE_REC; picture
// QR_IMG_LOGOHISTRECEBER.
std::unique_ptr<report::Report> relReceber(db::ClientDataSet& rows);

// QRP_PAGOS: QRL_EMPRESA_PAGOS, QRL_CLIENTE_PAGOS.
std::unique_ptr<report::Report> relPagos(db::ClientDataSet& rows);
// QRP_HISTCOMPRAS, each sale with its items: QRL_EMPRESA_HISTCOMPRAS, QRL_CLIENTE_HISTCOMPRAS.
std::unique_ptr<report::Report> relHistCompras(db::ClientDataSet& sales, db::ClientDataSet& items);

// A caption of a report by name (nullptr when absent).
report::Label* label(report::Report& r, const QString& name);

} // namespace customers
