#pragma once
// The working context every window reads: the current company, the working month and the
// current person. Held by the main window.
#include "core/dates.h"

#include <QString>

namespace kolv::app {

enum class ContextMode {
    Personnel, // the personnel lists: the month is today's
    Payroll,   // the payroll lists: any month may be chosen
};

struct WorkContext {
    int numFirma = 0;
    QString imeFirma;
    ContextMode mode = ContextMode::Personnel;
    // The working month: GGGGMM, the previous month and its number of days.
    kolv::WorkingMonth month;
    // The month's lock (GODMES.LOCK_UP = 1); a month without a calendar row is not locked.
    bool monthLocked = false;
    int shifyr = 0; // current person, 0 for none

    bool reportingMonthMode() const { return mode == ContextMode::Payroll; }
    bool hasCompany() const { return numFirma > 0; }
};

// Caption of the main window once the company and month are chosen.
QString mainWindowCaption(const WorkContext& ctx);

} // namespace kolv::app
