/*
 * Turns the sale on the counter's screen into a stored pre-sale. salvar copies the screen and the
 * shared datasets of DM into a Master and its Items, gravar opens the transaction, and escrever
 * writes the master, then the items, then deletes what the screen no longer has. A failed write
 * travels up as a text, not an exception, and gravar commits only when that text is empty. The
 * copies are taken first because the screen is cleared after the commit, while the number and
 * total are still needed for the list.
 */
#include "sales/presale_save.h"

#include "data/unt_mod.h"
#include "platform/base/format.h"
#include "platform/db/client_dataset.h"
#include "platform/db/error_text.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/ui/dialogs.h"
#include "sales/sale_commit.h"
#include "sales/sale_commit_sql.h"
#include "sales/sale_item_write.h"
#include "sales/sale_rules.h"
#include "sales/unt_prevenda.h"
#include "sales/unt_vendar.h"
#include "shell/error_door.h"
#include "shell/session.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTime>

#include <set>

namespace sales::presale {

namespace {

// As STATUS_VEN this must equal the literal in the WHERE clause of presale_sql.cpp, or a saved
// sale would not appear in the list. The same text also fills MEIO_PAGTO_VEN and
// CLIENTE_AVULSO_VEN.
const QString kPreVenda = QStringLiteral("PRE-VENDA");

QString detalhe(const QString& texto, const std::exception& e)
{
    return texto + db::describeError(e);
}

// An absent value is bound as NULL, so a sale without a seller or client stays distinct from one
// with code 0.
void setOptional(db::SqlQuery& q, const QString& name, const std::optional<qint64>& value)
{
    if (value)
        q.setInt(name, *value);
    else
        q.setNull(name);
}

// Binds fixed blanks or zeros to the payment, cash desk and commission columns, whatever the
// master dataset holds for them. DATA_VEN is the day of this save, so saving an older pre-sale
// again binds the new day.
void gravarMestre(const Master& m, qint64 codOper)
{
    db::SqlQuery q(DM->CONEX, commit_sql::insertMaster());
    q.setInt(QStringLiteral("AUTOCOD_VEN"), m.autocod);
    q.setInt(QStringLiteral("N_PED_VEN"), m.nPed);
    q.setInt(QStringLiteral("N_NF_VEN"), m.nNf);
    q.setDate(QStringLiteral("DATA_VEN"), QDate::currentDate());
    setOptional(q, QStringLiteral("CODVENDOR_VEN"), m.vendedor);
    q.setString(QStringLiteral("TIPO_VEN"), QStringLiteral("Produtos"));
    setOptional(q, QStringLiteral("CODCLI_VEN"), m.cliente);
    q.setString(QStringLiteral("FORM_PG_VEN"), QString());
    q.setString(QStringLiteral("MEIO_PAGTO_VEN"), kPreVenda);
    q.setString(QStringLiteral("N_PAR_VEN"), QString());
    q.setDouble(QStringLiteral("VLR_ENT_VEN"), 0);
    q.setInt(QStringLiteral("ID_CAIXA_VEN"), 0);
    q.setDouble(QStringLiteral("IND_DESC_VEN"), m.indDesc);
    q.setDouble(QStringLiteral("VLR_DES_VEN"), m.vlrDesc);
    q.setDouble(QStringLiteral("VLR_TOTAL_VEN"), m.total);
    q.setDouble(QStringLiteral("T_COMISSAO_VEN"), 0);
    q.setDouble(QStringLiteral("TOTAL_SERV"), 0);
    q.setInt(QStringLiteral("COD_OPER_VEN"), codOper);
    q.setString(QStringLiteral("CLIENTE_AVULSO_VEN"), kPreVenda);
    q.setString(QStringLiteral("END_ENTREGA_VEN"), QStringLiteral("CLIENTE PRE-VENDA"));
    q.setString(QStringLiteral("OBS_VEN"), QString());
    q.setString(QStringLiteral("MODO_VEN"), m.modo);
    q.setString(QStringLiteral("STATUS_VEN"), kPreVenda);
    q.execute();
}

// The key comes apart from the item because a new item still carries autocod 0. Date and time come
// from the caller so that the rows of one save share a single moment.
void gravarItem(db::SqlQuery& q, const Item& i, qint64 chave, const QDate& hoje, const QTime& agora)
{
    SaleItemRow row;
    row.autocod = chave;
    row.venda = i.codVd;
    row.produto = i.produto;
    row.qt = i.qt;
    row.valor = i.valor;
    row.total = i.total;
    row.data = hoje;
    row.hora = agora;
    row.comissao = 0.0;
    row.grade = i.grade;
    row.descrGrade = i.descrGrade;
    row.usaCompos = i.usaCompos;
    row.codBarra = i.codBarra;
    writeSaleItem(q, row);
}

// The writes of one save inside the caller's transaction; the text of the
// first failure, or empty.
QString escrever(const Master& m, const std::vector<Item>& items, qint64 codOper)
{
    try {
        // Concluded at a cashier meanwhile: stored back it would be a pre-sale
        // again, its sold items gone.
        if (concludedElsewhere(DM->CONEX, m.autocod))
            return kConcludedElsewhere;
        gravarMestre(m, codOper);
    } catch (const std::exception& e) {
        return detalhe(QStringLiteral("Falha na atualização tabela Mestre de Vendas. Processo cancelado. DETALHE:"), e);
    }
    const QString falhaDetalhe = QStringLiteral("Falha na atualização tabela detalhe de vendas. Processo cancelado. "
                                                "DETALHE:");
    const QDate hoje = QDate::currentDate();
    const QTime agora = QTime::currentTime();
    std::set<qint64> naTela;
    // One statement serves the whole loop; gravarItem only binds new values and executes it again.
    db::SqlQuery ins(DM->CONEX, commit_sql::insertItem());
    for (const Item& i : items) {
        qint64 chave = i.autocod;
        // An item not stored yet gets its key here, before the insert. The list is const, so the
        // key is not written back: after a rollback the item is still 0 and the next attempt asks
        // for another key.
        if (chave == 0) {
            try {
                db::SqlQuery k(DM->CONEX, commit_sql::newItemKey());
                k.execute();
                chave = k.field(QStringLiteral("ID")).asInt64();
            } catch (const std::exception& e) {
                return detalhe(QStringLiteral("Falha criação o código para o campo autocod_vd de vendas detalhe. "
                                              "Processo cancelado. DETALHE:"),
                               e);
            }
        }
        // New keys are recorded too. Their rows are already in the table when the SELECT below
        // runs, and without this entry they would be deleted as removed items.
        naTela.insert(chave);
        try {
            gravarItem(ins, i, chave, hoje, agora);
        } catch (const std::exception& e) {
            return detalhe(falhaDetalhe, e);
        }
    }
    // Items removed from the screen since the last save must not stay stored.
    try {
        // The surplus keys are collected first and deleted once the reading query is out of scope,
        // so no row is deleted under an open cursor.
        std::vector<qint64> fora;
        {
            db::SqlQuery q(DM->CONEX, QStringLiteral("SELECT AUTOCOD_VD FROM VENDAS_DET WHERE COD_VD = :VENDA"));
            q.setInt(QStringLiteral("VENDA"), m.autocod);
            for (q.open(); !q.eof(); q.next()) {
                const qint64 chave = q.field(0).asInt64();
                // With 11, 12 and 13 stored and 11, 13 and a new 14 on the screen, the query finds
                // all four and only 12 goes to fora. An empty item list leaves naTela empty, so
                // every stored item of the sale is removed.
                if (!naTela.count(chave))
                    fora.push_back(chave);
            }
        }
        db::SqlQuery del(DM->CONEX, QStringLiteral("DELETE FROM VENDAS_DET WHERE AUTOCOD_VD = :CHAVE"));
        for (const qint64 chave : fora) {
            del.setInt(QStringLiteral("CHAVE"), chave);
            del.execute();
        }
    } catch (const std::exception& e) {
        return detalhe(falhaDetalhe, e);
    }
    return {};
}

// Text in E_COD_VENDA that is not a number reads as 0, which salvar rejects. Discounts and total
// are taken from the screen in both branches, never from the dataset.
Master mestreDaTela(const TForm_vendaR& f)
{
    Master m;
    m.autocod = f.E_COD_VENDA->text().trimmed().toLongLong();
    auto& ds = *DM->CDS_VENDASMESTRE;
    auto inteiro = [&ds](const char* name) -> std::optional<qint64> {
        const auto* campo = ds.fieldByName(QString::fromLatin1(name));
        if (campo->isNull() || campo->asString().trimmed().isEmpty())
            return std::nullopt;
        return campo->asInt64();
    };
    // The master's own columns, when it holds this sale.
    const bool temLinha = ds.isActive() && (ds.state() != db::DataSetState::Browse || !ds.isEmpty());
    // An empty optional never equals a number, so a row without AUTOCOD_VEN takes the else branch.
    // There the order and invoice numbers stay 0, seller and client stay absent, and the mode
    // follows the screen's wholesale setting. A dataset being edited or inserted counts as holding
    // a row even while isEmpty() is true.
    if (temLinha && inteiro("AUTOCOD_VEN") == m.autocod) {
        m.nPed = inteiro("N_PED_VEN").value_or(0);
        m.nNf = inteiro("N_NF_VEN").value_or(0);
        m.vendedor = inteiro("CODVENDOR_VEN");
        m.cliente = inteiro("CODCLI_VEN");
        m.modo = ds.fieldByName(QStringLiteral("MODO_VEN"))->asString();
    } else {
        m.modo = f.atacado() ? QStringLiteral("ATA") : QStringLiteral("VAR");
    }
    m.indDesc = base::parseAmount(f.ED_DESC->text());
    m.vlrDesc = base::parseAmount(f.C_DESCONTO->text());
    m.total = f.totalNaTela().toDouble();
    return m;
}

std::vector<Item> itensDaTela()
{
    std::vector<Item> items;
    auto& ds = *DM->CDS_VENDASR;
    if (!ds.isActive())
        return items;
    auto f = [&ds](const char* name) { return ds.fieldByName(QString::fromLatin1(name)); };
    ds.disableControls();
    // Turns the controls back on when the function is left, also when reading a field throws
    // halfway through the loop.
    struct Volta {
        db::ClientDataSet& ds;
        ~Volta() { ds.enableControls(); }
    } volta{ds};
    for (ds.first(); !ds.eof(); ds.next()) {
        Item i;
        // A null key becomes 0, the mark by which escrever knows it must create one.
        i.autocod = f("AUTOCOD_VD")->isNull() ? 0 : f("AUTOCOD_VD")->asInt64();
        i.codVd = f("COD_VD")->asInt64();
        i.produto = f("CODPROD_VD")->asInt64();
        i.qt = f("QT_VD")->asFloat();
        i.valor = f("VLR_VD")->asFloat();
        i.total = f("TOTAL_VD")->asFloat();
        if (!f("GRADE_VD")->isNull())
            i.grade = f("GRADE_VD")->asInt64();
        i.descrGrade = f("DESCR_GRADE")->asString();
        i.usaCompos = f("USA_COMPOS")->asString();
        i.codBarra = f("CODBARRA_VD")->asString();
        items.push_back(i);
    }
    return items;
}

} // namespace

// Failure arrives in two ways: as a text from escrever, followed by an explicit rollback, or as an
// exception from the transaction or a statement outside escrever's own handlers. Both messages are
// shown after the transaction object is gone, so none stays open while the user reads.
bool gravar(const Master& master, const std::vector<Item>& items, qint64 codOper)
{
    QString falha;
    try {
        db::Transaction tx(DM->CONEX);
        falha = escrever(master, items, codOper);
        if (falha.isEmpty()) {
            tx.commit();
            return true;
        }
        tx.rollback();
    } catch (const std::exception& e) {
        shell::showError(e);
        return false;
    }
    shell::showError(falha);
    return false;
}

void salvar(TForm_vendaR& f)
{
    Master m;
    std::vector<Item> items;
    try {
        m = mestreDaTela(f);
        items = itensDaTela();
    } catch (const std::exception& e) {
        shell::showError(e);
        return;
    }
    // A missing or non-numeric sale number ends here without a message; gravar has already shown
    // its own failures.
    if (m.autocod <= 0 || !gravar(m, items, shell::session().cod_oper))
        return;

    f.limparVenda();
    DM->CDS_VENDASMESTRE->close();
    f.ComboBox1->setEnabled(true);
    DM->acao.clear();
    f.E_CODPROD->setFocus();

    const QString numero = base::formatFloat(QStringLiteral("#0000"), double(m.autocod));
    f.setCaption(f.windowTitle() + QStringLiteral("                                 Último Nº Pré-Venda: ") + numero);
    // The sale is committed by now, so an error while showing the list is reported by itself and
    // undoes nothing.
    try {
        TForm_prevenda lista(&f);
        lista.mostrarConcluida(m.autocod, m.total);
        ui::showModal(&lista);
    } catch (const std::exception& e) {
        shell::showError(e);
    }
}

} // namespace sales::presale
