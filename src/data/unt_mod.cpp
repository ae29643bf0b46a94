/*
 * Holds the database state the program shares: a main connection, a second fiscal one, and the
 * datasets, queries and procedures that work on the main one. The constructor builds and wires
 * these objects while CONEX is still closed; openCONEX connects later, resolving the path first
 * and offering the configuration window once when the open fails. A resolution leaves its outcome
 * in conexDatabase and serverFailure, which requireDatabase turns into an exception. The activity
 * log keeps one row per session in CDS_MONITORA, and setActivityLogOperator has to run before
 * GravarMonit can find an operator's open row.
 */
#include "data/unt_mod.h"

#include "data/config_ini.h"
#include "data/connection_params.h"
#include "data/database_in_use.h"
#include "platform/base/cp1252.h"
#include "platform/base/paths.h"
#include "platform/db/error.h"
#include "platform/db/error_text.h"
#include "platform/ui/dialogs.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

// The constructor does not assign this pointer; the destructor resets it when it still points at
// the module being destroyed.
TDM* DM = nullptr;

namespace {

using db::ClientDataSet;
using db::DataSetEvent;

// Prepares a dataset without opening it. The product and customer registers ask for WhereKeyOnly;
// the other datasets made here take the WhereAll default.
std::unique_ptr<ClientDataSet> makeDataSet(db::Connection& connection, const QString& sql, int packetRecords,
                                           db::UpdateMode mode = db::UpdateMode::WhereAll)
{
    auto dataSet = std::make_unique<ClientDataSet>();
    dataSet->setConnection(&connection);
    dataSet->setCommandText(sql);
    dataSet->setPacketRecords(packetRecords);
    dataSet->setUpdateMode(mode);
    return dataSet;
}

// Packet size that asks for the whole result at once; a positive number is the size of each batch
// of rows.
constexpr int kAll = -1;

// The filter on key -10 gives the dataset its columns without rows, as long as no sale carries
// that key. The LEFT JOIN keeps a sale whose customer code has no row in CLIENTES, with NOME_CLI
// NULL.
const QString kVendaMestreSql =
    QStringLiteral("SELECT V.AUTOCOD_VEN, V.N_PED_VEN, V.N_NF_VEN, V.DATA_VEN, V.CODVENDOR_VEN, V.CODCLI_VEN,"
                   " V.FORM_PG_VEN, V.VLR_ENT_VEN, V.IND_DESC_VEN, V.VLR_DES_VEN, V.MEIO_PAGTO_VEN,"
                   " V.VLR_TOTAL_VEN, V.T_COMISSAO_VEN, V.TIPO_VEN, V.ID_CAIXA_VEN, V.N_PAR_VEN, V.COD_OPER_VEN,"
                   " V.END_ENTREGA_VEN, V.CLIENTE_AVULSO_VEN, C.NOME_CLI, V.TOTAL_SERV, V.MODO_VEN, V.STATUS_VEN"
                   " FROM VENDAS V LEFT JOIN CLIENTES C ON V.CODCLI_VEN = C.COD_CLI"
                   " WHERE V.AUTOCOD_VEN = -10");

// In SQL, joining text with NULL gives NULL, so COALESCE keeps the product name of an item without
// a grade: name CAMISA and a NULL grade give CAMISA and a trailing blank. An item whose product
// row is gone still appears, but with NOMEPROD_VD NULL.
const QString kVendasRSql =
    QStringLiteral("SELECT VD.AUTOCOD_VD, VD.GRADE_VD, VD.DESCR_GRADE, VD.CODPROD_VD, VD.COD_VD,"
                   " P.NOME_PROD || ' ' || COALESCE(VD.DESCR_GRADE, '') AS NOMEPROD_VD, P.UND_PROD,"
                   " VD.QT_VD, VD.VLR_VD, VD.TOTAL_VD, P.COMISSAO_AV_PROD, P.COMISSAO_AP_PROD,"
                   " P.COMISSAOAT_AV_PROD, P.COMISSAOAT_AP_PROD, VD.USA_COMPOS, VD.CODBARRA_VD"
                   " FROM VENDAS_DET VD LEFT JOIN PRODUTOS P ON P.COD_PROD = VD.CODPROD_VD"
                   " WHERE VD.COD_VD = -10");

// The LEFT JOIN keeps cash entries that have no category; an inner join would drop them from the
// list.
const QString kCaixaSql =
    QStringLiteral("SELECT C.SEQ, C.DT_CAIXA, C.COD_CLI, C.DT_MOV, C.DESCRICAO, C.DOC_ORIG, C.VALOR, C.ESPECIE,"
                   " C.TIPO, C.COD_OPER, C.TOTAL_PG, C.CATEGORIA, CT.NOME_CAT FROM CAIXA C LEFT JOIN"
                   " CATEGORIA_DESP CT ON C.CATEGORIA=CT.AUTOCOD");

// Starting statement only: setActivityLogOperator replaces it with one that selects the operator's
// open row.
const QString kMonitoraSql = QStringLiteral("select * from monit where codusu_mon=-10");

} // namespace

