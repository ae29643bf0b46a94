// Committing a cash sale of 5 items: the sale commit (payment rows, stock,
// cash book, master, items) against the same statements run bare in one
// transaction, each text prepared once as the commit does. Goal: the commit
// at most 1.3x the bare statements.

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/script.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/ui/test_responder.h"
#include "sales/sale_commit.h"
#include "sales/sale_commit_sql.h"
#include "sales/sale_conclusion.h"
#include "sales/unt_fechavenda.h"
#include "shell/session.h"
#include "support/project_database.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTime>

#include <memory>

namespace {

struct World {
    std::unique_ptr<qn::test::TempDatabase> database = qn::test::projectDatabase();
    TDM dm;
    World()
    {
        DM = &dm;
        dm.CONEX.open(database->params());
        db::executeScript(dm.CONEX, QStringLiteral(R"(
            SET TERM ^ ;
            EXECUTE BLOCK AS DECLARE I INTEGER = 1;
            BEGIN WHILE (I <= 5) DO BEGIN
              INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, UND_PROD, ESTOQ_PROD, PV_VISTA_PROD)
              VALUES (:I, 'PRODUTO ' || :I, 'UN', 100000000, 2);
              I = I + 1;
            END END^
            SET TERM ; ^
        )"));
    }
};

World& world()
{
    static World w;
    return w;
}

qint64 nextSale()
{
    static qint64 n = 1000;
    return ++n;
}

void BM_BareStatements(benchmark::State& state)
{
    world();
    for (auto _ : state) {
        const qint64 venda = nextSale();
        db::SqlQuery key(DM->CONEX, QStringLiteral("EXECUTE PROCEDURE SP_GEN_CAIXA_ID"));
        key.execute();
        const qint64 caixa = key.field(QStringLiteral("ID")).asInt64();
        db::Transaction tx(DM->CONEX);
        db::SqlQuery q(DM->CONEX, sales::commit_sql::lowerStock());
        for (int p = 1; p <= 5; ++p) {
            q.setDouble(QStringLiteral("QT"), 1);
            q.setInt(QStringLiteral("COD"), p);
            q.execute();
        }
        db::SqlQuery c(DM->CONEX,
                       QStringLiteral("EXECUTE PROCEDURE CAIXA_INS(:SEQ, :DT_CAIXA, :COD_CLI, :DT_MOV,"
                                      " :DESCRICAO, :DOC_ORIG, :VALOR, :TOTAL_PG, :ESPECIE, :CATEGORIA,"
                                      " :TIPO, :COD_OPER)"));
        c.setInt(QStringLiteral("SEQ"), caixa);
        c.setDate(QStringLiteral("DT_CAIXA"), QDate::currentDate());
        c.setDate(QStringLiteral("DT_MOV"), QDate::currentDate());
        c.setInt(QStringLiteral("COD_CLI"), 0);
        c.setString(QStringLiteral("DESCRICAO"), QStringLiteral("Venda"));
        c.setString(QStringLiteral("DOC_ORIG"), QString());
        c.setDouble(QStringLiteral("VALOR"), 10);
        c.setDouble(QStringLiteral("TOTAL_PG"), 10);
        c.setString(QStringLiteral("ESPECIE"), QStringLiteral("Dinheiro"));
        c.setInt(QStringLiteral("CATEGORIA"), 17);
        c.setString(QStringLiteral("TIPO"), QStringLiteral("C"));
        c.setInt(QStringLiteral("COD_OPER"), 1);
        c.execute();
        db::SqlQuery m(DM->CONEX, sales::commit_sql::insertMaster());
        for (const char* name : {"N_NF_VEN", "END_ENTREGA_VEN", "STATUS_VEN", "OBS_VEN", "CLIENTE_AVULSO_VEN"})
            m.setNull(QString::fromLatin1(name));
        m.setInt(QStringLiteral("AUTOCOD_VEN"), venda);
        m.setInt(QStringLiteral("N_PED_VEN"), venda);
        m.setDate(QStringLiteral("DATA_VEN"), QDate::currentDate());
        m.setInt(QStringLiteral("CODVENDOR_VEN"), 0);
        m.setString(QStringLiteral("TIPO_VEN"), QStringLiteral("Produtos"));
        m.setInt(QStringLiteral("CODCLI_VEN"), 0);
        m.setString(QStringLiteral("FORM_PG_VEN"), QStringLiteral("A VISTA"));
        m.setString(QStringLiteral("MEIO_PAGTO_VEN"), QStringLiteral("Dinheiro"));
        m.setString(QStringLiteral("N_PAR_VEN"), QStringLiteral("1"));
        m.setDouble(QStringLiteral("VLR_ENT_VEN"), 0);
        m.setInt(QStringLiteral("ID_CAIXA_VEN"), caixa);
        m.setDouble(QStringLiteral("IND_DESC_VEN"), 0);
        m.setDouble(QStringLiteral("VLR_DES_VEN"), 0);
        m.setDouble(QStringLiteral("VLR_TOTAL_VEN"), 10);
        m.setDouble(QStringLiteral("T_COMISSAO_VEN"), 0);
        m.setDouble(QStringLiteral("TOTAL_SERV"), 0);
        m.setInt(QStringLiteral("COD_OPER_VEN"), 1);
        m.setString(QStringLiteral("MODO_VEN"), QStringLiteral("VAR"));
        m.execute();
        db::SqlQuery drop(DM->CONEX, sales::commit_sql::dropItemsNotKept({}));
        drop.setInt(QStringLiteral("VENDA"), venda);
        drop.execute();
        db::SqlQuery ins(DM->CONEX, sales::commit_sql::insertItem());
        db::SqlQuery k(DM->CONEX, sales::commit_sql::newItemKey());
        for (int p = 1; p <= 5; ++p) {
            k.execute();
            ins.setInt(QStringLiteral("AUTOCOD_VD"), k.field(QStringLiteral("ID")).asInt64());
            ins.setInt(QStringLiteral("COD_VD"), venda);
            ins.setInt(QStringLiteral("CODPROD_VD"), p);
            ins.setDouble(QStringLiteral("QT_VD"), 1);
            ins.setDouble(QStringLiteral("VLR_VD"), 2);
            ins.setDouble(QStringLiteral("TOTAL_VD"), 2);
            ins.setString(QStringLiteral("AT_ESTOQ"), QStringLiteral("S"));
            ins.setNull(QStringLiteral("N_ORDS"));
            ins.setDate(QStringLiteral("DATA_VD"), QDate::currentDate());
            ins.setTime(QStringLiteral("HORA_VD"), QTime::currentTime());
            ins.setDouble(QStringLiteral("DESC_VD"), 0);
            ins.setInt(QStringLiteral("CODVENDEDOR_VD"), 0);
            ins.setNull(QStringLiteral("COMISSAO_VD"));
            ins.setNull(QStringLiteral("GRADE_VD"));
            ins.setString(QStringLiteral("DESCR_GRADE"), QString());
            ins.setString(QStringLiteral("USA_COMPOS"), QString());
            ins.setString(QStringLiteral("CODBARRA_VD"), QString());
            ins.execute();
        }
        tx.commit();
    }
}
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMicrosecond);

