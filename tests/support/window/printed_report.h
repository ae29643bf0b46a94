#pragma once
// Takes the reports a test prints: while it lives, each report sent to the
// print path is prepared here instead of going to the print dialog.
//
//   qn::test::PrintedReport printed;
//   window->BTN_IMPRIMIRClick();
//   ASSERT_TRUE(printed.pages);

#include "platform/report/prepared_report.h"
#include "platform/report/report.h"
#include "shell/print_door.h"

namespace qn::test {

struct PrintedReport {
    PrintedReport() : previous(shell::printDialog())
    {
        shell::printDialog() = [this](std::unique_ptr<report::Report> report, const QString& subtitulo) {
            subtitle = subtitulo;
            pages = report->prepare();
        };
    }
    ~PrintedReport() { shell::printDialog() = previous; }
    PrintedReport(const PrintedReport&) = delete;
    PrintedReport& operator=(const PrintedReport&) = delete;

    shell::PrintDialog previous;
    QString subtitle;
    report::PreparedReportPtr pages;
};

} // namespace qn::test