TDM::TDM(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    // Uses a connection of its own, so testing a server leaves CONEX untouched. Only db::Error
    // means unreachable; any other exception passes through to the caller of the resolution.
    serverReachable = [this](const QString& database) {
        const db::ConnectionParams params = data::connectionParamsFor(database);
        try {
            db::Connection probe;
            probe.open(params);
            probe.close();
            return true;
        } catch (const db::Error& e) {
            // A server that is down or refuses the user says so before the
            // configuration window opens, and again if it still does after.
            if (!db::serverErrorText(e).isEmpty()) {
                // Kept for requireDatabase, which throws this text if the resolution ends without
                // a database.
                serverFailure = data::connectionFailureText(e, params);
                ui::message(serverFailure, QStringLiteral("QUIRANOVA"), ui::Icon::Error);
            }
            // The answer is false for every db::Error, including those that have no server text
            // and so showed no message.
            return false;
        }
    };
    // The datasets have to exist before connectEvents, which dereferences CDS_VENDASR.
    createDataSets();
    createStatements();
    connectEvents();
}

TDM::~TDM()
{
    // Destroying a module that DM does not point at leaves the global pointer alone.
    if (DM == this)
        DM = nullptr;
}

void TDM::createDataSets()
{
    using db::UpdateMode;
    CDS_LOJA = makeDataSet(CONEX, QStringLiteral("select * from EMPRESA"), kAll);
    CDS_FORNE = makeDataSet(CONEX, QStringLiteral("select * from FORNECEDOR"), kAll);
    CDS_PRODUTOS =
        makeDataSet(CONEX, QStringLiteral("SELECT * from PRODUTOS ORDER BY cod_prod"), 500, UpdateMode::WhereKeyOnly);
    // The product register's detail queries. The composition rows carry each
    // component's name for the register's grid, and the kit code as well so
    // that a row added here takes its kit's code.
    CDS_PRODUTOS->addNestedDetail(
        QStringLiteral("SQL_GRADE"),
        QStringLiteral("select AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD from GRADE WHERE CODPROD_GD=:COD_PROD"),
        {{QStringLiteral("CODPROD_GD"), QStringLiteral("COD_PROD")}});
    // The inner join leaves out a component whose product row no longer exists. The last argument
    // pairs the detail's CODPROD_COMP with the master's COD_PROD.
    CDS_PRODUTOS->addNestedDetail(
        QStringLiteral("SQL_COMPOSI"),
        QStringLiteral("SELECT C.COD_PROD_INC, P.NOME_PROD, C.QT_COMP, C.PC_VENDACOMP,C.AUTCOD_COMP,"
                       " C.CODPROD_COMP FROM COMPOSI C, PRODUTOS P"
                       " WHERE C.COD_PROD_INC=P.COD_PROD AND C.CODPROD_COMP=:COD_PROD"),
        {{QStringLiteral("CODPROD_COMP"), QStringLiteral("COD_PROD")}});
    // Rows with code zero or below stay out of the list; the customer and subclass datasets filter
    // their codes the same way.
    CDS_CLASSE = makeDataSet(CONEX, QStringLiteral("select * from CLASSE where AUTCOD_CLA>0"), kAll);
    CDS_CLIENTE =
        makeDataSet(CONEX, QStringLiteral("select * from CLIENTES where cod_cli>0"), 500, UpdateMode::WhereKeyOnly);
    CDS_RECEBER = makeDataSet(CONEX, QStringLiteral("select * from RECEBER"), 1000);
    CDS_FUNCIONARIO = makeDataSet(CONEX, QStringLiteral("select * from FUNCIONARIO"), kAll);
    CDS_PAGAR = makeDataSet(CONEX, QStringLiteral("select * from PAGAR"), 1000);
    CDS_CAT = makeDataSet(CONEX, QStringLiteral("select * from CATEGORIA_DESP"), 1000);
    CDS_OPER = makeDataSet(CONEX, QStringLiteral("select * from OPERADOR"), 1000);
    CDS_CHEQUE = makeDataSet(CONEX, QStringLiteral("select * from CHEQUES_PRE ORDER BY BANCO"), 1000);
    CDS_CARTAO = makeDataSet(CONEX, QStringLiteral("select * from CTL_CARTAO"), 1000);
    // The card panel reads this sum by name after each sales search, so a rename has to be made
    // there too.
    CDS_CARTAO->addAggregate(QStringLiteral("TOTAL_VENDAS"), QStringLiteral("SUM(VALOR_CCART)"));
    CDS_PAR_VENDAS = makeDataSet(
        CONEX, QStringLiteral("select * from RECEBER where CODVENDA_REC=:AUTOCOD_VEN ORDER BY VENC_REC"), 1000);
    // Gives the parameter a value from the start, so an open before any sale is chosen asks for
    // sale 0 rather than running with an unset parameter.
    CDS_PAR_VENDAS->setParam(QStringLiteral("AUTOCOD_VEN"), QStringLiteral("0"));
    CDS_CAIXA = makeDataSet(CONEX, kCaixaSql, 5000);
    CDS_SUBCLASSE = makeDataSet(CONEX, QStringLiteral("select * from SUBCLASSE where COD_CLA>0"), kAll);
    CDS_ETIQUETAS = makeDataSet(CONEX, QStringLiteral("select  * from ETIQUETAS"), kAll);
    CDS_CONTAEM = makeDataSet(CONEX, QStringLiteral("select * from REG_EMAIL"), kAll);
    CDS_VENDASMESTRE = makeDataSet(CONEX, kVendaMestreSql, 5000);

    CDS_VENDASR = makeDataSet(CONEX, kVendasRSql, 5000);
    // Declared by hand so that it can carry a display format: code 42 shows as 00042, while the
    // stored value stays an integer.
    CDS_VENDASR->addField(db::FieldDef{QStringLiteral("CODPROD_VD"), db::FieldType::Integer})
        ->setDisplayFormat(QStringLiteral("#00000"));
    // Not stored anywhere; CDS_VENDASRCalcFields fills it for each row.
    CDS_VENDASR->addCalculatedField(QStringLiteral("ITEM"), db::FieldType::Integer);
    // Neither of these two fields is a column of kVendasRSql, and CDS_VENDASRCalcFields does not
    // fill them. The two commission sums below add up whatever has been written into them.
    CDS_VENDASR->addInternalField(QStringLiteral("Virtual_comi_av"), db::FieldType::Double);
    CDS_VENDASR->addInternalField(QStringLiteral("Virtual_comi_ap"), db::FieldType::Double);
    CDS_VENDASR->addAggregate(QStringLiteral("SUB_TOTAL"), QStringLiteral("SUM(TOTAL_VD)"));
    CDS_VENDASR->addAggregate(QStringLiteral("Total_comi_virtual_av"), QStringLiteral("sum(Virtual_comi_av)"));
    CDS_VENDASR->addAggregate(QStringLiteral("Total_comi_virtual_ap"), QStringLiteral("sum(Virtual_comi_ap)"));

    CDS_MONITORA = makeDataSet(CONEX, kMonitoraSql, 1000);
    CDS_PESQG = makeDataSet(CONEX, QString(), 5000);

    // Kept by hand: a dataset added above gets its object name only if it is listed here too.
    const std::pair<ClientDataSet*, const char*> names[] = {
        {CDS_LOJA.get(), "CDS_LOJA"},
        {CDS_FORNE.get(), "CDS_FORNE"},
        {CDS_PRODUTOS.get(), "CDS_PRODUTOS"},
        {CDS_CLASSE.get(), "CDS_CLASSE"},
        {CDS_CLIENTE.get(), "CDS_CLIENTE"},
        {CDS_RECEBER.get(), "CDS_RECEBER"},
        {CDS_FUNCIONARIO.get(), "CDS_FUNCIONARIO"},
        {CDS_PAGAR.get(), "CDS_PAGAR"},
        {CDS_CAT.get(), "CDS_CAT"},
        {CDS_OPER.get(), "CDS_OPER"},
        {CDS_CHEQUE.get(), "CDS_CHEQUE"},
        {CDS_CARTAO.get(), "CDS_CARTAO"},
        {CDS_PAR_VENDAS.get(), "CDS_PAR_VENDAS"},
        {CDS_CAIXA.get(), "CDS_CAIXA"},
        {CDS_SUBCLASSE.get(), "CDS_SUBCLASSE"},
        {CDS_ETIQUETAS.get(), "CDS_ETIQUETAS"},
        {CDS_CONTAEM.get(), "CDS_CONTAEM"},
        {CDS_VENDASMESTRE.get(), "CDS_VENDASMESTRE"},
        {CDS_VENDASR.get(), "CDS_VENDASR"},
        {CDS_MONITORA.get(), "CDS_MONITORA"},
        {CDS_PESQG.get(), "CDS_PESQG"},
    };
    for (const auto& [dataSet, name] : names)
        dataSet->setObjectName(QString::fromLatin1(name));
}

