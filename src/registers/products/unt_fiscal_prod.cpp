/*
 * Registers a product of the main database in a separate fiscal database, with its own name,
 * stock, cost and prices. fiscal::definirCaminho stores where that database lies, and the confirm
 * step reads the same setting back before it goes on. In the window, margin, term price, discount
 * and cash price are derived from one another when the user leaves a field after typing in it.
 * Confirming checks the fields, reads the source through DM->CONEX and writes through DM->CONEX_TF
 * in one transaction.
 */
#include "registers/products/unt_fiscal_prod.h"

#include "data/config_keys.h"
#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "platform/db/connection.h"
#include "platform/db/error_text.h"
#include "platform/db/transaction.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/field_hooks.h"
#include "platform/ui/key_filters.h"
#include "registers/products/product_copy.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/program_message.h"
#include "shell/system_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kFile = QStringLiteral("controle.fdb");

// Reports unreadable text through ok, which lets the confirm step tell a wrong entry from a real
// zero; typedOrZero has no such flag and serves the recalculations and fields already checked.
double typed(const QLineEdit* edit, bool* ok)
{
    return base::parseAmount(edit->text(), ok);
}

double typedOrZero(const QLineEdit* edit)
{
    return base::parseAmount(edit->text());
}

QString shown(double v)
{
    return base::formatFloat(QStringLiteral("0.00"), v);
}

// Holds the IPI text of the last confirmation for as long as the program runs, so the next window
// opens with it filled in. Returned by reference because the confirm step assigns to it.
QString& lastIpi()
{
    static QString value;
    return value;
}

} // namespace

