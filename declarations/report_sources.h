#pragma once
// The data connections of the declarations' prints: the Declaration 1 records as the clerk left
// them (RvDtSEMPL2000), the Declaration 6 record (RvDtSNRA62007), the art. 7 declaration's row
// (RvDtSDekl7) and the company with its manager and its submitter (RvDtSFirmaDekl).
#include "declarations/decl1.h"
#include "declarations/decl6.h"

namespace kolv::report {
class DataRegistry;
struct DataSet;
} // namespace kolv::report

namespace kolv::declarations {

// RvDtSEMPL2000, RvDtSNRA62007, RvDtSDekl7 (empty until set) and RvDtSFirmaDekl (FIRMI of the
// company).
void registerReportSources(report::DataRegistry& registry);

// The printed rows of the records, each with the row count SREDA.
report::DataSet empl2000DataSet(const QList<Empl2000Row>& rows);

// Replaces RvDtSEMPL2000 of REGISTRY by ROWS: what the protocol prints, corrections included.
void setEmpl2000Source(report::DataRegistry& registry, const QList<Empl2000Row>& rows);

// The printed Declaration 6 record: its columns, each amount also as "# ##0.00" text (NAME_T),
// and the month and year of each block (MESGOD_1 .. MESGOD_4: "1  2013 г.", empty for a block
// not filled).
report::DataSet nra62007DataSet(const QList<Nra62007Row>& rows);
void setNra62007Source(report::DataRegistry& registry, const QList<Nra62007Row>& rows);

// The art. 7 declaration's row, each amount also as "# ### ##0.00" text (NAME_T).
void setDekl7Source(report::DataRegistry& registry, const QVariantMap& row);

} // namespace kolv::declarations
