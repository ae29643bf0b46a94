#pragma once
// The main window's menu tree: every item with its handler name and the test
// it makes before its window opens.

#include <QString>

#include <vector>

class QMenuBar;

namespace shell {

enum class Access {
    All,
    Levels1to3,
    Levels1to2,
    Level1,
    ProductRight, // TForm1.ac_cadprod, product-register refusal
    CashRight, // TForm1.ac_caixa, cash-book refusal
    ColumnRight, // an OPERADOR right column, level refusal
    Levels1to2Plain, // level refusal as a plain notice of its own
    Administrator, // level 1, its own notice
};

struct MenuEntry {
    const char* path; // "CADASTROS|CATEGORIA|Para o Contas a Pagar" (UTF-8)
    const char* handler; // action's object name
    Access access = Access::All;
    const char* column = nullptr; // ColumnRight
};

const std::vector<MenuEntry>& menuEntries();
// nullptr for a name that is no menu item.
const MenuEntry* menuEntry(const QString& handler);

// The operator at work, as the checks see him.
struct OperatorAccess {
    int level = 0;
    bool productRight = false;
    bool cashRight = false;
};

// What a refused entry shows; the entry passes when `refused` is false.
struct Refusal {
    bool refused = false;
    QString text; // empty: refused silently
    bool warningBox = true; // warning box titled "QUIRANOVA", else a plain notice
};

// columnRight answers ColumnRight tests (TForm1.TemPermissao).
template <class ColumnRight>
Refusal checkAccess(const MenuEntry& entry, const OperatorAccess& op, ColumnRight columnRight);

QString levelRefusalText();

// Adds the menus and their items (actions named by handler) to the bar.
void buildMenuBar(QMenuBar& bar);

// --- template ------------------------------------------------------------
Refusal checkAccessWith(const MenuEntry& entry, const OperatorAccess& op, bool columnGranted);

template <class ColumnRight>
Refusal checkAccess(const MenuEntry& entry, const OperatorAccess& op, ColumnRight columnRight)
{
    const bool granted = entry.access == Access::ColumnRight && columnRight(QString::fromUtf8(entry.column));
    return checkAccessWith(entry, op, granted);
}

} // namespace shell