void BM_CommitCashSale(benchmark::State& state)
{
    world();
    ui::test::Responder responder;
    shell::session().cod_oper = 1;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 venda = nextSale();
        shell::session().tipo_venda = QStringLiteral("Produtos");
        auto& mestre = *DM->CDS_VENDASMESTRE;
        if (!mestre.isActive())
            mestre.open();
        mestre.append();
        mestre.fieldByName(QStringLiteral("AUTOCOD_VEN"))->setAsInteger(venda);
        mestre.fieldByName(QStringLiteral("MODO_VEN"))->setAsString(QStringLiteral("VAR"));
        auto& itens = *DM->CDS_VENDASR;
        if (!itens.isActive())
            itens.open();
        for (int p = 1; p <= 5; ++p) {
            itens.append();
            itens.fieldByName(QStringLiteral("AUTOCOD_VD"))->setAsInteger(0);
            itens.fieldByName(QStringLiteral("CODPROD_VD"))->setAsInteger(p);
            itens.fieldByName(QStringLiteral("QT_VD"))->setAsFloat(1);
            itens.fieldByName(QStringLiteral("VLR_VD"))->setAsFloat(2);
            itens.fieldByName(QStringLiteral("TOTAL_VD"))->setAsFloat(2);
            itens.post();
        }
        sales::ClosingHandOver h;
        h.total = 10;
        h.sub_total = 10;
        h.pagamento = QStringLiteral("0-Dinheiro");
        h.cod_venda = QString::number(venda);
        h.ind_desconto = QStringLiteral("0");
        // Built and destroyed untimed: the window is not part of the commit.
        auto form = std::make_unique<TForm_fechaVenda>(h);
        TForm_fechaVenda& f = *form;
        f.form_pg = QStringLiteral("A VISTA");
        f.forma_pagto = QStringLiteral("Dinheiro");
        f.especie = QStringLiteral("Dinheiro");
        f.n_parcelas = QStringLiteral("1");
        f.vlr_caixa = 10;
        f.CODCLI_GERAL->setText(QStringLiteral("0"));
        f.COD_VENDEDOR->setText(QStringLiteral("0"));
        state.ResumeTiming();
        if (!sales::concluirVenda(f))
            state.SkipWithError("the commit failed");
        state.PauseTiming();
        responder.clearMessages();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CommitCashSale)->Unit(benchmark::kMicrosecond);

} // namespace
