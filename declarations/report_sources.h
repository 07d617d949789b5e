#pragma once
// The data connections of the declarations' prints: the Declaration 1 records as the clerk left
// them (RvDtSEMPL2000) and the company with its manager and its submitter (RvDtSFirmaDekl).
#include "declarations/decl1.h"

namespace kolv::report {
class DataRegistry;
struct DataSet;
} // namespace kolv::report

namespace kolv::declarations {

// RvDtSEMPL2000 (empty until the records are set) and RvDtSFirmaDekl (FIRMI of the company).
void registerReportSources(report::DataRegistry& registry);

// The printed rows of the records, each with the row count SREDA.
report::DataSet empl2000DataSet(const QList<Empl2000Row>& rows);

// Replaces RvDtSEMPL2000 of REGISTRY by ROWS: what the protocol prints, corrections included.
void setEmpl2000Source(report::DataRegistry& registry, const QList<Empl2000Row>& rows);

} // namespace kolv::declarations
