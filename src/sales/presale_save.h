#pragma once
// The pre-sale save: the counter's sale stored with status "PRE-VENDA" so that
// the cashier can fetch it later and close it like any sale.

#include <QString>

#include <optional>
#include <vector>

class TForm_vendaR;

namespace sales::presale {

struct Master {
    qint64 autocod = 0;
    qint64 nPed = 0;
    qint64 nNf = 0;
    std::optional<qint64> vendedor;
    std::optional<qint64> cliente;
    double indDesc = 0;
    double vlrDesc = 0;
    double total = 0;
    QString modo;
};

struct Item {
    qint64 autocod = 0; // 0 until stored
    qint64 codVd = 0;
    qint64 produto = 0;
    double qt = 0;
    double valor = 0;
    double total = 0;
    std::optional<qint64> grade;
    QString descrGrade;
    QString usaCompos;
    QString codBarra;
};

// Stores the pre-sale in one transaction: the master and the items through
// their insert-or-update writers, and the stored items that are no longer in
// `items` removed. Any failure rolls everything back and is shown; false then.
bool gravar(const Master& master, const std::vector<Item>& items, qint64 codOper);

// The counter's "7-Pre-Venda": stores the sale on the screen, clears the
// screen and announces the number on the pre-sale list. A failed save leaves
// the sale on the screen.
void salvar(TForm_vendaR& balcao);

} // namespace sales::presale
