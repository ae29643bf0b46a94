#pragma once

#include "platform/db/client_dataset.h"
#include "platform/db/connection.h"
#include "platform/db/sql_query.h"
#include "platform/db/stored_proc.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

// The data module: connections, the shared dataset chains, the scratch
// queries, the procedure components and the activity log.
//
// Start-up: construct, fill abrirFormConfig, then DataModuleCreate(), which connects CONEX through
// CONEXBeforeConnect and throws when no database could be opened: db::Error from the engine, or
// TDM::StartFailure with the operator's text when none was found.
class TDM : public QObject {
    Q_OBJECT

public:
    explicit TDM(QObject* parent = nullptr);
    ~TDM() override;

    // The start cannot go on: no database configured, or its server did not
    // answer (what() is the message for the operator, details included).
    struct StartFailure : std::runtime_error {
        explicit StartFailure(const QString& text) : std::runtime_error(text.toStdString()) {}
    };

    // Resolves the database, opens CONEX (no effect when open) and CDS_SUBCLASSE.
    void DataModuleCreate();

    // --- connections ------------------------------------------------------
    db::Connection CONEX; // the main database
    db::Connection CONEX_TF; // the fiscal copy; opened by its users
    // Opens CONEX / CONEX_TF after their before-connect handlers. throws db::Error
    void openCONEX();
    void openCONEX_TF();
    // The "DataBase" parameters the before-connect handlers set (empty: unset).
    QString conexDatabase;
    QString conexTfDatabase;
    // The last resolution's word on a server that refused or did not answer.
    QString serverFailure;
    // A standalone database configured outside the program folder while the
    // folder has its own DADOS/CONTROLE.FDB: that other file (else empty).
    QString otherDatabaseInFolder;

    void CONEXBeforeConnect();
    void CONEX_TFBeforeConnect();

    // The configuration window with only its database tabs. Until the window
    // exists this tells the operator that no database is configured; the
    // program replaces it with the window's opener.
    void ABRIR_FORMCONFIG();
    std::function<void()> abrirFormConfig;

    // Client mode: whether the server answers for the database ("server:path").
    // Default: attaches once with connectionParamsFor and detaches.
    std::function<bool(const QString& database)> serverReachable;

    // Drive colon removed: \\SERVER\C:\X becomes \\SERVER\C\X.
    static QString ObterCaminhoRede(const QString& path);
    // Drive colon removed when serverPrefix is not empty, else path unchanged.
    static QString AcertoCaminhoFoto(const QString& path, const QString& serverPrefix);

    // --- shared dataset chains (SQL dataset and provider folded in) ---------
    std::unique_ptr<db::ClientDataSet> CDS_LOJA;
    std::unique_ptr<db::ClientDataSet> CDS_FORNE;
    std::unique_ptr<db::ClientDataSet> CDS_PRODUTOS; // nested "SQL_GRADE", "SQL_COMPOSI"
    std::unique_ptr<db::ClientDataSet> CDS_CLASSE;
    std::unique_ptr<db::ClientDataSet> CDS_CLIENTE;
    std::unique_ptr<db::ClientDataSet> CDS_RECEBER;
    std::unique_ptr<db::ClientDataSet> CDS_FUNCIONARIO;
    std::unique_ptr<db::ClientDataSet> CDS_PAGAR;
    std::unique_ptr<db::ClientDataSet> CDS_CAT;
    std::unique_ptr<db::ClientDataSet> CDS_OPER;
    std::unique_ptr<db::ClientDataSet> CDS_CHEQUE;
    std::unique_ptr<db::ClientDataSet> CDS_CARTAO; // aggregate CDS_CARTAOTOTAL_VENDAS
    std::unique_ptr<db::ClientDataSet> CDS_PAR_VENDAS; // parameter AUTOCOD_VEN
    std::unique_ptr<db::ClientDataSet> CDS_CAIXA;
    std::unique_ptr<db::ClientDataSet> CDS_SUBCLASSE;
    std::unique_ptr<db::ClientDataSet> CDS_ETIQUETAS;
    std::unique_ptr<db::ClientDataSet> CDS_CONTAEM;
    std::unique_ptr<db::ClientDataSet> CDS_VENDASMESTRE;
    // Aggregates CDS_VENDASRSUB_TOTAL, CDS_VENDASRTotal_comi_virtual_av and
    // CDS_VENDASRTotal_comi_virtual_ap; calculated ITEM; internal
    // Virtual_comi_av and Virtual_comi_ap.
    std::unique_ptr<db::ClientDataSet> CDS_VENDASR;
    // Its command text is the activity log statement (setActivityLogOperator).
    std::unique_ptr<db::ClientDataSet> CDS_MONITORA;
    // Scratch chain: callers set its command text before opening.
    std::unique_ptr<db::ClientDataSet> CDS_PESQG;