void TDM::createStatements()
{
    // Without an argument this makes a scratch query with no text, and the code that uses it has
    // to set the SQL first.
    auto query = [this](const QString& sql = {}) { return std::make_unique<db::SqlQuery>(CONEX, sql); };
    SQL_PESQG = query();
    SQL_PESQ = query();
    SQL_UPNEW = query();
    SQL_PESQGRADE = query();
    SQL_CONS_COMPOS = query();
    SQL_SALDO_COMPOS = query();
    SQL_INS_TROCA = query();
    SQL_LIMITE_ITENS = query();
    // Each run writes all five columns of the entry, so the five values and the entry number have
    // to be bound every time; a value left from an earlier run would be written to the next entry.
    SQL_RETIRABAIXAPAG = query(
        QStringLiteral("update PAGAR set DESC_PAG=:C1,JUROS_PAG=:C2,TOTAL_PAG=:C3, DATAPAG_PAG=:C4,DATA_BAIXA_PAG=:C5"
                       " WHERE LANC_PAG =:N_LANC"));
    // Same pattern for receivables, with STATUS_ROT as a sixth value, so seven parameters have to
    // be bound.
    SQL_RETIRABAIXAREC = query(QStringLiteral(
        "update RECEBER set DESC_REC=:C1,JUROS_REC=:C2,TOTAL_REC=:C3, DATAPAG_REC=:C4,DATA_BAIXA_REC=:C5,"
        "STATUS_ROT=:C6 WHERE LANC_REC =:N_LANC"));

    // The procedures are bound to CONEX before it is open, so they can be executed only after
    // openCONEX has succeeded.
    auto proc = [this](const char* name) { return std::make_unique<db::StoredProc>(CONEX, QString::fromLatin1(name)); };
    SQL_ATUAL_SLD_CRED = proc("AT_SLDCRED");
    SP_IDCAIXA = proc("SP_GEN_CAIXA_ID");
    SP_CAIXA = proc("CAIXA_INS");
    STORE_INC_VENDA = proc("VENDA_INS");
    STORE_INC_VENDADET = proc("VENDA_DET_INS");
}

