#pragma once
// The three product-history reports (QRP_HISTVENDIDO, QRP_HISTCOMPRADO,
// QRP_HISTESTOQ) over the history window's lists as they stand.

#include "platform/report/report.h"

#include <QString>

#include <memory>

namespace db {
class ClientDataSet;
}

namespace hist_report {

struct Captions {
    QString empresa;
    QString pesquisaPor;
    QString valor;
    QString data1;
    QString data2;
    QString total;
};

// "Histórico de Produtos" + " - Produto Vendidos" / " - Produtos Comprados" / " - em Estoque".
QString title(int kind);

// kind 1 sold, 2 bought, 3 stock. The report owns its rows' adapter.
std::unique_ptr<report::Report> build(int kind, db::ClientDataSet& rows, const Captions& captions);

} // namespace hist_report
