/*
 * Renders several sales windows and saves each as a PNG under /tmp, to be looked at by eye; no
 * result is asserted. The test skips itself unless QN_SHOTS holds a non-empty value. Each window
 * lives in its own block, so it is destroyed before the next one is built.
 */
#include "sales/services/unt_checklist.h"
#include "sales/services/unt_comiss_sev.h"
#include "sales/services/unt_ordem.h"
#include "sales/services/unt_servico.h"
#include "support/window/window_fixture.h"
#include <QApplication>
#include <QPixmap>

class Shots : public qn::test::WindowTest {};

template <class W>
void shot(W& w, const char* name)
{
    w.show();
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    w.grab().save(QStringLiteral("/tmp/shot_%1.png").arg(QString::fromLatin1(name)));
}

TEST_F(Shots, All)
{
    if (qEnvironmentVariableIsEmpty("QN_SHOTS"))
        GTEST_SKIP();
    {
        TForm_ordem w;
        w.BTN_NOVOClick();
        shot(w, "ordem");
    }
    {
        TForm_Servico w;
        shot(w, "servico");
    }
    {
        TForm_Servico w(TForm_Servico::Painel::PesqServico);
        shot(w, "pesq");
    }
    {
        TForm_Servico w(TForm_Servico::Painel::Localizar);
        shot(w, "loc");
    }
    {
        TForm_checklist w;
        w.abrirCadastro();
        shot(w, "check");
    }
    {
        TForm_checklist w;
        w.abrirDaOrdem(12, 1, {});
        shot(w, "checkordem");
    }
    {
        TForm_comiss_sev w;
        shot(w, "comiss");
    }
    {
        TForm_comiss_sev w(TForm_comiss_sev::Painel::Marcas);
        shot(w, "marcas");
    }
}