void TDM::connectEvents()
{
    // Lets a handler without parameters serve an event that passes its dataset, since the handlers
    // here reach their dataset through the module's own members.
    auto onEvent = [](ClientDataSet& dataSet, DataSetEvent event, std::function<void()> handler) {
        dataSet.on(event, [handler = std::move(handler)](ClientDataSet&) { handler(); });
    };
    onEvent(*CDS_VENDASR, DataSetEvent::CalcFields, [this] { CDS_VENDASRCalcFields(); });
}

db::ClientDataSet* TDM::SQL_GRADE() const
{
    // Finds the detail by the name given in createDataSets; the two strings have to stay the same.
    return CDS_PRODUTOS->nestedDetail(QStringLiteral("SQL_GRADE"));
}

db::ClientDataSet* TDM::SQL_COMPOSI() const
{
    return CDS_PRODUTOS->nestedDetail(QStringLiteral("SQL_COMPOSI"));
}

// --- connections ----------------------------------------------------------

void TDM::DataModuleCreate()
{
    openCONEX();
    // Needs the open connection. When openCONEX throws, this dataset stays closed and the
    // exception goes to the caller.
    CDS_SUBCLASSE->open();
}

// Makes at most two attempts. The first resolves the path and opens it; if the open fails for a
// reason other than the file being in use, the operator sees the error and the configuration
// window, and the path is resolved and opened once more. A second failure goes to the caller.
void TDM::openCONEX()
{
    if (CONEX.isOpen())
        return;
    CONEXBeforeConnect();
    // Stands outside the try, so a missing path ends the start at once with StartFailure and does
    // not bring up the message about a database that could not be opened.
    requireDatabase();
    try {
        CONEX.open(data::connectionParamsFor(conexDatabase));
    } catch (const std::exception& e) {
        // Another program holds the file: no configuration helps, say so first.
        if (data::isDatabaseInUse(e))
            throw;
        // A file that is no database, a read-only one or one this account may
        // not open: the configuration stays reachable, as for a missing file,
        // and the path saved there is tried once.
        ui::message(QStringLiteral("Não foi possível abrir o banco de dados \"%1\".\n\n"
                                   "Verifique o caminho do banco de dados na configuração.\n\n")
                            .arg(conexDatabase)
                        + db::describeError(e),
                    QStringLiteral("QUIRANOVA"), ui::Icon::Error);
        ABRIR_FORMCONFIG();
        // Resolves again from the beginning, because the window may have saved another path. This
        // also clears the path that has just failed.
        CONEXBeforeConnect();
        requireDatabase();
        CONEX.open(data::connectionParamsFor(conexDatabase));
    }
}

