/*
 * Gives the report panels their common list handling, result set and modal window. Each list entry
 * keeps its code and its name as item data beside the visible text, and the two getters read them
 * back from there, so the text format can change without affecting queries or captions.
 */
#include "sales/reports/report_panel.h"

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/dialogs.h"
#include "registers/common/window_doors.h"
#include "registers/products/unt_classe.h"
#include "shell/error_door.h"

#include <QComboBox>
#include <QFrame>

namespace sales::reports {

void adicionarEntradas(QComboBox& lista, const QString& sql, bool codigoPrimeiro)
{
    db::SqlQuery query(DM->CONEX, sql);
    query.setReadOnly(true);
    for (query.open(); !query.eof(); query.next()) {
        const QVariant codigo = query.field(0).toVariant();
        const QString texto = codigo.toString().trimmed();
        const QString nome = query.field(1).asString().trimmed();
        lista.addItem(codigoPrimeiro ? texto + QLatin1Char('-') + nome : nome + QLatin1Char('-') + texto, codigo);
        // addItem stores only the code, so the name is attached to the row just appended, at
        // count() - 1.
        lista.setItemData(lista.count() - 1, nome, kNomeRole);
    }
}

void preencherComTodos(QComboBox& lista, const QString& sql)
{
    lista.clear();
    // Added without a code, so codigoEscolhido returns an invalid QVariant, which callers read as
    // no filter.
    lista.addItem(QStringLiteral(" Todos"));
    lista.setItemData(0, QStringLiteral(" Todos"), kNomeRole);
    adicionarEntradas(lista, sql);
    lista.setCurrentIndex(0);
}

QString nomeEscolhido(const QComboBox& lista)
{
    return lista.currentData(kNomeRole).toString();
}

QVariant codigoEscolhido(const QComboBox& lista)
{
    return lista.currentData();
}

bool periodoInformado(const ui::DateEdit& inicio, const ui::DateEdit& fim)
{
    return inicio.hasValidDate() && fim.hasValidDate();
}

QComboBox* listaDeQuantidades(QWidget* parent)
{
    auto* lista = new QComboBox(parent);
    lista->addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100"),
                     QStringLiteral("200"), QStringLiteral("500")});
    lista->setCurrentText(QStringLiteral("100"));
    return lista;
}

std::unique_ptr<db::ClientDataSet> novaConsulta()
{
    auto consulta = std::make_unique<db::ClientDataSet>();
    consulta->setConnection(&DM->CONEX);
    consulta->setPacketRecords(-1);
    return consulta;
}

void abrirNoClasse(QFrame* painel, QWidget* foco, const std::function<void()>& carregar)
{
    auto window = std::make_unique<TForm_classe>(registers::mainWindow());
    window->setCaption(QStringLiteral("QUIRANOVA - SISTEMA COMERCIAL"));
    window->mostrarPainel(painel);
    // The loader is optional. Its failure is caught here so that the window still opens, with
    // whatever entries were loaded.
    if (carregar) {
        try {
            carregar();
        } catch (const std::exception& e) {
            shell::showError(e);
        }
    }
    foco->setFocus();
    // Runs until the window closes; the unique_ptr then destroys the window on return.
    ui::showModal(window.get());
}

} // namespace sales::reports
