// The printed slip: its bar code read back by a scanner library, its texts.

#include "barcode_render.h"
#include "finance/slip/slip_report.h"
#include "platform/report/page_painter.h"
#include "platform/report/report.h"
#include "slip_accounts.h"
#include "support/qt_print.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sliptest;

TEST(SlipReport, EachTitleOnAPageWhoseBarCodeScansBackToItsDigits)
{
    // The due dates lie on both sides of the due factor's restart: 10/03/2025 gives 1016 and
    // 21/02/2025 gives 9999, the latter with the largest value the bar code can hold.
    const std::vector<slip::Title> titles = {title(QStringLiteral("42")),
                                             title(QStringLiteral("43"), QDate(2025, 2, 21), 9999999999LL)};
    for (const slip::Beneficiary& account : {bradesco(), caixa(), bancoDoBrasil()}) {
        SCOPED_TRACE(slip::bankInfo(account.bank).name.toStdString());
        const auto report = slip::slipReport(account, titles);
        const report::PreparedReportPtr prepared = report->prepare();
        ASSERT_EQ(prepared->pageCount(), 2);
        for (int page = 1; page <= 2; ++page) {
            // Pages count from 1 and the vector from 0. The face is worked out anew from the same
            // account and title, so the page's texts and scanned bars are compared with what the
            // bank rules give, not with the report's own data.
            const slip::SlipFace face = slip::slipFace(account, titles[size_t(page - 1)]);
            const QStringList texts = prepared->page(page).texts();
            EXPECT_TRUE(texts.contains(face.linhaDigitavel));
            EXPECT_TRUE(texts.contains(face.nossoNumero));
            EXPECT_TRUE(texts.contains(slip::bankNumberWithDigit(account.bank)));
            const QImage image = report::renderPage(prepared->page(page), 300, QImage::Format_Grayscale8);
            // The compensation form's bars lie in the page's lower third.
            const QImage lower = image.copy(0, image.height() * 2 / 3, image.width(), image.height() / 3);
            EXPECT_EQ(qn::test::decodeBarcode(lower, btCode2e5I), face.codigoBarras.toStdString());
        }
    }
}

// The order is fixed: message, fine, interest, discount, protest; the blank second message line
// leaves no entry. Raw amounts are ten-thousandths, so 1000 prints as R$ 0,10 and 250000 as R$
// 25,00. Joining both lists makes a missing, extra or misplaced line fail the comparison.
TEST(SlipReport, InstructionsCarryTheMessageFineInterestDiscountAndProtest)
{
    slip::Title t = title();
    t.mensagem = {QStringLiteral("Não receber após 30 dias."), QStringLiteral("  ")};
    t.percentualMulta = 2;
    t.valorMoraJuros = base::Currency::fromRaw(1000);
    t.valorDesconto = base::Currency::fromRaw(250000);
    t.dataProtesto = QDate(2025, 3, 15);
    EXPECT_EQ(slip::slipFace(itau(), t).instrucoes.join(u'|'),
              (QStringList{QStringLiteral("Não receber após 30 dias."),
                           QStringLiteral("Após o vencimento cobrar multa de 2,00%."),
                           QStringLiteral("Após o vencimento cobrar juros de R$ 0,10 por dia de atraso."),
                           QStringLiteral("Até o vencimento conceder desconto de R$ 25,00."),
                           QStringLiteral("Sujeito a protesto a partir de 15/03/2025.")})
                  .join(u'|'));
}