void TDM::requireDatabase() const
{
    // An empty path is the one sign that the resolution found nothing.
    if (!conexDatabase.isEmpty())
        return;
    // A server that did not answer is what the operator hears again, not a
    // missing configuration.
    if (!serverFailure.isEmpty())
        throw StartFailure(serverFailure);
    throw StartFailure(QStringLiteral("Banco de dados não configurado."));
}

void TDM::openCONEX_TF()
{
    // Closes and reopens the fiscal connection on every call, unlike openCONEX, which returns when
    // already open. There is no configuration fallback either: an unset path is reported as
    // db::Error.
    CONEX_TFBeforeConnect();
    if (conexTfDatabase.isEmpty())
        throw db::Error(QStringLiteral("Banco de dados fiscal não configurado."));
    CONEX_TF.open(data::connectionParamsFor(conexTfDatabase));
}

void TDM::CONEXBeforeConnect()
{
    if (CONEX.isOpen())
        CONEX.close();
    // Both are cleared before the resolution, because serverReachable may fill serverFailure while
    // it runs; clearing afterwards would lose the server's message.
    conexDatabase.clear();
    serverFailure.clear();
    const data::DatabaseResolution resolution = data::resolveDatabase(base::programFolder(), serverReachable);
    if (resolution.openConfiguration) {
        // The path stays empty on this route unless the window's opener sets conexDatabase itself,
        // so requireDatabase then throws and the program has to be started again.
        ABRIR_FORMCONFIG();
        return;
    }
    conexDatabase = resolution.database;
    otherDatabaseInFolder = resolution.otherDatabaseInFolder;
}

void TDM::CONEX_TFBeforeConnect()
{
    if (CONEX_TF.isOpen())
        CONEX_TF.close();
    conexTfDatabase = data::fiscalDatabase(base::programFolder());
}

void TDM::ABRIR_FORMCONFIG()
{
    if (abrirFormConfig) {
        abrirFormConfig();
        return;
    }
    ui::message(QStringLiteral("Nenhum banco de dados configurado.\n"
                               "Configure o local do banco de dados e inicie o programa novamente."),
                QStringLiteral("QUIRANOVA"), ui::Icon::Warning);
}

