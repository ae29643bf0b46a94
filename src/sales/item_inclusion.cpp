#include "sales/item_inclusion.h"

#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/dialogs.h"
#include "sales/grade_request.h"
#include "sales/sale_sql.h"
#include "shell/pick_protocol.h"
#include "shell/program_identity.h"
#include "shell/system_settings.h"
#include "shell/window_openers.h"

namespace sales {

base::Currency saleSubtotal(const db::ClientDataSet& items)
{
    if (!items.isActive())
        return {};
    return base::Currency::fromDouble(items.aggregateByName(QStringLiteral("SUB_TOTAL"))->asFloat());
}

double quantityInSale(const db::ClientDataSet& items, qint64 product)
{
    // Read in place: walking the rows would move the grid and recalculate every row.
    const int codCol = items.fieldNames().indexOf(QStringLiteral("CODPROD_VD"));
    const int qtCol = items.fieldNames().indexOf(QStringLiteral("QT_VD"));
    double soma = 0;
    for (int row = 0, n = items.rowCount(); row < n; ++row)
        if (items.valueAt(row, codCol).toLongLong() == product)
            soma += items.valueAt(row, qtCol).toDouble();
    return soma;
}

bool kitRefused(db::Connection& connection, qint64 product, double quantity)
{
    QString texto;
    db::SqlQuery comp(connection, sql::kitComponents());
    comp.setInt(QStringLiteral("CODIGOPRODUTO"), product);
    comp.open();
    db::SqlQuery p(connection, sql::componentStock());
    for (; !comp.eof(); comp.next()) {
        p.close();
        p.setInt(QStringLiteral("COD_PROD"), comp.field(QStringLiteral("COD_PROD_INC")).asInt64());
        p.open();
        if (p.eof())
            continue;
        const double estoque =
            p.field(QStringLiteral("ESTOQ_PROD")).isNull() ? 0 : p.field(QStringLiteral("ESTOQ_PROD")).asDouble();
        const double exigido = comp.field(QStringLiteral("QT_COMP")).asDouble() * quantity;
        if (estoque < exigido)
            texto += QStringLiteral("\nPRODUTO:")
                + base::formatFloat(QStringLiteral("#00000"), p.field(QStringLiteral("COD_PROD")).asDouble())
                + QLatin1Char(' ') + p.field(QStringLiteral("NOME_PROD")).asString()
                + QStringLiteral("\nDisponível para compor==> ") + base::floatToStr(estoque)
                + QStringLiteral("  Exigido na composição==> ") + base::floatToStr(exigido) + QLatin1Char('\n');
    }
    if (texto.isEmpty())
        return false;
    texto = QStringLiteral("Há divergência do saldo de estoque dos produtos disponíveis para compor o produto que está "
                           "sendo vendido. Analise:\n\n")
        + texto;
    const auto resposta = ui::message(texto
                                          + QStringLiteral("\nDESEJA CONTINUAR, MESMO SABENDO QUE O SALDO DESSES "
                                                           "PRODUTOS QUE O COMPÔEM FICARÁ NEGATIVO?"),
                                      QStringLiteral("QUIRANOVA-POSIÇÃO DO ESTOQUE"), ui::Icon::Error,
                                      ui::Buttons::YesNo, ui::Answer::No);
    if (resposta != ui::Answer::Yes)
        return true;
    if (shell::settings().est_zero == 1)
        return false;
    ui::message(
        QStringLiteral("Não será possível continuar com a Venda desse Produto. Pois o QUIRANOVA foi configurado "
                       "para Não Permitir que o Estoque torne-se NEGATIVO!"),
        shell::identity::caption, ui::Icon::Warning);
    return true;
}

qint64 startSale(db::Connection& connection, db::ClientDataSet& master, bool wholesale)
{
    db::SqlQuery q(connection, sql::newSaleNumber());
    q.execute();
    const qint64 numero = q.field(QStringLiteral("ID")).asInt64();
    master.append();
    master.fieldByName(QStringLiteral("AUTOCOD_VEN"))->setAsInteger(numero);
    master.fieldByName(QStringLiteral("MODO_VEN"))
        ->setAsString(wholesale ? QStringLiteral("ATA") : QStringLiteral("VAR"));
    return numero;
}

std::optional<std::vector<GradeShare>> askGradeShares(db::Connection& connection, qint64 product,
                                                      const QString& quantity, const QString& tag)
{
    if (!shell::hasOpener(kGradeOpener))
        return std::nullopt;
    db::SqlQuery g(connection, sql::gradeRows());
    g.setInt(QStringLiteral("CODPROD"), product);
    g.open();
    if (g.eof())
        return std::nullopt;
    std::vector<GradeShare> linhas;
    auto escuta = shell::pick::subscribe(shell::pick::Tag{tag, {}}, [&linhas](const shell::pick::PickedRow& row) {
        linhas.push_back({row.value(QStringLiteral("AUTOCOD_GD")).toInt(), row.value(QStringLiteral("DESCRICAO_GD")),
                          base::parseAmount(row.value(QStringLiteral("QUANT_INFO")))});
    });
    gradeRequest() = {product, quantity, tag};
    shell::openWindow(kGradeOpener);
    return linhas;
}

void appendItem(db::ClientDataSet& items, const ItemRow& r)
{
    items.disableControls();
    struct Volta {
        db::ClientDataSet& ds;
        ~Volta() { ds.enableControls(); }
    } volta{items};
    items.append();
    auto set = [&items](const char* name) { return items.fieldByName(QString::fromLatin1(name)); };
    set("AUTOCOD_VD")->setAsInteger(0);
    set("COD_VD")->setAsInteger(r.venda);
    set("CODPROD_VD")->setAsInteger(r.produto);
    QString nome = r.nome;
    if (r.grade != 0) {
        set("GRADE_VD")->setAsInteger(r.grade);
        set("DESCR_GRADE")->setAsString(r.descrGrade);
        nome += QLatin1Char(' ') + r.descrGrade;
    }
    set("NOMEPROD_VD")->setAsString(nome);
    set("UND_PROD")->setAsString(r.und);
    set("QT_VD")->setAsFloat(r.quant);
    set("VLR_VD")->setAsFloat(r.valor.toDouble());
    set("TOTAL_VD")->setAsFloat(r.total.toDouble());
    set("COMISSAO_AV_PROD")->setAsFloat(r.comissaoAv);
    set("COMISSAO_AP_PROD")->setAsFloat(r.comissaoAp);
    set("USA_COMPOS")->setAsString(r.usaCompos);
    set("CODBARRA_VD")->setAsString(r.codBarra);
    items.post();
}

} // namespace sales
