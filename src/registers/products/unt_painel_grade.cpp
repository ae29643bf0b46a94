/*
 * Writes size and colour rows of one product straight to the GRADE table, one statement per click
 * of Button2, with no dataset in between. The panel starts in insert mode and stays open for row
 * after row; alterar() switches it to change mode, where one successful write also closes it.
 * Button3 and Escape both end in accept(), so the result is the same whether or not a row was
 * written.
 */
#include "registers/products/unt_painel_grade.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/sql_query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/key_filters.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TPanel_IncluirGrade::TPanel_IncluirGrade(qint64 codProd, int rows, QWidget* parent)
    : ui::Form(parent), codProd_(codProd), count_(rows)
{
    setObjectName(QStringLiteral("Panel_IncluirGrade"));
    setCaption(QStringLiteral("QUIRANOVA - GRADE"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("DESCRIÇÃO (Cor, Tamanho)"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("QUANTIDADE"), this), 0, 1);
    E_DESCRICAOGRADE = new QLineEdit(this);
    E_DESCRICAOGRADE->setMaxLength(35);
    layout->addWidget(E_DESCRICAOGRADE, 1, 0);
    E_QUANTGRADE = new QLineEdit(this);
    ui::installNumericKeyFilter(E_QUANTGRADE);
    layout->addWidget(E_QUANTGRADE, 1, 1);
    Button2 = new QPushButton(QStringLiteral("&Incluir"), this);
    Button3 = new QPushButton(QStringLiteral("&CONCLUIR"), this);
    layout->addWidget(Button2, 1, 2);
    layout->addWidget(Button3, 1, 3);
    LBL_AVISO_GRADE = new QLabel(this);
    LBL_AVISO_GRADE->hide();
    layout->addWidget(LBL_AVISO_GRADE, 2, 0, 1, 4);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    keys().map(Qt::Key_Escape, [this] { Button3Click(); });
    E_DESCRICAOGRADE->setFocus();
    setMinimumWidth(560);
}

// Call this before the panel is shown for a change. Until it runs, modo_ is Incluir and a click
// inserts; afterwards autocod_ picks the row in the UPDATE's where clause.
void TPanel_IncluirGrade::alterar(qint64 autocod, const QString& descricao, double quantidade)
{
    modo_ = Modo::Alterar;
    autocod_ = autocod;
    Button2->setText(QStringLiteral("&Alterar"));
    E_DESCRICAOGRADE->setText(descricao);
    E_QUANTGRADE->setText(base::floatToStr(quantidade));
}

void TPanel_IncluirGrade::Button2Click()
{
    if (E_DESCRICAOGRADE->text().trimmed().isEmpty()) {
        shell::tell(QStringLiteral("Informe a descrição da grade!"));
        E_DESCRICAOGRADE->setFocus();
        return;
    }
    QString typed = E_QUANTGRADE->text().trimmed();
    if (typed.isEmpty()) {
        shell::tell(QStringLiteral("Informe a quantidade!"));
        E_QUANTGRADE->setFocus();
        return;
    }
    bool ok = false;
    // Unreadable text is not reported here. The flag is tested inside the try, so it ends in the
    // same message as a failed statement, with both fields left as typed.
    const double quantity = base::parseAmount(typed, &ok);
    try {
        if (!ok)
            throw std::runtime_error("quantity");
        db::SqlQuery q(DM->CONEX,
                       modo_ == Modo::Incluir
                           ? QStringLiteral("insert into GRADE (CODPROD_GD,DESCRICAO_GD,QT_GD) VALUES "
                                            "(:CODPROD_GD,:DESCRICAO_GD,:QT_GD)")
                           : QStringLiteral("UPDATE GRADE SET CODPROD_GD=:CODPROD_GD,DESCRICAO_GD=:DESCRICAO_GD,"
                                            "QT_GD=:QT_GD where AUTOCOD_GD=:AUTOCOD_GD"));
        q.setInt(QStringLiteral("CODPROD_GD"), codProd_);
        q.setString(QStringLiteral("DESCRICAO_GD"), E_DESCRICAOGRADE->text());
        q.setDouble(QStringLiteral("QT_GD"), quantity);
        // The AUTOCOD_GD parameter exists only in the UPDATE text, so it is bound only in that
        // mode.
        if (modo_ == Modo::Alterar)
            q.setInt(QStringLiteral("AUTOCOD_GD"), autocod_);
        q.execute();
    } catch (const std::exception&) {
        ui::message(QStringLiteral("Falha na gravação"), shell::identity::caption, ui::Icon::Error);
        return;
    }
    E_DESCRICAOGRADE->clear();
    E_QUANTGRADE->clear();
    if (modo_ == Modo::Incluir) {
        shell::tell(QStringLiteral("Grade gerada com sucesso!"));
        // Counting starts from the number of rows the caller passed in: with 3 rows, the first
        // insert shows 4.
        ++count_;
        LBL_AVISO_GRADE->setText(QStringLiteral("A grade já contém ") + QString::number(count_)
                                 + QStringLiteral(" Itens. Para  vê-los click em Concluir"));
        LBL_AVISO_GRADE->show();
    } else {
        // A change concerns a single row, so success ends the panel here instead of waiting for
        // another entry.
        Button3Click();
        shell::tell(QStringLiteral("Grade ALTERADA com sucesso!"));
    }
    E_DESCRICAOGRADE->setFocus();
}
