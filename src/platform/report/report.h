#pragma once
// A report built in code: page setup, data, bands and elements. prepare()
// walks the data once (streaming: nothing of the data is copied) and lays
// the bands out into a PreparedReport.
//
//   report::Report r("Vendas");
//   r.setDataSource(&sales);
//   auto& title = r.addBand(report::BandType::Title, 20);
//   title.addLabel("QRL_EMPRESA", {}, {0, 0, 120, 6});
//   auto& day = r.addGroup("DATA_VD", 6);
//   r.addBand(report::BandType::Detail, 5).addDataText("N_PED", "N_PED_VEN", {0, 0, 20, 5});
//   auto& total = day.footer(6).addExpression("TOTAL_DIA", "SUM(TOTALVENDAS)", {150, 0, 40, 5});
//   total.setMask("R$ #,##0.00"); total.setResetAfterPrint(true);
//   auto prepared = r.prepare();

#include "platform/report/band.h"
#include "platform/report/page_setup.h"
#include "platform/report/prepared_report.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace report {

class DataSource;

struct PrepareOptions {
    // Resolution the custom-drawn elements draw for (the printer's). Bars snap
    // to dots of this resolution; 600 divides evenly into 300/150 printers.
    qreal deviceDpi = 600;
    QDateTime now = QDateTime::currentDateTime(); // for system date/time
};

class Report {
public:
    explicit Report(QString title = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    PageSetup& page() { return page_; }
    const PageSetup& page() const { return page_; }
    PrintSettings& printSettings() { return printSettings_; }
    const PrintSettings& printSettings() const { return printSettings_; }

    // The rows of the detail band. Not owned; its position is restored after
    // preparing. No source: the detail band prints once.
    void setDataSource(DataSource* source) { source_ = source; }
    // The same, owned with the report (shared with whoever else holds it), so
    // a report handed on keeps its rows' adapter alive.
    void setDataSource(std::shared_ptr<DataSource> source)
    {
        keep(source);
        source_ = source.get();
    }
    // Keeps an adapter alive as long as the report (sub-detail sources).
    void keep(std::shared_ptr<DataSource> source) { kept_.push_back(std::move(source)); }
    DataSource* dataSource() const { return source_; }
    // With no rows: print the other bands anyway (true), or no page at all.
    void setPrintIfEmpty(bool print) { printIfEmpty_ = print; }
    bool printIfEmpty() const { return printIfEmpty_; }

    // One band per type for PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter.
    Band& addBand(BandType type, qreal heightMm);
    Band* band(BandType type) const;
    GroupBand& addGroup(const QString& keyExpression, qreal headerHeightMm);
    const std::vector<std::unique_ptr<GroupBand>>& groups() const { return groups_; }
    SubDetailBand& addSubDetail(DataSource* source, qreal heightMm);
    const std::vector<std::unique_ptr<SubDetailBand>>& subDetails() const { return subDetails_; }

    // Any element by name (nullptr when absent).
    Element* element(const QString& name) const;
    template <class T>
    T* find(const QString& name) const
    {
        return dynamic_cast<T*>(element(name));
    }
    Label* label(const QString& name) const { return find<Label>(name); }

    PreparedReportPtr prepare(const PrepareOptions& options = {});

private:
    friend class Band;
    friend class Engine;
    std::vector<std::shared_ptr<DataSource>> kept_; // first: goes last
    QString title_;
    PageSetup page_;
    PrintSettings printSettings_;
    DataSource* source_ = nullptr;
    bool printIfEmpty_ = true;
    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<std::unique_ptr<GroupBand>> groups_;
    std::vector<std::unique_ptr<SubDetailBand>> subDetails_;
};

// Several reports printed as one job: pages follow each other, each report
// starting on a new page; page numbers run on across the reports.
PreparedReportPtr prepareComposite(const std::vector<Report*>& reports, const PrepareOptions& options = {});

} // namespace report
