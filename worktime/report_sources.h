#pragma once
// The data connections of the working-time documents, registered into the report engine's registry.
#include "worktime/labour_stats.h"

namespace kolv::report {
class DataRegistry;
}

namespace kolv::worktime {

// RvDtSF76CehZv, RvDtSCntOtpG, RvDtSCntOtpP, RvDtSCntOtpSt, RvDtSBolnG, RvDtSBoln2007;
// RvDtSStatistika (the quarterly statistics of the company, year and quarter printed) and
// RvDtSStatistikaGod (the annual one), each one row.
void registerReportSources(report::DataRegistry& registry);

// The statistics connections of REGISTRY hand over ROW, already computed, instead.
void useStatisticsRow(report::DataRegistry& registry, const StatRow& row);

} // namespace kolv::worktime
