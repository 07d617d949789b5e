#pragma once
// The data connections of the payroll view's documents: the payout sheet, the advance list and
// the two recaps. The window prints the rows it shows (setViewSources); the program's registry
// reads the company's month from the database (registerReportSources), for the command line.
#include "documents/recaps.h"
#include "documents/view_table.h"
#include "export/report_data.h"

namespace kolv::documents {

// A view's rows for a document: texts as they are, amounts as "0.00", and per row a copy of
// every column total under "S" + the column's name (SSUM_NACH ...; blank unless above 0), with
// SBR_REDA the row count; VSICHKO_SUM_NACH and VSICHKO_OSIG_DOHOD add the compensations for
// temporary incapacity and maternity to the pay or to the insurable income (with their totals).
report::DataSet viewDataSet(const ViewTable& t);
report::DataSet recapDataSet(const QList<RecapLine>& lines);
report::DataSet contributionDataSet(const QList<ContributionLine>& lines);

// The connections for rows already loaded: RvDtSSmpViewVed, RvDtSSmpViewVedAvans,
// RvDtSRekapitTemp, and the contributions recap shown as RvDtSRekapitOsigTemp and
// RvDtSRekapitOsigAvans.
struct ShownDocuments {
    const ViewTable* view = nullptr;
    const ViewTable* advance = nullptr;
    const QList<RecapLine>* recap = nullptr;
    const QList<ContributionLine>* contributions = nullptr;
};
void setViewSources(report::DataRegistry& registry, const ShownDocuments& shown);

// The same connections over the company's whole month (every department, category and birth
// group; the contributions in the separate form).
void registerReportSources(report::DataRegistry& registry);

} // namespace kolv::documents