QString TDM::ObterCaminhoRede(const QString& path)
{
    // Only the first colon goes. In C:\FOTOS\1.JPG it is at index 1, so left(1) gives C and mid(2)
    // gives \FOTOS\1.JPG, making C\FOTOS\1.JPG, which can follow a server prefix. A path without a
    // colon comes back unchanged.
    const qsizetype colon = path.indexOf(u':');
    if (colon < 0)
        return path;
    return path.left(colon) + path.mid(colon + 1);
}

QString TDM::AcertoCaminhoFoto(const QString& path, const QString& serverPrefix)
{
    return serverPrefix.isEmpty() ? path : ObterCaminhoRede(path);
}

// --- activity log ----------------------------------------------------------

void TDM::setActivityLogOperator(int operatorCode)
{
    // Closed before its statement changes and left closed; GravarMonit opens it when there is
    // something to log.
    CDS_MONITORA->close();
    CDS_MONITORA->setCommandText(
        QStringLiteral("SELECT * FROM MONIT WHERE CODUSU_MON=:CODUSU_MON AND DATAOFF_MON IS NULL"));
    CDS_MONITORA->setParam(QStringLiteral("CODUSU_MON"), operatorCode);
}

void TDM::GravarMonit(const QString& message, int operatorCode)
{
    // Logging never interrupts the caller: the filling and the saving each
    // swallow their own errors.
    try {
        // Opening afresh reads the row as it is stored now, so the new line is added to the
        // current text.
        CDS_MONITORA->close();
        CDS_MONITORA->open();
        if (CDS_MONITORA->isEmpty())
            CDS_MONITORA->append();
        else
            CDS_MONITORA->edit();
        const QDate today = QDate::currentDate();
        // The row was found with the code given to setActivityLogOperator, and this writes the
        // caller's code into it. The two have to be the same operator, or the row changes hands.
        CDS_MONITORA->fieldByName(QStringLiteral("CODUSU_MON"))->setAsInteger(operatorCode);
        // Overwritten at each message, so the row carries the date of its latest entry.
        CDS_MONITORA->fieldByName(QStringLiteral("DATALOG_MON"))->setAsDate(today);
        // A row with DATAOFF_MON filled no longer matches the IS NULL filter, so the operator's
        // next message starts a new row.
        if (Tag == 1)
            CDS_MONITORA->fieldByName(QStringLiteral("DATAOFF_MON"))->setAsDate(today);
        db::Field* rastreio = CDS_MONITORA->fieldByName(QStringLiteral("RASTREIO_MON"));
        // The field holds Windows-1252 bytes, so they are decoded before the text is extended and
        // encoded again when stored. Message Login at 14:05:09 adds the line ÀS 14:05:09  Login.
        const QString text = base::fromCp1252(rastreio->asBytes()) + QStringLiteral("ÀS ")
            + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + message
            + QStringLiteral("\r\n");
        rastreio->setValue(base::toCp1252(text));
    } catch (...) {
    }
    // Runs even when the filling above failed, since that error has already been swallowed.
    try {
        CDS_MONITORA->post();
        CDS_MONITORA->applyUpdates(0);
        CDS_MONITORA->close();
    } catch (...) {
    }
}

// --- dataset events ----------------------------------------------------------

void TDM::CDS_VENDASRCalcFields()
{
    // The item number is the row's position in the dataset, so it is not a lasting identifier of
    // the item.
    CDS_VENDASR->fieldByName(QStringLiteral("ITEM"))->setAsInteger(CDS_VENDASR->recNo());
}

QString TDM::fotoDoProduto(const QString& caminhoServidor) const
{
    const QString& prefix = caminhoServidor;
    // The products may not be open yet, or may lack the column; both cases end as an empty result
    // instead of an error.
    const db::Field* foto = CDS_PRODUTOS->isActive() ? CDS_PRODUTOS->findField(QStringLiteral("FOTO_PROD")) : nullptr;
    const QString stored = foto ? foto->displayText() : QString();
    if (!stored.trimmed().isEmpty()) {
        const QString file = base::resolvePath(prefix.trimmed() + AcertoCaminhoFoto(stored, prefix));
        // A folder does not count as a photo, so a stored path that names one gives an empty
        // result.
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}
