#pragma once
// The data connections of the personnel documents, registered into the report engine's registry.
namespace kolv::report {
class DataRegistry;
}

namespace kolv::personnel {

// RvDtSPersFirma, RvDtSCntFirma, RvDtSCntTrDog, RvDtSCntObezst.
void registerReportSources(report::DataRegistry& registry);

} // namespace kolv::personnel
