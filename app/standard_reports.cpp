/*
 * Builds the report engine's data registry through seven registration calls from the subsystems,
 * all into one registry, and can install that registry as the standard one that the windows' print
 * actions read.
 */
#include "app/standard_reports.h"

#include "declarations/report_sources.h"
#include "documents/report_sources.h"
#include "payments/report_sources.h"
#include "payroll/report_sources.h"
#include "personnel/agreement_report_sources.h"
#include "personnel/report_sources.h"
#include "worktime/report_sources.h"

namespace kolv::app {

// Returns the registry by value, so each caller gets its own freshly filled copy.
report::DataRegistry standardReportSources() {
    report::DataRegistry registry;
    personnel::registerReportSources(registry);
    worktime::registerReportSources(registry);
    payroll::registerReportSources(registry);
    payments::registerReportSources(registry);
    documents::registerReportSources(registry);
    declarations::registerReportSources(registry);
    personnel::registerAgreementReportSources(registry);
    return registry;
}

void installReportSources() {
    // Each call rebuilds the registry from every subsystem before setting it.
    report::DataRegistry::setStandard(standardReportSources());
}

} // namespace kolv::app
