#pragma once
// What the report panels of the class window share: their lists of
// "name-code" entries (the code travels as item data, never cut from the
// text), the period check, the list sizes, and the window that shows them.

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QWidget;
namespace db {
class ClientDataSet;
}
namespace ui {
class DateEdit;
}

namespace sales::reports {

// The item-data role holding an entry's name (its code is Qt::UserRole).
inline constexpr int kNomeRole = Qt::UserRole + 1;

// Adds one entry per row of sql (columns: code first, name second), written
// "name-code" or, with codigoPrimeiro, "code-name".
void adicionarEntradas(QComboBox& lista, const QString& sql, bool codigoPrimeiro = false);
// " Todos" (no code) and then the entries of sql, "name-code".
void preencherComTodos(QComboBox& lista, const QString& sql);
// The chosen entry's name and code; null code for " Todos" or none.
QString nomeEscolhido(const QComboBox& lista);
QVariant codigoEscolhido(const QComboBox& lista);

// Both boxes hold a whole date.
bool periodoInformado(const ui::DateEdit& inicio, const ui::DateEdit& fim);

// The sizes a performance list can have ("100" chosen).
QComboBox* listaDeQuantidades(QWidget* parent);

// A result set over the program's connection, fetched whole.
std::unique_ptr<db::ClientDataSet> novaConsulta();

// The class window, captioned "QUIRANOVA - SISTEMA COMERCIAL", showing only
// the panel at its top left (it takes the panel), modal; foco gets the focus.
// Before it shows, carregar fills the panel's lists (errors go to the error
// door and the window still opens).
void abrirNoClasse(QFrame* painel, QWidget* foco, const std::function<void()>& carregar = {});

} // namespace sales::reports
