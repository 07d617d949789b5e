#pragma once
// The data connections of the working-time documents, registered into the report engine's registry.
namespace kolv::report {
class DataRegistry;
}

namespace kolv::worktime {

// RvDtSF76CehZv, RvDtSCntOtpG, RvDtSCntOtpP, RvDtSCntOtpSt, RvDtSBolnG, RvDtSBoln2007.
void registerReportSources(report::DataRegistry& registry);

} // namespace kolv::worktime
