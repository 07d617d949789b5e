#pragma once
// The data connections of the payroll documents, registered into the report engine's registry.
namespace kolv::report {
class DataRegistry;
}

namespace kolv::payroll {

// RvDtSViewVed, RvDtSVedom, RvDtSFishNTemp, RvDtSFishSum, RvDtSFishRab, RvDtSFishNFull.
void registerReportSources(report::DataRegistry& registry);

} // namespace kolv::payroll
