#pragma once
// The data connections of the additional agreement and of the notifications' cover letter.
namespace kolv::report {
class DataRegistry;
}

namespace kolv::personnel {

// RvDtSCntDopSp (the person's scratch row with the names of its codes, its night-work and
// additional-leave texts and notice period) and RvDtSUvedNoiKor (the company's notification
// counts).
void registerAgreementReportSources(report::DataRegistry& registry);

} // namespace kolv::personnel