namespace fiscal {

// Returns the path of the controle.fdb lying directly in the folder, or an empty string when the
// folder or the file is absent. Names are compared without case and the spelling on disk is
// returned, so CONTROLE.FDB is also found on a case-sensitive file system.
QString controleIn(const QString& folder)
{
    const QString resolved = base::resolvePath(QString(folder).replace(u'\\', u'/'));
    const QDir dir(resolved);
    if (!dir.exists())
        return {};
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(kFile, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// Asks for a folder, finds the database in it and saves the path, file name included, under
// CAMINHOF_BD_MAQ. The returns before the write leave the stored setting as it was. The database
// is not opened here; testaConexao does that.
void definirCaminho()
{
    const QString folder = ui::inputBox(
        shell::identity::caption,
        QStringLiteral("informe o caminho do banco de dados fiscal, tipo       [ C:\\QUIRANOVA\\DADOS ] não precisar "
                       "informar o Nome do Banco"));
    if (folder.trimmed().isEmpty()) {
        shell::tell(QStringLiteral("Processo cancelado!"));
        return;
    }
    // Runs over the untrimmed text, so a tab or line break at either end is refused too.
    for (const QChar c : folder) {
        if (c.category() == QChar::Other_Control) {
            shell::showWarning(QStringLiteral("O caminho informado contém caracteres inválidos!"));
            return;
        }
    }
    const QString file = controleIn(folder.trimmed());
    if (file.isEmpty()) {
        shell::showWarning(
            QStringLiteral("Não foi possível localizar o Banco de dados CONTROLE.FDB neste caminho informado:")
            + QStringLiteral("\n\n") + folder);
        return;
    }
    if (!shell::SystemSettings::write(data::cfg::CAMINHOF_BD_MAQ, file)) {
        shell::showWarning(QStringLiteral("Não foi possível gravar o caminho no arquivo config.ini!"));
        return;
    }
    shell::tell(QStringLiteral("Conexão com o banco de dados Fiscal realizada com sucesso!"));
}

} // namespace fiscal

TForm_fiscalprod::TForm_fiscalprod(qint64 code, const QString& name, double stock, double cost, QWidget* parent)
    : ui::Form(parent), code_(code)
{
    setObjectName(QStringLiteral("Form_fiscalprod"));
    setCaption(QStringLiteral("CONTROLE ESTOQUE FISCAL"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("CONTROLE ESTOQUE FISCAL"), this), 0, 0, 1, 4);
    auto add = [&](QLineEdit*& edit, const QString& caption, int row, int column, const QString& text) {
        layout->addWidget(new QLabel(caption, this), row, column);
        edit = new QLineEdit(text, this);
        layout->addWidget(edit, row, column + 1);
    };
    add(ED_NOME_F, QStringLiteral("PRODUTO:"), 1, 0, name);
    layout->addWidget(ED_NOME_F, 1, 1, 1, 3);
    ED_NOME_F->setMaxLength(70);
    ui::setUpperCase(ED_NOME_F);
    add(ED_ESTOQUE_F, QStringLiteral("ESTOQUE INICIAL:"), 2, 0, base::floatToStr(stock));
    add(ED_CUSTO_F, QStringLiteral("CUSTO UNITÁRIO:"), 2, 2, shown(cost));
    add(ED_IPI_F, QStringLiteral("IPI %"), 3, 0, lastIpi());
    add(ED_LUCRO_F, QStringLiteral("Lucro a Prazo %"), 3, 2, QString());
    add(ED_PRAZO_F, QStringLiteral("Pc. Venda a Prazo"), 4, 0, shown(0));
    add(ED_DESC_F, QStringLiteral("Desconto à Vista %"), 4, 2, QString());
    add(ED_VISTA_F, QStringLiteral("Pc. Venda à Vista"), 5, 0, shown(0));
    for (QLineEdit* e : {ED_ESTOQUE_F, ED_CUSTO_F, ED_IPI_F, ED_LUCRO_F, ED_PRAZO_F, ED_DESC_F, ED_VISTA_F})
        ui::installNumericKeyFilter(e);
    BTN_CONFIRMAR_F = new QPushButton(QStringLiteral("&CONFIRMAR"), this);
    BTN_CANCELAR_F = new QPushButton(QStringLiteral("C&ANCELAR"), this);
    layout->addWidget(BTN_CONFIRMAR_F, 6, 2);
    layout->addWidget(BTN_CANCELAR_F, 6, 3);

    reactToTyping(ED_LUCRO_F, &TForm_fiscalprod::ED_LUCRO_FExit);
    reactToTyping(ED_IPI_F, &TForm_fiscalprod::ED_IPI_FExit);
    reactToTyping(ED_PRAZO_F, &TForm_fiscalprod::ED_PRAZO_FExit);
    reactToTyping(ED_DESC_F, &TForm_fiscalprod::ED_DESC_FExit);
    reactToTyping(ED_VISTA_F, &TForm_fiscalprod::ED_VISTA_FExit);
    keys().map(Qt::Key_Escape, [this] { reject(); });
    connect(BTN_CANCELAR_F, &QPushButton::clicked, this, [this] {
        ED_LUCRO_F->clear();
        ED_DESC_F->clear();
        reject();
    });
    // Closing depends on finished_, not on the returned value: a refusal by the checks comes
    // before it is set and keeps the window open.
    connect(BTN_CONFIRMAR_F, &QPushButton::clicked, this, [this] {
        BTN_CONFIRMAR_FClick();
        if (finished_)
            accept();
    });
    ED_ESTOQUE_F->setFocus();
    setMinimumWidth(620);
}

// Runs the reaction only when the user has typed in the field since its last exit; erase both
// tests and clears that mark. Qt does not emit textEdited for setText, so a value written by
// another reaction leaves its field unmarked, and tabbing through does not recalculate from
// rounded text.
void TForm_fiscalprod::reactToTyping(QLineEdit* edit, void (TForm_fiscalprod::*reaction)())
{
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { typed_.insert(edit); });
    ui::onExit(edit, [this, edit, reaction] {
        if (typed_.erase(edit))
            (this->*reaction)();
    });
}

// Term price from cost and margin: cost 50 with margin 20 gives 50 + 50 * 20 / 100 = 60. The flag
// lets a later IPI entry repeat this.
void TForm_fiscalprod::ED_LUCRO_FExit()
{
    marginTyped_ = true;
    const double cost = typedOrZero(ED_CUSTO_F);
    const double margin = typedOrZero(ED_LUCRO_F);
    ED_PRAZO_F->setText(shown(cost + cost * margin / 100.0));
}

// Without a typed margin nothing is recalculated, so an IPI entry does not replace a term price
// entered by hand.
void TForm_fiscalprod::ED_IPI_FExit()
{
    if (marginTyped_)
        ED_LUCRO_FExit();
}

// Inverse of the margin calculation: term 100 over cost 80 gives 100 / 80 * 100 - 100 = 25. The
// rate keeps four decimals, against two for prices, to stay close to the price it came from. A
// zero term price clears the margin.
void TForm_fiscalprod::ED_PRAZO_FExit()
{
    const double term = typedOrZero(ED_PRAZO_F);
    const double cost = typedOrZero(ED_CUSTO_F);
    if (term == 0) {
        ED_LUCRO_F->clear();
        return;
    }
    if (cost == 0)
        return; // no margin over a zero cost
    ED_LUCRO_F->setText(base::formatFloat(QStringLiteral("0.0000"), term / cost * 100.0 - 100.0));
}

// Cash price from the discount: term 200 with discount 10 gives 200 - 200 * 10 / 100 = 180.
void TForm_fiscalprod::ED_DESC_FExit()
{
    const double term = typedOrZero(ED_PRAZO_F);
    const double discount = typedOrZero(ED_DESC_F);
    ED_VISTA_F->setText(shown(term - term * discount / 100.0));
}

// Inverse of the discount calculation: cash 90 on term 120 gives 100 - 90 / 120 * 100 = 25. A cash
// price above the term price gives a negative discount.
void TForm_fiscalprod::ED_VISTA_FExit()
{
    const double term = typedOrZero(ED_PRAZO_F);
    if (term == 0)
        return; // no discount over a zero term price
    const double cash = typedOrZero(ED_VISTA_F);
    ED_DESC_F->setText(base::formatFloat(QStringLiteral("0.0000"), 100.0 - cash / term * 100.0));
}

bool TForm_fiscalprod::testaConexao()
{
    try {
        DM->openCONEX_TF();
        return true;
    } catch (const std::exception& e) {
        shell::showWarning(db::describeErrorWithin(
            QStringLiteral("HOUVE FALHA NO TESTE DE CONEXÃO COM O BANCO DE DADOS FISCAL\n\n"), e,
            QStringLiteral("\n\nPara configurar um caminho válido de seu Banco de Dados Fiscal, favor click "
                           "dentro do campo PRODUTO e pressione CTRL+F9")));
        return false;
    }
}

bool TForm_fiscalprod::BTN_CONFIRMAR_FClick()
{
    bool ok = false;
    const double cost = typed(ED_CUSTO_F, &ok);
    if (!ok || cost == 0) {
        shell::showWarning(QStringLiteral("Favor informe o Custo Unitário!"));
        return false;
    }
    const QString path = shell::SystemSettings::readString(data::cfg::CAMINHOF_BD_MAQ).trimmed();
    if (path.isEmpty()) {
        shell::showWarning(
            QStringLiteral("Não existe caminho do Banco de dados Fiscal definido, favor coloque o Cursor em NOME "
                           "DO PRODUTO e Pressione CTRL+F9"));
        return false;
    }
    // A path holding a colon, such as one with a drive letter or a host prefix, is not looked up
    // on the local disk; opening the connection further down decides whether it works.
    if (!path.contains(u':') && !QFileInfo::exists(base::resolvePath(path))) {
        shell::showWarning(QStringLiteral("Não foi possível encontrar o Banco de Dados Fiscal neste caminho definido: ")
                           + path);
        return false;
    }
    // Remembered before the remaining checks, so the text is kept for the next window even if this
    // attempt is refused below.
    lastIpi() = ED_IPI_F->text();
    product_copy::FiscalValues values;
    values.name = ED_NOME_F->text().trimmed();
    values.cost = cost;
    // Every field is checked before the fiscal transaction starts.
    const std::pair<QLineEdit*, QString> checks[] = {{ED_ESTOQUE_F, QStringLiteral("ESTOQUE INICIAL")},
                                                     {ED_LUCRO_F, QStringLiteral("Lucro a Prazo")},
                                                     {ED_PRAZO_F, QStringLiteral("Pc. Venda a Prazo")},
                                                     {ED_DESC_F, QStringLiteral("Desconto à Vista")},
                                                     {ED_VISTA_F, QStringLiteral("Pc. Venda à Vista")}};
    for (const auto& [edit, caption] : checks) {
        bool valid = false;
        typed(edit, &valid);
        // Margin and discount may be blank, but text that is present must still be a number. The
        // other fields listed need a number.
        const bool optional = edit == ED_LUCRO_F || edit == ED_DESC_F;
        if (!valid && !(optional && edit->text().trimmed().isEmpty())) {
            shell::showWarning(QStringLiteral("Valor inválido informado no campo ") + caption);
            edit->setFocus();
            return false;
        }
    }
    values.stock = typedOrZero(ED_ESTOQUE_F);
    // Assigned only when filled in, so a blank margin is not passed on as a typed zero; the
    // discount follows the same rule.
    if (!ED_LUCRO_F->text().trimmed().isEmpty())
        values.margin = typedOrZero(ED_LUCRO_F);
    values.term = typedOrZero(ED_PRAZO_F);
    if (!ED_DESC_F->text().trimmed().isEmpty())
        values.discount = typedOrZero(ED_DESC_F);
    values.cash = typedOrZero(ED_VISTA_F);
    if (values.name.isEmpty()) {
        shell::showWarning(QStringLiteral("Informe o nome do produto!"));
        ED_NOME_F->setFocus();
        return false;
    }

    product_copy::Row source;
    try {
        if (!DM->CONEX_TF.isOpen())
            DM->openCONEX_TF();
        source = product_copy::readSource(DM->CONEX, code_);
        if (product_copy::nameExists(DM->CONEX_TF, values.name)
            && !ui::confirm(QStringLiteral("ATENÇÃO...\n\nEste produto já existe no Cadastro Fiscal com esse mesmo "
                                           "nome. Se continuar o procedimento, será criado um Novo Produto com esses "
                                           "mesmos dados, gerando uma duplicidade. Deseja Processeguir?"),
                            shell::identity::caption)) {
            shell::tell(QStringLiteral("Processo Cancelado!"));
            return false;
        }
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    bool ipiOk = false;
    // A blank IPI counts as 0 and leaves ipiOk false, which is why the next test looks at the text
    // again.
    values.ipi = ED_IPI_F->text().trimmed().isEmpty() ? 0.0 : typed(ED_IPI_F, &ipiOk);
    if (!ED_IPI_F->text().trimmed().isEmpty() && !ipiOk) {
        shell::showWarning(QStringLiteral("Valor inválido informado no camo IPI"));
        ED_IPI_F->setFocus();
        return false;
    }

    bool failed = false;
    finished_ = true;
    try {
        db::Transaction transaction(DM->CONEX_TF);
        qint64 key = 0;
        // The key has its own try so that its failure gets a specific message; failed then skips
        // the insert and leads to the rollback.
        try {
            key = product_copy::fiscalKey(DM->CONEX_TF, code_);
        } catch (const std::exception&) {
            shell::showWarning(
                QStringLiteral("Falha ao tentar configurar o Índice do Gerador do Banco de dados Fiscal para o "
                               "númer atual do código gerado!"));
            failed = true;
        }
        if (!failed) {
            try {
                product_copy::insert(DM->CONEX_TF, product_copy::fiscalRow(source, key, values));
            } catch (const std::exception& e) {
                shell::showWarning(QStringLiteral("Falha na nos Parâmetros passados. Detalhes:")
                                   + db::describeError(e));
                failed = true;
            }
        }
        if (failed) {
            transaction.rollback();
        } else {
            transaction.commit();
            // Recorded after the commit, so the code is kept only for a row that was stored.
            fiscalCode_ = key;
        }
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) {
        shell::showWarning(QStringLiteral("Falha ao tentar incluir o Produto no Banco de dados Fiscal"));
        return false;
    }
    shell::tell(QStringLiteral("Produto incluso no fiscal com sucesso!"));
    ED_LUCRO_F->clear();
    return true;
}
