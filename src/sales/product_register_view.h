#pragma once
// "Ver Cadastro desse Produto" of the selling screens' item menu: the product
// register over one product only, its locate button off.

#include <QtGlobal>

class QWidget;

namespace sales {

void abrirCadastroDoProduto(QWidget* parent, qint64 codProd);

} // namespace sales
