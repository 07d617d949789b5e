#pragma once
// The monthly payroll pass of one person: accrual lines, deduction lines and running sums of
// the working month, computed from plain values (no database, no windows).
#include "payroll/pass_types.h"

#include <optional>

namespace kolv::payroll {

// The month salary the pass is run with: ZAPLATA when NUMIZ4RABVR is 1, ZAPLATA x NORMVR_CHASA
// when it is 2; empty otherwise (the payroll is then not computed).
std::optional<double> monthSalary(int numIz4RabVr, double zaplata, int normVrChasa);

// The pass (CalcVedomost). Reads only its input; the result holds the three working tables and
// the messages to show.
PassResult calcVedomost(const PassInput& in);

// Texts the pass shows.
extern const char* const kMsgMonthNorms;  // month norms missing (the pass stops)
extern const char* const kMsgNoSickBase;  // sick-pay base incomplete (that part is left out)
extern const char* const kMsgNormWarning; // norm days differ from the working days

} // namespace kolv::payroll
