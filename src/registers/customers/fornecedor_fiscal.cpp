/*
 * Copies the current supplier row into a second Firebird database, the fiscal one, and records
 * where that database's file lies. The copy opens DM->CONEX_TF, asks the user, opens it again,
 * settles the code of the new row, then inserts and commits. The source dataset is only read. The
 * code is the one value that may differ from the source row, since a number already used in the
 * fiscal table is replaced by one drawn from that database's own generator.
 */
#include "registers/customers/fornecedor_fiscal.h"

#include "data/config_keys.h"
#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/ui/dialogs.h"
#include "shell/error_door.h"
#include "shell/program_identity.h"
#include "shell/system_settings.h"

#include <QDir>
#include <QFileInfo>

namespace suppliers {

namespace {

// Each name is used three times: as a column of the insert, as its parameter, and as the field
// read from the source row. A name added here must therefore exist both in the fiscal table and in
// the dataset passed in.
const char* const kCopied[] = {"autcod_for",     "nome_for",       "end_for",         "compl_for",  "bairro_for",
                               "cidade_for",     "uf_for",         "cep_for",         "cnpj_for",   "insc_est_for",
                               "fone1_for",      "fone2_for",      "site_for",        "e_mail_for", "repres_for",
                               "fone1_repr_for", "fone2_repr_for", "e_mail_repr_for", "obs_for"};

QString insertSql()
{
    // Both lists are filled in the same pass and so stay in step: the columns start
    // autcod_for,nome_for and the values start :autcod_for,:nome_for.
    QStringList columns, params;
    for (const char* c : kCopied) {
        columns << QString::fromLatin1(c);
        params << u':' + QString::fromLatin1(c);
    }
    return QStringLiteral("insert into fornecedor (") + columns.join(u',') + QStringLiteral(") values (")
        + params.join(u',') + u')';
}

bool codeTaken(db::Connection& fiscal, int code)
{
    // Only the presence of a row matters, so eof straight after the open means the code is free.
    db::SqlQuery query(fiscal, QStringLiteral("SELECT AUTCOD_FOR FROM FORNECEDOR WHERE AUTCOD_FOR = :CODIGO"));
    query.setInt(QStringLiteral("CODIGO"), code);
    query.open();
    return !query.eof();
}

// The next value of the suppliers' generator there that no supplier holds.
int nextFreeCode(db::Connection& fiscal)
{
    // GEN_ID moves the generator on by 1 at each pass, and a rollback does not take that back.
    // With the generator at 40 and suppliers 41 and 42 present, the loop draws 41, 42 and 43 and
    // returns 43.
    for (;;) {
        db::SqlQuery next(fiscal, QStringLiteral("SELECT GEN_ID(GEN_FORNECEDOR_ID, 1) FROM RDB$DATABASE"));
        next.open();
        const int code = next.field(0).asInt();
        next.close();
        if (!codeTaken(fiscal, code))
            return code;
    }
}

} // namespace

void configurarBancoFiscal()
{
    const QString folder = ui::inputBox(
        shell::identity::caption,
        QStringLiteral("informe o caminho do banco de dados fiscal, tipo       [ C:\\QUIRANOVA\\DADOS ] não precisar "
                       "informar o Nome do Banco"));
    // A blank answer counts as a cancel and leaves the stored path as it was.
    if (folder.trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Processo cancelado!"));
        return;
    }
    const QDir dir(QDir::fromNativeSeparators(folder.trimmed()));
    QString file;
    // Both spellings are tried because file names can be case-sensitive; the first one found wins.
    for (const QString& name : {QStringLiteral("controle.fdb"), QStringLiteral("CONTROLE.FDB")})
        if (QFileInfo::exists(dir.filePath(name))) {
            file = dir.filePath(name);
            break;
        }
    if (file.isEmpty()) {
        ui::showMessage(
            QStringLiteral("Não foi possível localizar o Banco de dados CONTROLE.FDB neste caminho informado:")
            + QStringLiteral("\r\r") + folder);
        return;
    }
    // The stored value is the full path with the file name, although the user types only the
    // folder.
    shell::SystemSettings::write(data::cfg::CAMINHOF_BD_MAQ, QDir::toNativeSeparators(file));
    ui::showMessage(QStringLiteral("Conexão com o banco de dados Fiscal realizada com sucesso!"));
}

bool duplicarNoBancoFiscal(const db::ClientDataSet& forne)
{
    if (!forne.isActive() || forne.isEmpty())
        return false;
    // A failed first try shows how to set the path but does not end the copy; the second open,
    // after the question, does that.
    try {
        DM->openCONEX_TF();
    } catch (const std::exception& e) {
        ui::showMessage(db::describeErrorWithin(
            QStringLiteral("HOUVE FALHA NO TESTE DE CONEXÃO COM O BANCO DE DADOS FISCAL\r\r"), e,
            QStringLiteral("\r\rPara configurar um caminho válido de seu Banco de Dados Fiscal, favor "
                           "click dentro do campo NOME DO FORNECEDOR e pressione CTRL+F9")));
    }
    if (!ui::confirm(QStringLiteral("Deseja Criar uma Duplicação deste Fornecedor no Banco de dados Fiscal?"),
                     shell::identity::caption)) {
        ui::showMessage(QStringLiteral("Processo Cancelado!"));
        return false;
    }
    try {
        DM->openCONEX_TF();
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    db::Connection& fiscal = DM->CONEX_TF;
    db::Transaction transaction(fiscal);
    const db::Field* codeField = forne.fieldByName(QStringLiteral("AUTCOD_FOR"));
    // The 0 for a null code is only a placeholder: the branches below test the field itself, and a
    // null one gets its code from the generator.
    int code = codeField->isNull() ? 0 : codeField->asInteger();
    try {
        // Three cases: a code in use there is replaced once the user agrees, a free code is kept,
        // and a missing code is drawn.
        if (!codeField->isNull() && codeTaken(fiscal, code)) {
            const ui::Answer answer = ui::message(
                QStringLiteral("Já existe um Fornecedor com esse mesmo código de Fornecedor atual... Se continuar, a "
                               "Duplicação será realizada mais com um Novo Código, diferente deste. DESEJA CONTINUAR?"),
                shell::identity::caption, ui::Icon::Warning, ui::Buttons::YesNo, ui::Answer::No);
            if (answer != ui::Answer::Yes) {
                ui::showMessage(QStringLiteral("Processo de Duplicação Cancelado!"));
                transaction.rollback();
                return false;
            }
            code = nextFreeCode(fiscal);
        } else if (!codeField->isNull()) {
            // Trouble with the generator is only reported; the copy goes on with the code it has.
            try {
                db::SqlQuery max(fiscal, QStringLiteral("SELECT MAX(AUTCOD_FOR) AS MAX_CODIGO FROM FORNECEDOR"));
                max.open();
                const int highest = max.eof() || max.field(0).isNull() ? 0 : max.field(0).asInt();
                max.close();
                // Keeps the generator from later handing out the code stored now. With 40 as the
                // highest and 57 as the code, it is set to 57 and next gives 58; with code 12 it
                // stays untouched, being below the highest.
                if (code >= highest && highest > 0)
                    db::SqlQuery(fiscal, QStringLiteral("SET GENERATOR GEN_FORNECEDOR_ID TO %1").arg(code)).execute();
            } catch (const std::exception&) {
                ui::showMessage(QStringLiteral("Falha ao tentar configurar o Índice do Gerador do Banco de dados "
                                               "Fiscal para o número atual do código gerado!"));
            }
        } else {
            code = nextFreeCode(fiscal);
        }
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    try {
        db::SqlQuery insert(fiscal, insertSql());
        // The code comes from the choice made above, not from the row; the other values pass over
        // unchanged.
        for (const char* c : kCopied) {
            const QString name = QString::fromLatin1(c);
            if (name == QLatin1String("autcod_for"))
                insert.setInt(name, code);
            else
                insert.setParam(name, forne.fieldByName(name)->value());
        }
        insert.execute();
        transaction.commit();
    } catch (const std::exception& e) {
        ui::showMessage(QStringLiteral("Falha nos Parâmetros passados. Detalhes:") + db::describeError(e));
        transaction.rollback();
        ui::showMessage(QStringLiteral("Houve falha... não foi possível realizar a Duplicação!!"));
        return false;
    }
    ui::showMessage(QStringLiteral("Fornecedor Duplicado no Banco de dados Fiscal com SUCESSO!"));
    return true;
}

} // namespace suppliers
