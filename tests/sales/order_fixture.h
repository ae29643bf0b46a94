/*
 * Seeds the database with a small fixed set of rows before each test and builds orders in memory
 * that refer to those rows by key. SetUp has to run before order(), which relies on customer 9,
 * service 1, technician 5, grade 7 and the operator key kept in oper. order() draws its keys
 * through the connection but stores no order. A test passes the result to the store and can then
 * read the remaining stock back with stock().
 */
#pragma once
// A shop that repairs goods: products (one sold by grade, one a kit of
// another), a technician with 10 % commission, two catalogue services, a
// customer, and an operator who may remove products of orders.

#include "platform/db/sql_query.h"
#include "sales/services/order_store.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "support/window/window_fixture.h"

#include <QDate>

#include <vector>

namespace salestest {

class OrderTest : public qn::test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        oper = addOperator(QStringLiteral("ANA"), QStringLiteral("x"), 2, 5);
        // The permission flags go into the operator's row before workAs runs, so the row is
        // complete when the operator starts working.
        exec(QStringLiteral("UPDATE OPERADOR SET PERM_EXC_TROCAR = 1, PERM_ALT_VEND = 1 WHERE CODIGO = %1").arg(oper));
        workAs(oper, QStringLiteral("ANA"), 2);
        shell::settings().vd_pesqavap = QStringLiteral("AV");
        product(1, QStringLiteral("TELA 15"), 10, 100);
        product(2, QStringLiteral("PARAFUSO"), 50, 1.5);
        // The last argument overrides the 'N' that product() inserts, which makes product 3 the
        // kit.
        product(3, QStringLiteral("KIT REPARO"), 5, 30, QStringLiteral("USA_COMPOSI_PROD = 'S'"));
        product(4, QStringLiteral("CAPA"), 8, 20, QStringLiteral("USA_GRADE = 'S'"));
        // One kit (product 3) holds four of product 2, so two kits stand for eight screws.
        exec(QStringLiteral(
            "INSERT INTO COMPOSI (AUTCOD_COMP, CODPROD_COMP, COD_PROD_INC, QT_COMP) VALUES (1, 3, 2, 4)"));
        // Grade 7 holds 8, the whole stock of product 4, so both counts start out equal.
        exec(
            QStringLiteral("INSERT INTO GRADE (AUTOCOD_GD, CODPROD_GD, DESCRICAO_GD, QT_GD) VALUES (7, 4, 'AZUL', 8)"));
        exec(QStringLiteral("INSERT INTO TECNICOS (AUTOCOD_TEC, NOME_TEC, COMISSAO_TEC) VALUES (5, 'JOSE', 10)"));
        exec(QStringLiteral("INSERT INTO TECNICOS (AUTOCOD_TEC, NOME_TEC, COMISSAO_TEC) VALUES (6, 'MARIA-LUZ', 5)"));
        exec(QStringLiteral("INSERT INTO CAD_SERVICO (AUTOCOD, DESC_SERV, VALOR) VALUES (1, 'TROCA DE TELA', 80)"));
        exec(QStringLiteral("INSERT INTO CAD_SERVICO (AUTOCOD, DESC_SERV, VALOR) VALUES (2, 'LIMPEZA', 25)"));
        exec(QStringLiteral(
            "INSERT INTO CLIENTES (COD_CLI, NOME_CLI, TIPO_CLI, ATIVO_CLI) VALUES (9, 'CARLOS', 'F', 'S')"));
        // Apart from key and name, this customer differs from customer 9 only in ATIVO_CLI.
        exec(QStringLiteral(
            "INSERT INTO CLIENTES (COD_CLI, NOME_CLI, TIPO_CLI, ATIVO_CLI) VALUES (8, 'INATIVO', 'F', 'N')"));
    }

    // extra is pasted into the SET clause as SQL, so it must be a complete assignment with its own
    // quotes. The other values travel as parameters. Cash and term price both use :P and so are
    // equal.
    void product(int cod, const QString& nome, double estoque, double preco, const QString& extra = {})
    {
        db::SqlQuery q(dm->CONEX,
                       QStringLiteral("INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, UND_PROD, ESTOQ_PROD,"
                                      " PV_VISTA_PROD, PV_PRAZO_PROD, PROMOCAO, USAR_PROD, USA_GRADE,"
                                      " USA_COMPOSI_PROD) VALUES (:C, :N, 'UN', :E, :P, :P, 0, 'S', 'N',"
                                      " 'N')"));
        q.setInt(QStringLiteral("C"), cod);
        q.setString(QStringLiteral("N"), nome);
        q.setDouble(QStringLiteral("E"), estoque);
        q.setDouble(QStringLiteral("P"), preco);
        q.execute();
        if (!extra.isEmpty())
            exec(QStringLiteral("UPDATE PRODUTOS SET %1 WHERE COD_PROD = %2").arg(extra).arg(cod));
    }
    double stock(int cod)
    {
        return scalar(QStringLiteral("SELECT ESTOQ_PROD FROM PRODUTOS WHERE COD_PROD = %1").arg(cod));
    }

    // An order as a window would hand it to the store: one product row per
    // (product, quantity), keys drawn now.
    sales::services::OrderSave order(qint64 numero, const std::vector<std::pair<int, double>>& produtos,
                                     qint64 venda = 0)
    {
        using namespace sales::services;
        OrderSave s;
        s.head.numero = numero;
        s.head.cliente = 9;
        s.head.abertura = QDate(2025, 3, 10);
        s.head.item = QStringLiteral("NOTEBOOK");
        // A sale number passed in wins. Otherwise one is drawn only when there are products, so
        // order(30, {}) keeps 0 as its sale.
        s.head.venda = venda > 0 ? venda : (produtos.empty() ? 0 : drawSaleNumber(dm->CONEX));
        s.operador = oper;
        for (const auto& [cod, qt] : produtos) {
            OrderProduct p;
            // Drawn per row, so the same product listed twice still gives two distinct rows.
            p.autocod = drawProductKey(dm->CONEX);
            p.venda = s.head.venda;
            p.produto = cod;
            p.nome = QStringLiteral("PRODUTO %1").arg(cod);
            p.qt = qt;
            // A fixed price, not the catalogue's: two of product 1 total 20 here, although its row
            // says 100.
            p.valor = 10;
            p.total = 10 * qt;
            if (cod == 3)
                p.usaCompos = QStringLiteral("S");
            if (cod == 4) {
                // Must stay the key of the grade that SetUp inserts for product 4.
                p.grade = 7;
                p.descrGrade = QStringLiteral("AZUL");
            }
            s.produtos.push_back(p);
            s.head.totalProd += p.total;
        }
        // Each order carries this one service, even without products. The commission is 10 % of
        // 80, that is 8, and totalServ below repeats the single total.
        OrderService servico;
        servico.servico = 1;
        servico.tecnico = 5;
        servico.qt = 1;
        servico.valor = 80;
        servico.total = 80;
        servico.indiceComiss = 10;
        servico.comissao = 8;
        s.servicos.push_back(servico);
        s.head.totalServ = 80;
        return s;
    }

    int oper = 0;
};

} // namespace salestest