    // The nested details of CDS_PRODUTOS.
    db::ClientDataSet* SQL_GRADE() const;
    db::ClientDataSet* SQL_COMPOSI() const;

    // --- scratch and fixed statements ----------------------------------------
    std::unique_ptr<db::SqlQuery> SQL_PESQG;
    std::unique_ptr<db::SqlQuery> SQL_PESQ;
    std::unique_ptr<db::SqlQuery> SQL_UPNEW;
    std::unique_ptr<db::SqlQuery> SQL_PESQGRADE;
    std::unique_ptr<db::SqlQuery> SQL_CONS_COMPOS;
    std::unique_ptr<db::SqlQuery> SQL_SALDO_COMPOS;
    std::unique_ptr<db::SqlQuery> SQL_INS_TROCA;
    std::unique_ptr<db::SqlQuery> SQL_LIMITE_ITENS;
    std::unique_ptr<db::SqlQuery> SQL_RETIRABAIXAPAG; // :C1..:C5, :N_LANC
    std::unique_ptr<db::SqlQuery> SQL_RETIRABAIXAREC; // :C1..:C6, :N_LANC

    // --- stored procedures ---------------------------------------------------
    std::unique_ptr<db::StoredProc> SQL_ATUAL_SLD_CRED; // AT_SLDCRED
    std::unique_ptr<db::StoredProc> SP_IDCAIXA; // SP_GEN_CAIXA_ID
    std::unique_ptr<db::StoredProc> SP_CAIXA; // CAIXA_INS
    std::unique_ptr<db::StoredProc> STORE_INC_VENDA; // VENDA_INS
    std::unique_ptr<db::StoredProc> STORE_INC_VENDADET; // VENDA_DET_INS

    // --- public fields -------------------------------------------------------
    QString acao; // "" during the first login, "Abertura" afterwards
    int Tag = 0; // 1 once the program is being left: GravarMonit closes the row

    // --- activity log --------------------------------------------------------
    // Points CDS_MONITORA at the operator's open MONIT row (the login does it
    // with the log on, and so does a configuration save).
    void setActivityLogOperator(int operatorCode);
    // Appends "ÀS HH:MM:SS  message\r\n" to the operator's open row (a new row
    // when none is open); closes the row when Tag is 1. Never throws.
    void GravarMonit(const QString& message, int operatorCode);

    // --- handlers ------------------------------------------------------------
    void CDS_VENDASRCalcFields();
    void CDS_PRODUTOSS() {}
    void CDS_RESVENDAS() {}
    // The register windows follow their chains' events themselves while they
    // exist (db::subscribe): after edit of CDS_FORNE and CDS_PESQG the supplier
    // window, of CDS_PRODUTOS, CDS_CLIENTE, CDS_FUNCIONARIO, CDS_OPER,
    // CDS_CHEQUE, CDS_CLASSE, CDS_ETIQUETAS their own windows, CDS_CAT the
    // category buttons of TForm_classe; after open and scroll of CDS_OPER the
    // level caption, of CDS_CLIENTE TForm_cliente.Ajusta_campos_tipo, of
    // CDS_PRODUTOS the photo (fotoDoProduto). CDS_CAIXA's edit reaches no window: the
    // hidden customer window would be left in edit mode by the cash book.

    // The photo file of CDS_PRODUTOS's current row (its FOTO_PROD under the
    // server prefix, TForm1.caminho_servidor) when the file exists; else empty.
    QString fotoDoProduto(const QString& caminhoServidor) const;

private:
    void requireDatabase() const;
    void createDataSets();
    void createStatements();
    void connectEvents();
};

extern TDM* DM;
